#pragma once
// EffectPanel: the top-band panel, open for the life of the application, that carries everything
// the games show above their own screen: the end-of-game dialogs, the continue, restart and quit
// prompts, the toast and the two covers. Each is a component on a "+" child; the panel binds them,
// hides them all when built, and routes each request to the right child. Which dialog is visible
// is simply which child is active; two may be visible at once, and showing a visible one
// initialises it again. It does not answer the back key. Reach it through WithEffectPanel
// (effect_panel_access.h). Main thread only.

#include <string>

#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "hub/game_config.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace fw {
class Gradient;
}

namespace hub {

class ConfirmQuit;
class ContinuePuzzle;
class GameFailed;
class GameFinished;
class GameOver;
class GameReview;
class GameToast;
class GameTransition;
class NextPuzzle;
class PageTransition;
class PassedPuzzle;
class PlayNext;
class RestartGame;

class EffectPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"EffectPanel", 0, 0, "MainGame.EffectPanel"};
    static constexpr float kPassedPuzzleDelay = 0.2f;  // seconds of scaled time

    // Shows the result dialog that fits the game and the result. `config` may be null: the
    // all-levels check then answers false (with an error line) and the revive offer keeps an empty
    // entry.
    void InitGameFinished(const GameConfig* config, GameType gameType, GameResult result, GameModel model,
                          GameDifficulty difficulty);
    // True when every level of the difficulty has been passed (level games only).
    bool CheckPassedPuzzle(const GameConfig* config, GameType gameType, GameDifficulty difficulty);
    // A task of the panel: waits 0.2 s, then shows the all-levels-passed dialog (never cancelled).
    engine::Task<> ShowPassedPuzzle(GameType gameType, GameDifficulty difficulty);
    void ShowGameFailed(GameType type, GameDifficulty difficulty);
    void ShowConfirmQuit(GameType type);
    void ShowRecoverGame(GameType type);
    // Sudoku's restart confirmation is "+StartNewGame"; every other game's is "+RestartGame".
    void ShowRestartGame(GameType type);
    void ShowToast(const std::string& message, float time);
    void ShowGameTransition(bool autoHide);
    void ShowPageTransition();
    // Hides every child at once; their waiting tasks and listeners carry on.
    void RemoveEffect();

    // Bound children ("<node>_<component>"); not owned (the template's objects own them).
    engine::Ref<engine::Image> NextPuzzle_Image;
    engine::Ref<NextPuzzle> NextPuzzle_NextPuzzle;
    engine::Ref<engine::Image> PlayNext_Image;
    engine::Ref<PlayNext> PlayNext_PlayNext;
    engine::Ref<engine::Image> GameFinished_Image;
    engine::Ref<GameFinished> GameFinished_GameFinished;
    engine::Ref<engine::Image> GameReview_Image;
    engine::Ref<GameReview> GameReview_GameReview;
    engine::Ref<engine::Image> RestartGame_Image;
    engine::Ref<RestartGame> RestartGame_RestartGame;
    engine::Ref<engine::Image> ConfirmQuit_Image;
    engine::Ref<ConfirmQuit> ConfirmQuit_ConfirmQuit;
    engine::Ref<engine::Image> StartNewGame_Image;
    engine::Ref<RestartGame> StartNewGame_RestartGame;
    engine::Ref<engine::Image> GameFailed_Image;
    engine::Ref<GameFailed> GameFailed_GameFailed;
    engine::Ref<engine::CanvasGroup> GameFailed_CanvasGroup;
    engine::Ref<engine::Image> GameOver_Image;
    engine::Ref<GameOver> GameOver_GameOver;
    engine::Ref<engine::Image> ContinuePuzzle_Image;
    engine::Ref<ContinuePuzzle> ContinuePuzzle_ContinuePuzzle;
    engine::Ref<engine::Image> PassedPuzzle_Image;
    engine::Ref<fw::Gradient> PassedPuzzle_Gradient;
    engine::Ref<PassedPuzzle> PassedPuzzle_PassedPuzzle;
    engine::Ref<engine::CanvasGroup> Transition_CanvasGroup;
    engine::Ref<GameTransition> Transition_GameTransition;
    engine::Ref<engine::Image> Message_Image;
    engine::Ref<engine::CanvasGroup> Message_CanvasGroup;
    engine::Ref<GameToast> Message_GameToast;
    engine::Ref<engine::Image> PageTransition_Image;
    engine::Ref<engine::CanvasGroup> PageTransition_CanvasGroup;
    engine::Ref<PageTransition> PageTransition_PageTransition;

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
};

}  // namespace hub
