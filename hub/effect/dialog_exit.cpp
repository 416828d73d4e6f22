/*
 * Both exits hide the dialog last, after the event is sent, so the dialog object must still exist
 * when Send returns.
 */
#include "hub/effect/dialog_exit.h"

#include "engine/core/scene_object.h"
#include "framework/runtime/enum_event_system.h"
#include "hub/effect/effect_links.h"

namespace hub {

void LeaveToHome(engine::SceneObject& dialog, GameType type) {
    EffectServices().ToHome(type);
    fw::EnumEventSystem::S().Send(GameEvent::ToHome);
    dialog.SetActive(false);
}

void LeaveWith(engine::SceneObject& dialog, GameEvent event) {
    fw::EnumEventSystem::S().Send(event);
    dialog.SetActive(false);
}

}  // namespace hub
