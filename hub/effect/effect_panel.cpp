/*
 * Owns the overlay nodes of the result dialogs, prompts, toast and transitions, and decides which
 * one a finished game brings up. InitGameFinished maps the game type to an outcome through
 * OutcomeOf, then combines it with the result to pick the dialog; the Show methods serve the other
 * overlays directly. All nodes are bound by AutoUIInit and switched off by RemoveEffect during
 * setup. An unbound node is skipped, so a layout lacking one simply does not show it.
 */
#include "hub/effect/effect_panel.h"

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/gradient.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/effect/effect_links.h"
#include "hub/effect/game_finished_dialog.h"
#include "hub/effect/game_over_dialog.h"
#include "hub/effect/game_review_dialog.h"
#include "hub/effect/game_toast.h"
#include "hub/effect/game_transition.h"
#include "hub/effect/level_dialogs.h"
#include "hub/effect/outcome_dialogs.h"
#include "hub/effect/outcome_of.h"
#include "hub/effect/page_transition.h"
#include "hub/effect/prompts.h"

namespace hub {

const engine::TypeInfo& EffectPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<EffectPanel>("EffectPanel", &fw::AbstractPanel::StaticType());
    return info;
}

// A path appears once for each component wanted from that node, so "+GameFailed" is listed three
// times: image, dialog and canvas group. The table is built on the first call and shared by all
// instances; Apply then fills the members of this one.
bool EffectPanel::AutoUIInit() {
    using P = EffectPanel;
    static const fw::UIBindTable<P> table = fw::UIBindTable<P>()
                                                .Bind("+NextPuzzle", &P::NextPuzzle_Image)
                                                .Bind("+NextPuzzle", &P::NextPuzzle_NextPuzzle)
                                                .Bind("+PlayNext", &P::PlayNext_Image)
                                                .Bind("+PlayNext", &P::PlayNext_PlayNext)
                                                .Bind("+GameFinished", &P::GameFinished_Image)
                                                .Bind("+GameFinished", &P::GameFinished_GameFinished)
                                                .Bind("+GameReview", &P::GameReview_Image)
                                                .Bind("+GameReview", &P::GameReview_GameReview)
                                                .Bind("+RestartGame", &P::RestartGame_Image)
                                                .Bind("+RestartGame", &P::RestartGame_RestartGame)
                                                .Bind("+ConfirmQuit", &P::ConfirmQuit_Image)
                                                .Bind("+ConfirmQuit", &P::ConfirmQuit_ConfirmQuit)
                                                .Bind("+StartNewGame", &P::StartNewGame_Image)
                                                .Bind("+StartNewGame", &P::StartNewGame_RestartGame)
                                                .Bind("+GameFailed", &P::GameFailed_Image)
                                                .Bind("+GameFailed", &P::GameFailed_GameFailed)
                                                .Bind("+GameFailed", &P::GameFailed_CanvasGroup)
                                                .Bind("+GameOver", &P::GameOver_Image)
                                                .Bind("+GameOver", &P::GameOver_GameOver)
                                                .Bind("+ContinuePuzzle", &P::ContinuePuzzle_Image)
                                                .Bind("+ContinuePuzzle", &P::ContinuePuzzle_ContinuePuzzle)
                                                .Bind("+PassedPuzzle", &P::PassedPuzzle_Image)
                                                .Bind("+PassedPuzzle", &P::PassedPuzzle_Gradient)
                                                .Bind("+PassedPuzzle", &P::PassedPuzzle_PassedPuzzle)
                                                .Bind("+Transition", &P::Transition_CanvasGroup)
                                                .Bind("+Transition", &P::Transition_GameTransition)
                                                .Bind("+Message", &P::Message_Image)
                                                .Bind("+Message", &P::Message_CanvasGroup)
                                                .Bind("+Message", &P::Message_GameToast)
                                                .Bind("+PageTransition", &P::PageTransition_Image)
                                                .Bind("+PageTransition", &P::PageTransition_CanvasGroup)
                                                .Bind("+PageTransition", &P::PageTransition_PageTransition);
    return table.Apply(Owner(), *this);
}

