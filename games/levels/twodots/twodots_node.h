#pragma once
// TwodotsNode: one pooled dot of two dots. Its child "Image" shows the colour; its child "Txt"
// shows the colour id when the template sets `debug`. The dot pulses when a line of its colour
// starts, ends or the level is won, and scales in when a level is built. Tweens are linked to the
// dot's objects and die with them. Main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hub/base/ui_component_base.h"

namespace games::twodots {

class TwodotsNode : public hub::UIComponentBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kDapStep = 0.25f;
    static constexpr float kShowStep = 0.2f;

    TwodotsNode() = default;

    // Found by name under the dot (not owned).
    engine::Ref<engine::Image> _bg;
    engine::Ref<engine::Text> _txt;
    int colorId = -1;
    bool debug = false;

    // Stores the id, colours the dot, names the object "node - <id>".
    void SetColor(int id, engine::Color color);
    engine::Color GetColor() const;
    // The colour image to 1.3, 0.85 and 1 times its size, 0.25 s each.
    void Dap();
    // From nothing at half the scale to 1.1 times, then 1, 0.2 s each.
    void ScaleShow();
    // Idle: no colour id, the image at its size.
    void Reset();

private:
    void FindParts();
};

}  // namespace games::twodots
