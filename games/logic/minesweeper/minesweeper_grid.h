#pragma once
// MinesweeperGrid: the minesweeper board component, a square grid of pooled MinesweeperItem cells
// (row 0 at the bottom) over the rules of one MinesweeperGame. It reads presses, plays each move on
// the clock, serves the page's hint, revive and saved map, and runs the failure cascade.
//
// Presses count while the page is Gaming. A press held more than 0.8 s (scaled game time, checked
// each frame) toggles the flag of its cell and its release taps nothing; a release over the
// pressed cell taps it (open or flag by the mode); a press released over another cell, or one
// that leaves the board, does nothing. The cell under a pointer is the one whose centre is
// nearest (the first in row order on ties).
//
// Timings: a flood opens ring k at k × 0.05 s, the win test after its last ring; a mine ends play
// at once and asks for the result (the revive offer) 0.5 s later; a win ends play for input at
// once, flags the remaining mines 0.1 s apart, counts the win, and asks for the result 0.5 s
// later, at most once per game; the failure cascade opens every mine 0.1 s apart and shows the
// failure card 0.5 s after the last. Every step is a task of this board cancelled by the next
// game, so none outlives the board or acts on a newer board. Main thread only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "games/common/random_draw.h"
#include "games/logic/minesweeper/minesweeper_game.h"
#include "games/logic/minesweeper/minesweeper_item.h"
#include "hub/base/square_grid.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/game_difficulty.h"

namespace games::minesweeper {

class MinesweeperGrid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "MinesweeperItemPool";
    static constexpr float kLongPressSeconds = 0.8f;
    static constexpr float kRingSeconds = 0.05f;
    static constexpr float kMineResultDelay = 0.5f;
    static constexpr float kMineStepSeconds = 0.1f;  // the win sequence's and the cascade's
    static constexpr float kResultDelay = 0.5f;      // after the last of them
    static constexpr int kLoudFlood = 4;             // cells from which a flood sounds "open"

    MinesweeperGrid() : hub::SquareGrid(engine::kHookUpdate) {}

    // Raised with the mine counter whenever it changes (and at a start).
    engine::ListenerList<int> OnMineCountChange;
    // Raised after a move (a tap, a long press, a hint's opening, the revive).
    engine::ListenerList<> OnUpdateStep;
    // Raised by the win sequence before the result is asked for (the page counts the win).
    engine::ListenerList<> OnWinCounted;

    // Stores the owning page: its state gates input, it shows the results.
    void Init(hub::SubGameBasePanel& panel);
    // A new board of `difficulty`: the saved map of the difficulty when there is one (true), else
    // new mines. The page becomes Gaming.
    bool StartGame(hub::GameDifficulty difficulty);
    // Restores the saved map (deleted once read): false when there is none, it is empty, or it is
    // damaged (logged, deleted).
    bool RecoveryGame();
    void CreateNewGame();

    // Some cell is opened or flagged.
    bool CanUseHint() const { return _game.PlayedGame(); }
    bool PlayedGame() const { return _game.PlayedGame(); }
    void UseHint();
    void SetToOpened() { _flag = false; }
    void SetToFlag() { _flag = true; }
    bool FlagMode() const { return _flag; }
    // Stores the map as the difficulty's saved game.
    void SaveGame();
    // The revive: the hit mine is flagged and play goes on.
    void Review();
    // The failure cascade, ending in the failure card.
    void PlayBombAnim();
    bool IsAniming() const { return _animing; }

    // The cell whose centre is nearest to a local point; kNoCell without cells.
    hub::GridCell GetGridCellAt(engine::Vector2 localPosition) override;
    void Recycle() override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    // The source of the mine laying (the process-wide generator by default) and of the hints'
    // choices (the engine's source by default); tests script them.
    void SetLayingDraw(std::unique_ptr<RandomDraw> random) { _layingDraw = std::move(random); }
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const MinesweeperGame& Game() const { return _game; }
    int MineCounter() const { return _game.MineCounter(); }
    hub::GameDifficulty Difficulty() const { return _difficulty; }
    // The cell at `cell`, or null.
    MinesweeperItem* GetItem(Cell cell) const;

protected:
    void Update() override;

private:
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    RandomDraw& Random();
    engine::CancellationToken NewGameToken();
    void BuildCells();
    void ShowCells();
    void DoPressed();
    // Shows a flag placed or removed: vibration, "minesweeper_flag", the counter.
    void ShowFlag(const Move& move);
    void OpenItem(Cell cell);
    void CheckWin();
    engine::Task<> PlayMapOpen(Rings rings, engine::CancellationToken token);
    engine::Task<> MineHit(engine::CancellationToken token);
    engine::Task<> PlayWinAnim(engine::CancellationToken token);
    engine::Task<> BombCascade(engine::CancellationToken token);

    std::vector<std::vector<engine::Ref<MinesweeperItem>>> _items;
    engine::Ref<hub::SubGameBasePanel> _panel;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::None;
    MinesweeperConfig _config;
    MinesweeperGame _game;
    float _time = 0;
    hub::GridCell _select = hub::kNoCell;
    bool _pressing = false;
    bool _flag = false;
    bool _animing = false;
    std::unique_ptr<RandomDraw> _layingDraw;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::minesweeper
