/*
 * Implements the Home and Next dialogs shown after a game. A public Show method goes through Open,
 * which activates the node and stores the game's type and difficulty; the shared button handlers
 * later leave the dialog and report through the virtual LogMoment. Each dialog supplies its own
 * event names there, so the base class never needs to know which one it is.
 */
#include "hub/base/ui_component_base.h"
#include "hub/effect/outcome_dialogs.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/effect/dialog_events.h"
#include "hub/effect/dialog_exit.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"

namespace hub {

using dialog_events::Log;
using dialog_events::Moment;

// ---- OutcomeDialog ----

void OutcomeDialog::Start() {
    if (home) home->AddListener([this] { OnHome(); });
    if (next) next->AddListener([this] { OnNext(); });
}

void OutcomeDialog::Open(GameType type, GameDifficulty difficulty) {
    ShowNode();
    // Stored before anything is logged, since LogMoment takes the game from these fields and not
    // from arguments.
    _type = type;
    _difficulty = difficulty;
}

void OutcomeDialog::OnHome() {
    LeaveToHome(Owner(), _type);
    // Logging after leaving works because hiding the dialog does not clear _type or _difficulty.
    LogMoment(Moment::Home);
}

void OutcomeDialog::OnNext() {
    LeaveWith(Owner(), GameEvent::PlayNext);
    LogMoment(Moment::Next);
}

// ---- PlayNext ----

const engine::TypeInfo& PlayNext::StaticType() {
    // OutcomeDialog has no type info of its own, so each concrete dialog must list the inherited
    // home and next here.
    static const engine::TypeInfo info = engine::TypeInfo::Make<PlayNext>("PlayNext", &UIComponentBase::StaticType())
                                             .Field("home", &PlayNext::home)
                                             .Field("next", &PlayNext::next);
    return info;
}

void PlayNext::ShowPlayNext(GameType type, GameDifficulty difficulty) {
    Open(type, difficulty);
    EffectServices().PlaySound("game_suc_1");
    LogMoment(Moment::Shown);
}

void PlayNext::LogMoment(Moment moment) const {
    bool withDifficulty = false;
    // The lookup also decides, through withDifficulty, whether the difficulty is sent along.
    const std::string name = dialog_events::PlayNext(_type, moment, withDifficulty);
    Log(name, withDifficulty, _difficulty);
}

// ---- GameFailed ----

const engine::TypeInfo& GameFailed::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<GameFailed>("GameFailed", &UIComponentBase::StaticType())
                                             .Field("group", &GameFailed::group)
                                             .Field("home", &GameFailed::home)
                                             .Field("next", &GameFailed::next);
    return info;
}

void GameFailed::ShowGameFailed(GameType type, GameDifficulty difficulty) {
    Open(type, difficulty);
    EffectServices().PlaySound("game_failed");
    if (group) {
        group->SetAlpha(0);
        fw::TweenKit::DoFade(*group, 1, kFadeSeconds);
    }
    LogMoment(Moment::Shown);
}

void GameFailed::LogMoment(Moment moment) const {
    // Only the shown event carries the difficulty; the button events go out without it.
    Log(dialog_events::GameFailed(_type, moment), moment == Moment::Shown, _difficulty);
}

}  // namespace hub