// Starts with every overlay hidden, whatever state the nodes were saved in.
void EffectPanel::OnUIInit() {
    fw::AbstractPanel::OnUIInit();
    RemoveEffect();
}

namespace {

// Switches the whole scene object that carries the component, not just the component, so the
// node's other parts such as its image follow.
template <class T>
void Activate(const engine::Ref<T>& child) {
    if (child) child->Owner().SetActive(true);
}

template <class T>
void Deactivate(const engine::Ref<T>& child) {
    if (child) child->Owner().SetActive(false);
}

}  // namespace

// Picks the overlay for a finished game. The result is ignored for level games and for the Success
// and Score outcomes, so callers report those only when the dialog is due. config may be null: the
// review dialog then receives a default GameConfig, and a level game counts as not fully passed.
void EffectPanel::InitGameFinished(const GameConfig* config, GameType gameType, GameResult result, GameModel model,
                                   GameDifficulty difficulty) {
    const int value = static_cast<int>(gameType);
    // Values outside 1 to 29 are turned away before any outcome is looked up, so nothing is shown
    // for them.
    if (value < 1 || value > 29) return;
    const bool win = result == GameResult::Win;
    const auto showPlayNext = [&] {
        if (PlayNext_PlayNext) PlayNext_PlayNext->ShowPlayNext(gameType, difficulty);
    };
    // RemoveEffect leaves the node inactive, so it is switched on before InitView fills it. The
    // review and two-player dialogs follow the same order.
    const auto showGameOver = [&] {
        if (!GameOver_GameOver) return;
        Activate(GameOver_GameOver);
        GameOver_GameOver->InitView(gameType, difficulty);
    };
    const auto showReview = [&] {
        if (!GameReview_GameReview) return;
        Activate(GameReview_GameReview);
        GameReview_GameReview->UpdateGameConfig(config ? *config : GameConfig{}, gameType, model, difficulty);
    };
    switch (OutcomeOf(gameType)) {
        case Outcome::LevelPassed:
            // A level game ends in one of two overlays. With levels left, the next-puzzle banner
            // comes up at once; after the last level, the all-levels dialog comes up following a
            // delay. Forget lets this method return without waiting for it.
            if (CheckPassedPuzzle(config, gameType, difficulty)) {
                ShowPassedPuzzle(gameType, difficulty).Forget();
            } else if (NextPuzzle_NextPuzzle) {
                NextPuzzle_NextPuzzle->ShowNextPuzzle(gameType);
            }
            break;
        case Outcome::Success: showPlayNext(); break;
        // Anything but Win leads to the revive offer, so Draw and None are treated like Lost here
        // and in the next case.
        case Outcome::SuccessOrRevive: win ? showPlayNext() : showReview(); break;
        case Outcome::ScoreOrRevive: win ? showGameOver() : showReview(); break;
        case Outcome::Score: showGameOver(); break;
        // Tests Lost and Win separately: a result of Draw or None shows nothing, unlike the two
        // revive outcomes above.
        case Outcome::WordGuess:
            if (result == GameResult::Lost) ShowGameFailed(gameType, difficulty);
            if (win) showPlayNext();
            break;
        case Outcome::TwoPlayer:
            if (!GameFinished_GameFinished) break;
            Activate(GameFinished_GameFinished);
            // The result is passed on unjudged; the dialog has to present wins, losses and draws
            // itself.
            GameFinished_GameFinished->InitView(gameType, model, difficulty, result);
            break;
        case Outcome::Nothing: break;
    }
}

