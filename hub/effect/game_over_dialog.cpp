/*
 * Shows the score of a finished game with its best scores and offers home or another round.
 * InitView drives it: the scores are settled and written first, then the difficulty is shown, and
 * the entry animation is started as a detached task. That animation is a fixed timetable of
 * delayed tweens, with one awaited step for the decoration node. The game and difficulty kept by
 * InitView are what the buttons later log, and the game is also passed on when leaving for home.
 */
#include "hub/base/ui_component_base.h"
#include "hub/effect/game_over_dialog.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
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

using dialog_events::Moment;

void LogGameOver(GameType type, Moment moment, GameDifficulty difficulty) {
    bool withDifficulty = false;
    // The name lookup also sets the flag that tells whether the event carries the difficulty, so
    // it has to run before the flag is passed on.
    const std::string name = dialog_events::GameOver(type, moment, withDifficulty);
    dialog_events::Log(name, withDifficulty, difficulty);
}

void FadeIn(engine::CanvasGroup* group, float delay) {
    if (!group) return;
    // Cleared at once, not when the tween starts, so the group stays invisible through the delay.
    group->SetAlpha(0);
    fw::TweenKit::DoFade(*group, 1, 0.4f).SetDelay(delay);
}

void GrowIn(engine::Transform* t, float seconds, float delay) {
    if (!t) return;
    fw::TweenKit::DoScaleFromTo(*t, 0, 1, seconds).SetDelay(delay);
}

}  // namespace

const engine::TypeInfo& GameOver::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<GameOver>("GameOver", &UIComponentBase::StaticType())
                                             .Field("background", &GameOver::background)
                                             .Field("content", &GameOver::content)
                                             .Field("modeIconCanvas", &GameOver::modeIconCanvas)
                                             .Field("modeCanvas", &GameOver::modeCanvas)
                                             .Field("difficultyCanvas", &GameOver::difficultyCanvas)
                                             .Field("today", &GameOver::today)
                                             .Field("week", &GameOver::week)
                                             .Field("allTime", &GameOver::allTime)
                                             .Field("anims", &GameOver::anims)
                                             .Field("score", &GameOver::score)
                                             .Field("todayMaxScore", &GameOver::todayMaxScore)
                                             .Field("weekMaxScore", &GameOver::weekMaxScore)
                                             .Field("allTimeMaxScore", &GameOver::allTimeMaxScore)
                                             .Field("difficultyIcon", &GameOver::difficultyIcon)
                                             .Field("difficultyText", &GameOver::difficultyText)
                                             .Field("home", &GameOver::home)
                                             .Field("playAgain", &GameOver::playAgain)
                                             .Field("easy", &GameOver::easy)
                                             .Field("medium", &GameOver::medium)
                                             .Field("hard", &GameOver::hard);
    return info;
}

void GameOver::Start() {
    if (home) home->AddListener([this] { OnHome(); });
    if (playAgain) playAgain->AddListener([this] { OnPlayAgain(); });
}

void GameOver::InitView(GameType type, GameDifficulty difficulty) {
    _type = type;
    _difficulty = difficulty;
    FillScores();
    const engine::SpritePtr* sprite = nullptr;
    const char* key = nullptr;
    switch (_difficulty) {
        case GameDifficulty::Easy: sprite = &easy, key = "Gamepage_Easy"; break;
        case GameDifficulty::Medium: sprite = &medium, key = "Gamepage_Medium"; break;
        case GameDifficulty::Hard: sprite = &hard, key = "Gamepage_Hard"; break;
        case GameDifficulty::None: break;
    }
    // The cases above set sprite and key together, so this one test also covers the key. For None
    // both stay null, and the icon and label are left as they were.
    if (sprite) {
        if (difficultyIcon) difficultyIcon->SetSprite(*sprite);
        if (difficultyText) difficultyText->SetText(EffectServices().GetText(key));
    }
    // Forget lets the entry play on its own; the sound and the log do not wait for it.
    PlayEntry().Forget();
    EffectServices().PlaySound("game_finished");
    LogGameOver(_type, Moment::Shown, _difficulty);
}

void GameOver::FillScores() {
    switch (_type) {
        case GameType::Watermelon:
        case GameType::Game2048:
        // These games have their bests updated here, before the board is read below, so a new
        // record already shows in the best-score rows.
        case GameType::SoundMemory: EffectServices().UpdateScore(_type, _difficulty); break;
        case GameType::Snake:
        case GameType::HiddenGhosts:
        case GameType::Block: break;
        // Other games leave the score labels untouched.
        default: return;
    }
    const ScoreBoard board = EffectServices().GetScores(_type, _difficulty);
    const auto write = [](const engine::Ref<fw::MyTMP>& text, int value) {
        if (text) text->SetText(std::to_string(value));
    };
    write(score, board.score);
    write(todayMaxScore, board.todayMax);
    write(weekMaxScore, board.weekMax);
    write(allTimeMaxScore, board.allTimeMax);
}

engine::Task<> GameOver::PlayEntry() {
    FadeIn(background.Get(), 0);
    FadeIn(content.Get(), 0.4f);
    for (engine::CanvasGroup* group : {modeIconCanvas.Get(), modeCanvas.Get(), difficultyCanvas.Get()}) {
        // Fade and growth share the same 0.4 s delay and 0.4 s length, so each group is complete
        // at 0.8 s, just when the first best-score row starts.
        FadeIn(group, 0.4f);
        if (group) GrowIn(&group->GetTransform(), 0.4f, 0.4f);
    }
    // The rows appear in turn: today from 0.8 to 0.95 s, this week from 0.95 to 1.1 s, all time
    // from 1.05 to 1.2 s.
    GrowIn(today.Get(), 0.15f, 0.8f);
    GrowIn(week.Get(), 0.15f, 0.95f);
    GrowIn(allTime.Get(), 0.15f, 1.05f);
    if (!anims) co_return;
    // Switched off first, so the decoration comes in with the first row even when the dialog is
    // shown again with the node still active.
    anims->SetActive(false);
    co_await engine::Delay(0.8f);
    // Checked again because the node may have been destroyed during the wait.
    if (anims) anims->SetActive(true);
}

void GameOver::OnHome() {
    LeaveToHome(Owner(), _type);
    LogGameOver(_type, Moment::Home, _difficulty);
}

void GameOver::OnPlayAgain() {
    LeaveWith(Owner(), GameEvent::PlayAgain);
    LogGameOver(_type, Moment::Next, _difficulty);
}

}  // namespace hub
