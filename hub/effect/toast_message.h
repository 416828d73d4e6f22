#pragma once
// ToastMessage: a simpler fading toast (nothing in the hub shows it). Show fades it in over 0.5 s
// and hides it 2.5 s later (an engine routine named "DelayToHide", restarted by each Show); Hide
// fades it out over 0.5 s and leaves the node active. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace engine {
class CanvasGroup;
}

namespace hub {

class ToastMessage : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kShowSeconds = 2.5f;

    ToastMessage() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::CanvasGroup> canvas;

    void Show();
    void Hide();
    bool IsShowing() const { return _showing; }

protected:
    void Start() override;

private:
    engine::Routine DelayToHide();
    void FadeOut();

    bool _showing = false;
};

}  // namespace hub
