#pragma once
// DotsAndBoxsLine: one line of the dots-and-boxes board, a button over the gap between two dots
// with the coloured bar shown once the line is drawn. It is made upright; the board turns the
// horizontal ones by 90 degrees. It carries its key "x1_y1_x2_y2" and raises OnLineClick with
// itself when its button is clicked. Drawing it disables the button, so a drawn line cannot be
// pressed again; an animated draw grows the bar along its length in 0.2 s and plays the mover's
// sound. Pooled: InitLine and Reset make it undrawn again. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_button.h"

namespace games::dotsandboxes {

class DotsAndBoxsLine : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kDrawSeconds = 0.2f;

    DotsAndBoxsLine() : engine::Behaviour(engine::kHookNone) {}

    // Raised with this line when its button is clicked.
    engine::ListenerList<DotsAndBoxsLine*> OnLineClick;
    // Template nodes (not owned).
    engine::Ref<fw::MyButton> button;
    engine::Ref<engine::Image> line;  // the bar

    bool IsTouched() const { return _checked; }
    const std::string& Key() const { return _key; }

    // Undrawn, keyed `key`: bar hidden, button enabled.
    void InitLine(std::string key);
    // Undrawn again, keeping the key.
    void Reset();
    // Drawn in `colour`; with anim the bar grows in and the sound of red's or blue's line plays.
    void UpdateColor(engine::Color colour, bool anim, bool red);
    void OnClickLine();

protected:
    void Awake() override;

private:
    bool _checked = false;
    std::string _key;
};

}  // namespace games::dotsandboxes
