#pragma once
// GameTransition: the full-screen cover that hides the change from one panel to the next.
// ShowTransition(true) fades it in over 0.2 s and out again from 0.4 s, and deactivates it 0.6 s
// after the request (scaled time) unless a waiting request came meanwhile. ShowTransition(false)
// completes and kills every running tween of the application, makes the cover opaque and keeps it
// until the game event CloseTransition; the bus refuses a second registration of the same
// listener, so one CloseTransition ends any number of waiting requests. Main thread only.

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "framework/runtime/enum_event_system.h"

namespace engine {
class CanvasGroup;
}

namespace hub {

class GameTransition : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kFadeOutDelay = 0.4f;
    static constexpr float kAutoSeconds = 0.6f;

    GameTransition() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::CanvasGroup> canvas;  // the cover's opacity

    void ShowTransition(bool autoHide);
    bool AutoClose() const { return _autoClose; }

protected:
    void OnDestroy() override;

private:
    engine::Task<> AutoRun();
    void OnCloseTransition(int key, fw::EventParams args);
    fw::OnEvent CloseListener() { return fw::OnEvent::Bind(this, &GameTransition::OnCloseTransition); }

    bool _autoClose = false;
};

}  // namespace hub
