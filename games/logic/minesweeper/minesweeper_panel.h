#pragma once
// MinesweeperPanel: the game page of minesweeper, opened by the hub with (list entry, difficulty,
// mode). It adds the cell pool, starts or restores a board, shows the mine counter (never below
// 0) and the difficulty's current and best win streaks, runs the mode switch and the hint button,
// saves an unfinished game on Back, and answers the hub's dialogs: ContinueGame keeps the restored
// board, NewPuzzle, PlayNext and ReStart start a new one, ReviewGame revives, GameFailed runs the
// failure cascade, ToHome closes the page.
//
// Streaks, per difficulty: a win adds 1 (the best follows when passed) and clears the
// in-progress flag; every new board sets the flag; a new board that finds the flag set and no
// saved game resets the current streak, and so do a restart, a declined revive and New game at
// the continue prompt. Hints: the difficulty's stored hints first (one to begin with), then one
// per rewarded advertisement; the button is off until a cell is opened or flagged. Built anew at
// each opening; main thread only.

#include <span>
#include <utility>

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/logic/minesweeper/minesweeper_grid.h"
#include "games/logic/minesweeper/minesweeper_switch.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/game_event.h"

namespace games::minesweeper {

class MinesweeperPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"MinesweeperPanel", 0, 0, "MinesweeperPanel"};
    static constexpr const char* kItemTemplate = "MinesweeperItem";
    static constexpr float kToastSeconds = 2.5f;

    // Drawn on the hint button while it is off (set in the template).
    engine::MaterialPtr grey;

    // Bound children (the page's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyTMP> AllTimeScore;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyTMP> Score;
    engine::Ref<MinesweeperGrid> Grid;
    engine::Ref<fw::MyTMP> BombCount;
    engine::Ref<engine::Image> MinesweeperSwitch_Image;
    engine::Ref<MinesweeperSwitch> MinesweeperSwitch_MinesweeperSwitch;
    engine::Ref<fw::MyButton> Hint;
    engine::Ref<engine::Image> Ads;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> HintCount;

    hub::GameType GetGameType() const override { return hub::GameType::Minesweeper; }

    // From the board's win sequence: the streak grows, the in-progress flag is cleared.
    void AddWinCount();
    void UpdateHint();
    void UpdateStreak();

    void OnBackClick();
    void OnResetClick();
    void OnHintClick();

    int HintsLeft() const { return _hint; }
    bool HasCache() const { return _hasCache; }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    void OnRewardEarned(int type) override;

private:
    using GameEventHandler = std::pair<hub::GameEvent, void (MinesweeperPanel::*)(int, fw::EventParams)>;
    static std::span<const GameEventHandler> GameEvents();
    void InitGame();
    void CreateGame();
    void ResetStreak();
    void OnMineCountChange(int count);
    void OnUpdateStep();
    void OnSwitchChange(bool isShovel);
    void OnGameFailedEvent(int key, fw::EventParams args);
    void OnPlayNextEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnReviewGameEvent(int key, fw::EventParams args);
    void OnRestartGameEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);

    int _hint = 0;
    bool _hasCache = false;
};

// Registers the minesweeper types, the shapes its templates name, and the page as the game of
// type Minesweeper.
void RegisterMinesweeper();

}  // namespace games::minesweeper
