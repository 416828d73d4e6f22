#pragma once
// SudokuPanel: the game page of sudoku, opened by the hub with (list entry, difficulty, mode). It
// restores the difficulty's saved game (then offers Continue or New game) or makes a new puzzle
// off the main thread behind the transition cover (up at least 0.7 s), turns the board's errors
// into hearts (three, one more per revive), switches the Undo, Erase, Notes and Hint buttons and
// the pad by the board's queries, gives hints only through rewarded advertisements, keeps the
// current and best win streaks per difficulty, saves the game on Back, and answers the hub's
// dialogs.
//
// Streaks, per difficulty: a win adds 1 (the best follows when passed) and clears the in-progress
// flag, which every placed new board sets; an opening that finds the flag set and no saved game
// resets the current streak (the last game was left neither won nor saved), and so do a restart
// and a declined revive; New game at the continue prompt leaves it. Back saves only a game in
// play: not a won board waiting for its result, nor a lost one. Built anew at each opening; main
// thread only.

#include <span>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/logic/sudoku/sudoku_grid_view.h"
#include "games/logic/sudoku/sudoku_heart.h"
#include "games/logic/sudoku/suduku_input.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/game_event.h"

namespace games::sudoku {

class SudokuPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"SudokuPanel", 0, 0, "SudokuPanel"};
    static constexpr const char* kTileTemplate = "SudokuTile";
    static constexpr int kHearts = 3;
    static constexpr long long kCoverMs = 700;
    static constexpr float kLossDelay = 0.5f;
    static constexpr float kFailedDelay = 0.2f;
    static constexpr float kToastSeconds = 2.5f;
    static constexpr float kOffAlpha = 0.2f;

    std::vector<engine::Ref<SudokuHeart>> hearts;
    engine::Color noteNormal{1, 1, 1, 1};
    engine::Color noteMode{1, 1, 1, 1};

    // Bound children (the page's layout; none owned).
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyTMP> Score;
    engine::Ref<fw::MyTMP> AllTimeScore;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<SudokuGrid> TileGrid_SudokuGrid;
    engine::Ref<fw::MyButton> Undo_MyButton;
    engine::Ref<engine::CanvasGroup> Undo_Fade;
    engine::Ref<fw::MyButton> Erase_MyButton;
    engine::Ref<engine::CanvasGroup> Erase_Fade;
    engine::Ref<fw::MyButton> Notes_MyButton;
    engine::Ref<engine::CanvasGroup> Notes_Fade;
    engine::Ref<fw::MyButton> Hint_MyButton;
    engine::Ref<engine::CanvasGroup> Hint_Fade;
    engine::Ref<SudukuInput> Numbers_SudukuInput;

    hub::GameType GetGameType() const override { return hub::GameType::Sudoku; }

    // From the board: a winning entry.
    void AddWinCount();
    void UpdateView();
    void UpdateStreak();
    void UpdateHeart(int count);

    void OnBackClick();
    void OnResetClick();
    void OnUndoClick();
    void OnEraseClick();
    void OnNotesClick();
    void OnHintClick();

    int Hearts() const { return _heart; }
    bool Creating() const { return _creating; }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    void OnRewardEarned(int type) override;

private:
    using GameEventHandler = std::pair<hub::GameEvent, void (SudokuPanel::*)(int, fw::EventParams)>;
    static std::span<const GameEventHandler> GameEvents();
    void InitGame();
    void CreateGame();
    void ResetStreak();
    void OnInputError(int max, int error);
    void OnNumber(int digit);
    engine::Task<> Lost(engine::CancellationToken token);
    engine::Task<> Failed(engine::CancellationToken token);
    engine::Task<> CloseCover(double seconds, engine::CancellationToken token);
    engine::CancellationToken Token();

    void OnSudokuCreatedEvent(int key, fw::EventParams args);
    void OnRestartEvent(int key, fw::EventParams args);
    void OnPlayNextEvent(int key, fw::EventParams args);
    void OnReviewGameEvent(int key, fw::EventParams args);
    void OnGameFailedEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);

    bool _creating = false;
    int _generation = 0;  // the generation this page waits for
    int _heart = kHearts;
    long long _time = 0;
};

// Registers the sudoku types, the shapes its templates name, and the page as the game of type
// Sudoku.
void RegisterSudoku();

}  // namespace games::sudoku