// Answers whether the level just finished was the last one at this difficulty. It compares the
// stored next level with the entry's count, so the new level must be saved before this is called;
// with the old number still stored, finishing the last level would answer false.
bool EffectPanel::CheckPassedPuzzle(const GameConfig* config, GameType gameType, GameDifficulty difficulty) {
    if (OutcomeOf(gameType) != Outcome::LevelPassed) return false;
    // The level count comes from the entry, so without one there is nothing to compare. The error
    // is logged and the caller falls back to the next-puzzle banner.
    if (!config) {
        engine::log::Error("EffectPanel: no game list entry for {}; the all-levels check answers false",
                           fw::EnumToString(gameType));
        return false;
    }
    // The stored level is the number of the next level to play.
    const int level = EffectServices().GetGameLevel(gameType, difficulty);
    // Stays 1 for GameDifficulty::None, which therefore counts as passed once the stored level
    // reaches 2.
    int count = 1;
    switch (difficulty) {
        case GameDifficulty::Easy: count = config->easy; break;
        case GameDifficulty::Medium: count = config->medium; break;
        case GameDifficulty::Hard: count = config->hard; break;
        case GameDifficulty::None: break;
    }
    // With 50 easy levels, a stored level of 50 means the last one is still to be played (50 < 50
    // is false), while 51 means all are done.
    return count < level;
}

// Both parameters are taken by value because the coroutine uses them after the delay, when the
// caller's variables may be gone.
engine::Task<> EffectPanel::ShowPassedPuzzle(GameType gameType, GameDifficulty difficulty) {
    co_await engine::Delay(kPassedPuzzleDelay);
    // The reference is tested after the wait, not before, so the check reflects the state at the
    // moment of showing.
    if (PassedPuzzle_PassedPuzzle) PassedPuzzle_PassedPuzzle->Show(gameType, difficulty);
}

void EffectPanel::ShowGameFailed(GameType type, GameDifficulty difficulty) {
    if (GameFailed_GameFailed) GameFailed_GameFailed->ShowGameFailed(type, difficulty);
}

void EffectPanel::ShowConfirmQuit(GameType type) {
    if (ConfirmQuit_ConfirmQuit) ConfirmQuit_ConfirmQuit->Show(type);
}

void EffectPanel::ShowRecoverGame(GameType type) {
    if (ContinuePuzzle_ContinuePuzzle) ContinuePuzzle_ContinuePuzzle->ShowContinuePuzzle(type);
}

// Sudoku has a prompt node of its own. Both nodes carry the same RestartGame component type, so
// only the reference differs and the call is shared.
void EffectPanel::ShowRestartGame(GameType type) {
    const engine::Ref<RestartGame>& prompt = type == GameType::Sudoku ? StartNewGame_RestartGame : RestartGame_RestartGame;
    if (prompt) prompt->ShowRestartGame(type);
}

void EffectPanel::ShowToast(const std::string& message, float time) {
    if (Message_GameToast) Message_GameToast->ShowMessage(message, time);
}

// autoHide is handed through to the transition; the way home in the default effect links passes
// true.
void EffectPanel::ShowGameTransition(bool autoHide) {
    if (Transition_GameTransition) Transition_GameTransition->ShowTransition(autoHide);
}

void EffectPanel::ShowPageTransition() {
    if (PageTransition_PageTransition) PageTransition_PageTransition->ShowTransition();
}

// Hides every overlay, including the toast and both transitions. A node added to the bind table
// needs a line here too, or it would keep its saved active state after setup. Calling this again
// is harmless, since it only sets nodes inactive. It does not cancel a ShowPassedPuzzle that is
// still waiting, so that dialog can appear afterwards.
void EffectPanel::RemoveEffect() {
    Deactivate(NextPuzzle_NextPuzzle);
    Deactivate(PlayNext_PlayNext);
    Deactivate(GameReview_GameReview);
    Deactivate(ContinuePuzzle_ContinuePuzzle);
    Deactivate(GameFailed_GameFailed);
    Deactivate(GameOver_GameOver);
    Deactivate(PassedPuzzle_PassedPuzzle);
    Deactivate(RestartGame_RestartGame);
    Deactivate(GameFinished_GameFinished);
    Deactivate(StartNewGame_RestartGame);
    Deactivate(Transition_GameTransition);
    Deactivate(ConfirmQuit_ConfirmQuit);
    Deactivate(Message_GameToast);
    Deactivate(PageTransition_PageTransition);
}

}  // namespace hub
