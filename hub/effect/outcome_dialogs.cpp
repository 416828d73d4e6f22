#include "hub/base/ui_component_base.h"
#include "hub/effect/outcome_dialogs.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/effect/dialog_events.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"

namespace hub {

namespace {

using dialog_events::Log;
using dialog_events::Moment;

void LogPlayNext(GameType type, Moment moment, GameDifficulty difficulty) {
    bool withDifficulty = false;
    const std::string name = dialog_events::PlayNext(type, moment, withDifficulty);
    Log(name, withDifficulty, difficulty);
}

void LogGameFailed(GameType type, Moment moment, GameDifficulty difficulty) {
    Log(dialog_events::GameFailed(type, moment), moment == Moment::Shown, difficulty);
}

}  // namespace

// ---- PlayNext ----

const engine::TypeInfo& PlayNext::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<PlayNext>("PlayNext", &UIComponentBase::StaticType())
                                             .Field("home", &PlayNext::home)
                                             .Field("next", &PlayNext::next);
    return info;
}

void PlayNext::Start() {
    if (home) home->AddListener([this] { OnHome(); });
    if (next) next->AddListener([this] { OnNext(); });
}

void PlayNext::ShowPlayNext(GameType type, GameDifficulty difficulty) {
    ShowNode();
    _type = type;
    _difficulty = difficulty;
    EffectServices().PlaySound("game_suc_1");
    LogPlayNext(_type, Moment::Shown, _difficulty);
}

void PlayNext::OnHome() {
    EffectServices().ToHome(_type);
    fw::EnumEventSystem::S().Send(GameEvent::ToHome);
    HideNode();
    LogPlayNext(_type, Moment::Home, _difficulty);
}

void PlayNext::OnNext() {
    fw::EnumEventSystem::S().Send(GameEvent::PlayNext);
    HideNode();
    LogPlayNext(_type, Moment::Next, _difficulty);
}

// ---- GameFailed ----

const engine::TypeInfo& GameFailed::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<GameFailed>("GameFailed", &UIComponentBase::StaticType())
                                             .Field("group", &GameFailed::group)
                                             .Field("home", &GameFailed::home)
                                             .Field("next", &GameFailed::next);
    return info;
}

void GameFailed::Start() {
    if (home) home->AddListener([this] { OnHome(); });
    if (next) next->AddListener([this] { OnNext(); });
}

void GameFailed::ShowGameFailed(GameType type, GameDifficulty difficulty) {
    ShowNode();
    EffectServices().PlaySound("game_failed");
    if (group) {
        group->SetAlpha(0);
        fw::TweenKit::DoFade(*group, 1, kFadeSeconds);
    }
    _type = type;
    _difficulty = difficulty;
    LogGameFailed(_type, Moment::Shown, _difficulty);
}

void GameFailed::OnHome() {
    EffectServices().ToHome(_type);
    fw::EnumEventSystem::S().Send(GameEvent::ToHome);
    HideNode();
    LogGameFailed(_type, Moment::Home, _difficulty);
}

void GameFailed::OnNext() {
    fw::EnumEventSystem::S().Send(GameEvent::PlayNext);
    HideNode();
    LogGameFailed(_type, Moment::Next, _difficulty);
}

}  // namespace hub
