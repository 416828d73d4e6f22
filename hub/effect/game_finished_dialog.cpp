/*
 * Shows how a two-player game ended and sends the players on. InitView stores the game, result and
 * opponent, then takes one of two paths: against the computer a win gets its own node and
 * animation, while between friends a message tells every result. The stored values are read again
 * for logging when a button is pressed, so InitView has to run before the buttons are of use. One
 * dialog can be initialised many times, so the paths also switch off what an earlier result may
 * have left on.
 */
#include "hub/effect/game_finished_dialog.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/effect/dialog_events.h"
#include "hub/effect/dialog_exit.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"

namespace hub {

namespace {

void Grow(engine::Transform* t, float delay = 0) {
    if (!t) return;
    fw::TweenKit::DoScaleFromTo(*t, 0, 1, GameFinished::kAnimSeconds).SetEase(engine::Ease::InOutQuad).SetDelay(delay);
}

}  // namespace

const engine::TypeInfo& GameFinished::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<GameFinished>("GameFinished", &engine::Behaviour::StaticType())
                                             .Field("background", &GameFinished::background)
                                             .Field("win", &GameFinished::win)
                                             .Field("message", &GameFinished::message)
                                             .Field("message2", &GameFinished::message2)
                                             .Field("home", &GameFinished::home)
                                             .Field("next", &GameFinished::next)
                                             .Field("HomeCanvasGroup", &GameFinished::HomeCanvasGroup)
                                             .Field("nextCanvasGroup", &GameFinished::nextCanvasGroup)
                                             .Field("wins", &GameFinished::wins)
                                             .Field("youWin", &GameFinished::youWin)
                                             .Field("bot", &GameFinished::bot)
                                             .Field("red", &GameFinished::red)
                                             .Field("blue", &GameFinished::blue);
    return info;
}

void GameFinished::Start() {
    // The listeners are added here and not in InitView, which can run many times on one dialog and
    // would add them again each time.
    if (home) home->AddListener([this] { OnHome(); });
    if (next) next->AddListener([this] { OnNext(); });
}

void GameFinished::InitView(GameType type, GameModel model, GameDifficulty difficulty, GameResult result) {
    _type = type;
    _difficulty = difficulty;
    _result = result;
    _bot = model == GameModel::Bot;
    if (_bot) {
        ShowAgainstComputer();
    } else {
        ShowBetweenFriends();
    }
    // Set on each showing, true or false, so the extra line from a chess draw does not stay up for
    // the next result.
    if (message2) message2->Owner().SetActive(_type == GameType::Chess && _result == GameResult::Draw);
    Log(dialog_events::Moment::Shown);
}

void GameFinished::ShowAgainstComputer() {
    if (background) background->SetColor(bot);
    switch (_result) {
        case GameResult::Win:
            if (win) win->SetActive(true);
            if (message) message->Owner().SetActive(false);
            PlayWinAnimation();
            EffectServices().PlaySound("game_suc_1");
            break;
        case GameResult::Lost:
        case GameResult::Draw:
            if (win) win->SetActive(false);
            ShowMessage(_result == GameResult::Lost ? "Friend_Computer_Lose" : "Friend_Draw");
            PlayMessageAnimation();
            EffectServices().PlaySound("game_failed");
            break;
        case GameResult::None: break;
    }
}

void GameFinished::ShowBetweenFriends() {
    if (win) win->SetActive(false);
    // The result is told from the first side's view: Win names white or red, Lost names black or
    // blue.
    switch (_result) {
        // Chess names its sides by their pieces (white moves first); the other games by colour.
        case GameResult::Win: ShowMessage(_type == GameType::Chess ? "Friend_White_Win" : "Friend_Red_Win"); break;
        case GameResult::Lost: ShowMessage(_type == GameType::Chess ? "Friend_Black_Win" : "Friend_Blue_Win"); break;
        case GameResult::Draw: ShowMessage("Friend_Draw"); break;
        // A null key blanks the text, so no earlier result stays readable.
        case GameResult::None: ShowMessage(nullptr); break;
    }
    if (background) {
        engine::Color colour = bot;
        // Chess and four in a row keep the neutral `bot` colour whatever the result, and so does a
        // draw in the other games. A ludo game with Win turns red, with Lost blue.
        if (_type != GameType::Chess && _type != GameType::Game4InRow) {
            if (_result == GameResult::Lost) colour = blue;
            if (_result == GameResult::Win) colour = red;
        }
        background->SetColor(colour);
    }
    PlayMessageAnimation();
}

void GameFinished::ShowMessage(const char* keyName) {
    if (!message) return;
    message->Owner().SetActive(true);
    message->SetText(keyName ? EffectServices().GetText(keyName) : std::string());
}

void GameFinished::PlayWinAnimation() {
    // Its growth starts only after 0.3 s, so it is shrunk now to keep it out of sight until then.
    if (youWin) youWin->SetLocalScale({0, 0, 0});
    for (engine::CanvasGroup* group : {HomeCanvasGroup.Get(), nextCanvasGroup.Get()}) {
        if (!group) continue;
        group->SetAlpha(0);
        fw::TweenKit::DoFade(*group, 1, kAnimSeconds).SetEase(engine::Ease::InOutQuad);
    }
    for (const engine::Ref<engine::Transform>& decoration : wins) Grow(decoration.Get());
    // The title waits for the first step: buttons and decorations run from 0 to 0.3 s, the title
    // from 0.3 to 0.6 s.
    Grow(youWin.Get(), kAnimSeconds);
}

void GameFinished::PlayMessageAnimation() {
    Grow(message ? &message->GetTransform() : nullptr);
    Grow(message2 ? &message2->GetTransform() : nullptr);
}

void GameFinished::Log(dialog_events::Moment moment) const {
    bool withDifficulty = false;
    // The call sets withDifficulty through its last argument, so it must finish before Log reads
    // the flag. Nesting it inside the Log call would leave that order open, since C++ does not fix
    // the order in which arguments are evaluated.
    const std::string name =
        dialog_events::GameFinished(_type, _bot, _result, moment, withDifficulty);
    dialog_events::Log(name, withDifficulty, _difficulty);
}

void GameFinished::OnHome() {
    LeaveToHome(Owner(), _type);
    Log(dialog_events::Moment::Home);
}

void GameFinished::OnNext() {
    LeaveWith(Owner(), GameEvent::PlayAgain);
    Log(dialog_events::Moment::Next);
}

}  // namespace hub
