#pragma once
// SettingChecker: an on/off switch of the settings page. A click of its button toggles the state,
// redraws with a 0.2 s animation and reports the new state. On, the on part of the track is `max`
// wide and the off part `min`, the knob sits at local x `right` in colour `on`; off is the mirror
// (`min`/`max`, `left`, `off`). Heights and the knob's y and z stay as they are. Widths and x are
// canvas units. Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace hub {

class SettingChecker : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kAnimSeconds = 0.2f;

    SettingChecker() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> content;  // laid out only
    engine::Ref<engine::RectTransform> onRect;
    engine::Ref<engine::RectTransform> offRect;
    engine::Ref<engine::Image> dot;
    engine::Color off;
    engine::Color on;
    float left = 0;
    float right = 0;
    float min = 0;
    float max = 0;
    engine::ListenerList<bool> OnValueChanged;

    bool isChecked() const { return _checked; }
    // Sets the state without reporting it (the caller draws it with UpdateChecker).
    void checked(bool value) { _checked = value; }
    // Sets the state and draws it at once.
    void Init(bool value);
    void UpdateChecker(bool anim);
    void OnCheckerClick();

protected:
    void Awake() override;

private:
    bool _checked = false;
};

}  // namespace hub
