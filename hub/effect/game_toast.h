#pragma once
// GameToast: the effect panel's short message. ShowMessage fades it in (0.5 s) with the text and
// keeps it up for the given time on the wall clock (the virtual clock in headless runs, so the
// game's time scale does not slow it); then it fades out (0.5 s) and its node is deactivated
// 0.55 s of scaled time after the fade began, unless a new message arrived meanwhile. The hide
// runs as a task of this component: hiding the node does not stop it. Main thread only.

#include <cstdint>
#include <string>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace fw {
class MyTMP;
}

namespace hub {

class GameToast : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float MinHeight = 164;  // layout units
    static constexpr float kTextPadding = 40;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.55f;

    GameToast() : engine::Behaviour(engine::kHookUpdate) {}

    // Layout fields.
    engine::Ref<engine::CanvasGroup> canvas;  // the toast's opacity
    engine::Ref<engine::RectTransform> rect;  // the background, whose height follows the text
    engine::Ref<fw::MyTMP> message;

    // Shows `msg` for `time` seconds (0 or less: hidden again on the next frame).
    void ShowMessage(const std::string& msg, float time);
    // Starts the fade-out; the toast calls it itself when its time is up.
    void HideMessage();

    bool Armed() const { return _handler; }
    bool FullyVisible() const { return _enter; }
    bool Hiding() const { return _hide; }
    std::int32_t MaxTimeMillis() const { return _maxTime; }

protected:
    void Update() override;

private:
    engine::Task<> HideRoutine();

    std::int64_t _time = 0;  // wall-clock milliseconds (Unix epoch) when the message was shown
    bool _handler = false;   // the display timer is armed
    bool _enter = false;     // the fade-in completed
    bool _hide = false;      // a hide is in progress
    std::int32_t _maxTime = 2500;  // milliseconds the message stays
};

}  // namespace hub
