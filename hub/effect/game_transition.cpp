/*
 * Runs a full-screen cover that closes either by its own timer or by a bus event. Both ways share
 * _autoClose: ShowTransition sets it, and AutoRun reads it again only after its delay, so the
 * latest request decides whether the timer may still close the cover.
 */
#include "hub/effect/game_transition.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/tween_kit.h"
#include "hub/game_event.h"

namespace hub {

const engine::TypeInfo& GameTransition::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<GameTransition>("GameTransition", &engine::Behaviour::StaticType())
            .Field("canvas", &GameTransition::canvas);
    return info;
}

void GameTransition::ShowTransition(bool autoHide) {
    Owner().SetActive(true);
    if (autoHide) {
        _autoClose = true;
        AutoRun().Forget();
        return;
    }
    _autoClose = false;
    // Fades go before the alpha is set; one left over from an automatic request would otherwise
    // pull the cover transparent again.
    engine::Tweens::KillAll(static_cast<bool>(canvas));
    if (canvas) canvas->SetAlpha(1);
    fw::EnumEventSystem::S().Register(GameEvent::CloseTransition, CloseListener());
}

engine::Task<> GameTransition::AutoRun() {
    if (canvas) {
        canvas->SetAlpha(0);
        fw::TweenKit::DoFade(*canvas, 1, kFadeSeconds);
        fw::TweenKit::DoFade(*canvas, 0, kFadeSeconds).SetDelay(kFadeOutDelay);
    }
    co_await engine::Delay(kAutoSeconds);
    if (_autoClose) Owner().SetActive(false);
}

void GameTransition::OnCloseTransition(int, fw::EventParams) {
    Owner().SetActive(false);
    fw::EnumEventSystem::S().UnRegister(GameEvent::CloseTransition, CloseListener());
}

// Covers destruction while still waiting: the listener is bound to this object.
void GameTransition::OnDestroy() { fw::EnumEventSystem::S().UnRegister(GameEvent::CloseTransition, CloseListener()); }

}  // namespace hub
