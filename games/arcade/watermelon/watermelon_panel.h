#pragma once
// WatermelonPanel: the fruit-merging page, opened by the hub with (list entry, difficulty, model).
// It sets the physics' gravity to (0, -7) when its UI is built (and leaves it so), loads the fruit
// templates, starts a new game or restores the saved one behind the hub's continue dialog, shows
// the score, the all-time best and the difficulty, keeps the three tools (hammer, rain, bomb: one
// use each per game, then a rewarded advertisement per use), and runs the end: the last score is
// stored (flushed), 0.4 s later the revive offer; a revive clears the fruits above the marker, a
// refusal leads 0.5 s later to the hub's score page, which raises the bests. Back saves a game in
// progress with points. Built anew at each opening; seconds of scaled time; main thread only.

#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/arcade/watermelon/watermelon_board.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::watermelon {

class WatermelonPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"WatermelonPanel", 0, 0, "WatermelonPanel"};
    static constexpr int RewardTypeHammer = 1;
    static constexpr int RewardTypeDrop = 2;
    static constexpr int RewardTypeBomb = 3;
    static constexpr float kGameOverDelay = 0.4f;
    static constexpr float kGameFailedDelay = 0.5f;
    static constexpr float kGravity = -7;

    // Bound children (the page's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyButton> Hammer;
    engine::Ref<engine::Image> HammerAds;
    engine::Ref<engine::Image> HammerCount;
    engine::Ref<fw::MyTMP> HammerCountText;
    engine::Ref<fw::MyButton> Drop;
    engine::Ref<engine::Image> DropAds;
    engine::Ref<engine::Image> DropCount;
    engine::Ref<fw::MyTMP> DropCountText;
    engine::Ref<fw::MyButton> Bomb;
    engine::Ref<engine::Image> BombAds;
    engine::Ref<engine::Image> BombCount;
    engine::Ref<fw::MyTMP> BombCountText;
    engine::Ref<WatermelonBoard> Board;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyTMP> Score;
    engine::Ref<fw::MyTMP> AllTimeScore;

    hub::GameType GetGameType() const override { return hub::GameType::Watermelon; }

    void UpdateScore(int score);
    void HandlerGameOver();
    void RestartGame();

    void OnBackClick();
    void OnResetClick();
    void OnHammerClick();
    void OnDropClick();
    void OnBombClick();
    void UpdateHammer();
    void UpdateDrop();
    void UpdateBomb();

    int HammerUses() const { return _hammer; }
    int DropUses() const { return _drop; }
    int BombUses() const { return _bomb; }
    int ShownScore() const { return _score; }
    int ShownMaxScore() const { return _maxScore; }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void OnClose() override;
    void InitEvents() override;
    void RemoveEvents() override;
    void OnRewardEarned(int type) override;

private:
    void InitView();
    void CreateGame();
    engine::Task<> GameOverRoutine();
    engine::Task<> GameFailedRoutine();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnRestartGameEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);
    void OnRecoveryEvent(int key, fw::EventParams args);
    void OnReviewGameEvent(int key, fw::EventParams args);
    void OnGameFailedEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);

    int _hammer = 1;
    int _drop = 1;
    int _bomb = 1;
    int _maxScore = 0;
    int _score = 0;
};

// Registers the fruit-merging types and the page as the game of type Watermelon.
void RegisterWatermelon();

}  // namespace games::watermelon
