#pragma once
// NumberPuzzleGrid: the number puzzle's board component, a square grid of n × n pooled
// NumberPuzzleItem tiles (row 0 at the bottom) over the rules of NumberPuzzleGame.
//
// A level starts (StartLevel) by hiding the tiles of the last one and pausing 0.5 s, then builds
// the board from the saved game of the difficulty (deleted as it is read: the panel is Pause and
// HasCache is sent, so the panel asks whether to continue) or from a new solvable shuffle (the
// panel is Gaming), and fades the tiles in. A tap, while the panel is Gaming and no slide plays,
// slides the run between the tapped tile and the blank one cell (0.2 s glides; taps come back
// when they end). The slide that brings every tile home is the win: taps stay refused, the
// success mark is asked for 0.5 s later and the result 0.5 s after that (GameOver(true)).
//
// Every timed step belongs to the level's cancellation source, cancelled by the next level and
// when the board goes, so a new level in the win's second gets no late result. Main thread only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "games/common/random_draw.h"
#include "games/logic/numberpuzzle/number_puzzle_board.h"
#include "games/logic/numberpuzzle/number_puzzle_game.h"
#include "games/logic/numberpuzzle/number_puzzle_item.h"
#include "hub/base/square_grid.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/game_difficulty.h"

namespace games::numberpuzzle {

class NumberPuzzleGrid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    using NumberPuzzleBoard = numberpuzzle::NumberPuzzleBoard;

    static constexpr const char* kPoolName = "NumberPuzzleItemPool";
    static constexpr float kLevelPause = 0.5f;     // after the last level's tiles start to hide
    static constexpr float kSuccessDelay = 0.5f;   // the winning slide -> the success mark
    static constexpr float kGameOverDelay = 0.5f;  // the success mark -> the result

    NumberPuzzleGrid() = default;

    // Raised 0.5 s after the win (the panel shows its mark), and 0.5 s after that, just before
    // the panel's GameOver(true) (the panel logs the finish).
    engine::ListenerList<> SuccessShown;
    engine::ListenerList<> GameFinished;

    // Stores the owning panel (its state gates taps) and the difficulty.
    void Init(hub::SubGameBasePanel& panel, hub::GameDifficulty difficulty);
    // Starts a level (asynchronous when tiles of an earlier level are to hide first).
    void StartLevel();
    // Stores the arrangement for the difficulty; refused (false) once the level is won.
    bool Save();

    bool HasCache() const { return _cache; }
    // A tap was taken since the level began, or the level was restored.
    bool PlayedGame() const { return _isPlayedGame; }
    bool IsWon() const { return _won; }
    bool CanClick() const { return _isCanClick; }
    int EdgeCount() const { return _edgeCount; }

    // A tap on `cell` ((-1, -1) for none), as a pointer down there gives it.
    void TapCell(Cell cell);
    void OnPointerDown(engine::PointerEventData& e) override;

    // The shuffles' source; by default a process-wide draw made for each shuffle.
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const NumberPuzzleGame& GetGame() const { return _game; }
    // The tile standing on `cell`, or null.
    NumberPuzzleItem* GetItem(Cell cell) const;
    // All tiles, the top row first, each row from the left, as the level built them.
    const std::vector<engine::Ref<NumberPuzzleItem>>& AllNodes() const { return _allNodes; }

private:
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    engine::CancellationToken ResetLevel();
    engine::Task<> StartLevelRoutine(bool hideFirst, engine::CancellationToken token);
    void GenerateGrid();
    void InitItem();
    void ShowItem();
    void RefreshEmptyPosIndex();
    engine::Task<> SlideRoutine(Slide slide, engine::CancellationToken token);
    engine::Task<> GameOverRoutine(engine::CancellationToken token);

    engine::Ref<hub::SubGameBasePanel> _panel;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::Easy;
    int _edgeCount = 3;
    std::vector<engine::Ref<NumberPuzzleItem>> _allNodes;
    engine::Ref<NumberPuzzleItem> _emptyNode;
    bool _isCanClick = false;
    bool _cache = false;
    bool _isPlayedGame = false;
    bool _won = false;
    NumberPuzzleGame _game;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _cts;  // the current level's
};

}  // namespace games::numberpuzzle
