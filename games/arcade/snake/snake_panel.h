#pragma once
// SnakePanel: the game panel of snake, opened by the hub with (list entry, difficulty, model). It
// owns the board, adds up the points of the foods eaten, shows the score and the all-time best of
// the difficulty (with a ripple the first time a game passes it), keeps the day's, week's and
// all-time records as the score grows, and half a second after a collision stores the last score
// and opens the hub's score page. Pause stops the snake (not the buttons); Back returns to the
// info page. Snake keeps no saved game.
//
// The game-over wait is a task of the panel: Back during it ends it, so nothing is stored and no
// dialog opens. Built anew at each opening; seconds of scaled time; main thread only.

#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/arcade/snake/snake_board.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::snake {

class SnakePanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"SnakePanel", 0, 0, "SnakePanel"};
    static constexpr const char* kTileTemplate = "SnakeTile";
    static constexpr float kGameOverDelay = 0.5f;
    static constexpr float kRippleSeconds = 0.9f;
    static constexpr float kRippleSize = 280;

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyButton> Pause;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyTMP> Score;
    engine::Ref<fw::MyTMP> AllTimeScore;
    engine::Ref<engine::Image> ScoreCircle1_Image;
    engine::Ref<engine::CanvasGroup> ScoreCircle1_CanvasGroup;
    engine::Ref<engine::Image> ScoreCircle2_Image;
    engine::Ref<engine::CanvasGroup> ScoreCircle2_CanvasGroup;
    engine::Ref<engine::Image> ScoreCircle3_Image;
    engine::Ref<engine::CanvasGroup> ScoreCircle3_CanvasGroup;
    engine::Ref<games::snake::SnakeBoard> SnakeBoard;

    hub::GameType GetGameType() const override { return hub::GameType::Snake; }

    // The points of a food eaten (the board's AddScore).
    void AddScore(int score);
    // Called by the board on a collision.
    void HandlerGameOver();
    void OnPauseClick();
    void OnBackClick();

    int GetScore() const { return _score; }
    int GetMaxScore() const { return _maxScore; }
    bool RipplePlayed() const { return _passed; }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void OnClose() override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitGame();
    void InitView();
    void CreateGame();
    void UpdateScore();
    void PlayUpdateScoreAnim();
    void ShowPauseState();
    engine::Task<> GameOverRoutine();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);

    int _maxScore = 0;
    int _score = 0;
    bool _passed = false;
};

// Registers the snake types and the panel as the game of type Snake.
void RegisterSnake();

}  // namespace games::snake
