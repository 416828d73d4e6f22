/*
 * Shows one short text at a time and takes it away when its time is up. ShowMessage arms a timer
 * that Update polls; on expiry a task disarms it, fades the toast and later switches the node off.
 * The `_hide` flag links the two: a new message clears it, so a hide still waiting leaves the node
 * on.
 */
#include "hub/effect/game_toast.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/time_utilities.h"

namespace hub {

const engine::TypeInfo& GameToast::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<GameToast>("GameToast", &engine::Behaviour::StaticType())
                                             .Field("canvas", &GameToast::canvas)
                                             .Field("rect", &GameToast::rect)
                                             .Field("message", &GameToast::message);
    return info;
}

void GameToast::ShowMessage(const std::string& msg, float time) {
    if (message) message->SetText(msg);
    if (canvas) canvas->SetAlpha(0);
    Owner().SetActive(true);
    if (rect) {
        const float textHeight = message ? message->GetPreHeight() : 0;
        // The padded text height counts only above 164: a text of 100 gives 140 and so 164, one of
        // 150 gives 190.
        rect->SetSizeDelta({rect->SizeDelta().x, std::max(MinHeight, textHeight + kTextPadding)});
    }
    if (canvas) {
        // A message that arrives while the toast is fully visible skips the fade.
        if (_enter) {
            canvas->SetAlpha(1);
        } else {
            fw::TweenKit::DoFade(*canvas, 1, kFadeSeconds).OnComplete([this] { _enter = true; }).SetLink(*this);
        }
    }
    _hide = false;
    _handler = true;
    _time = TimeUtilities::CurrentTimeMillis();
    _maxTime = static_cast<std::int32_t>(time * 1000);
}

void GameToast::Update() {
    if (_handler && TimeUtilities::CurrentTimeMillis() - _time > _maxTime) HideMessage();
}

void GameToast::HideMessage() { HideRoutine().Forget(); }

engine::Task<> GameToast::HideRoutine() {
    _hide = true;
    // Disarmed so that Update starts the hide once, not on each frame.
    _handler = false;
    _enter = false;
    if (canvas) fw::TweenKit::DoFade(*canvas, 0, kFadeSeconds).OnComplete([this] { _enter = false; }).SetLink(*this);
    co_await engine::Delay(kHideSeconds);
    if (_hide) Owner().SetActive(false);
}

}  // namespace hub
