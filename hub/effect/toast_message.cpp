/*
 * Fades a toast in and out, with _showing as the state that Show, Hide and the named delay routine
 * share. The flag drops when the fade-out starts, not when it ends.
 */
#include "hub/effect/toast_message.h"

#include "engine/ui/canvas_group.h"
#include "framework/ui/tween_kit.h"

namespace hub {

namespace {
// StartRoutine and StopRoutine must use the same name, or a pending hide could not be stopped.
constexpr const char* kDelayToHide = "DelayToHide";
}

const engine::TypeInfo& ToastMessage::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ToastMessage>("ToastMessage", &engine::Behaviour::StaticType())
                                             .Field("canvas", &ToastMessage::canvas);
    return info;
}

void ToastMessage::Start() {
    if (canvas) canvas->SetAlpha(0);
}

void ToastMessage::Show() {
    if (_showing) {
        // Only the countdown restarts, without a new fade-in: a second Show at 2 s moves the hide
        // from 2.5 s to 4.5 s.
        engine::StopRoutine(*this, kDelayToHide);
    } else {
        _showing = true;
        if (canvas) fw::TweenKit::DoFade(*canvas, 1, kFadeSeconds);
    }
    engine::StartRoutine(*this, DelayToHide(), kDelayToHide);
}

void ToastMessage::Hide() {
    if (!_showing) return;
    // Ends the countdown so that it cannot cut short a later Show.
    engine::StopRoutine(*this, kDelayToHide);
    FadeOut();
}

void ToastMessage::FadeOut() {
    _showing = false;
    if (canvas) fw::TweenKit::DoFade(*canvas, 0, kFadeSeconds);
}

engine::Routine ToastMessage::DelayToHide() {
    co_await engine::Wait::Seconds(kShowSeconds);
    // Hide without stopping this routine from inside itself: it ends here anyway.
    if (_showing) FadeOut();
}

}  // namespace hub
