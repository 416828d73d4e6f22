#pragma once
// Game2048Grid: the 2048 board component, a 4 × 4 square grid of pooled Game2048Cell tiles (row 0
// at the bottom). It reads swipes from its touch surface, plays each move of the rules
// (Game2048Game) as glides of the tiles, adds the move's new tile c × 0.08 + 0.05 s after the swipe
// (c the longest glide in cells), keeps the one-step undo, ends the game when no tile can move,
// and saves and restores an unfinished game per difficulty.
//
// A swipe is a press on the surface that travels more than 100 units of the 1080 × 1920 reference
// (screen pixels over the root canvas's scale factor) along its longer axis before it is
// released: one move per press; |dx| = |dy| counts as vertical. Swipes count only while the panel
// is Gaming and no move plays. A move plays from the swipe until its new tile lands; undo and save
// are refused meanwhile, and a new game cancels the pending tile. The end: the panel Finished,
// Finished raised at once (the panel stores the final score), GameOver(true) 1 s later.
//
// Timed steps are tasks of this component, cancelled by the next game, ending with the board.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "games/common/random_draw.h"
#include "games/logic/game2048/game2048_cell.h"
#include "games/logic/game2048/game2048_game.h"
#include "games/logic/game2048/game2048_touch.h"
#include "hub/base/square_grid.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/game_difficulty.h"

namespace games::game2048 {

class Game2048Grid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "Game2048CellPool";
    static constexpr float kSwipeDistance = 100;      // reference units along the longer axis
    static constexpr float kNewTileDelay = 0.05f;     // after the longest glide
    static constexpr float kMergeSoundDelay = 0.05f;  // after the swipe
    static constexpr float kGameOverDelay = 1.0f;     // Finished -> GameOver

    Game2048Grid() = default;

    engine::Ref<Game2048Touch> touch;  // the surface over the board; part of the layout, not owned

    // Raised with the score shown, as it grows with each merge, after an undo and at a start.
    engine::ListenerList<int> ScoreChanged;
    // Raised when the undo record may have changed.
    engine::ListenerList<> UndoChanged;
    // Raised when the game ends, before the 1 s wait.
    engine::ListenerList<> Finished;

    // Stores the owning panel (its state gates input; it shows the result) and the difficulty.
    void Init(hub::SubGameBasePanel& panel, hub::GameDifficulty difficulty);
    // A fresh board: the saved game of the difficulty when there is one (deleted once read; the
    // panel is asked to offer Continue with ShowContinueGame), else the two starting tiles. The
    // panel becomes Gaming; "NumberSlide_Gamepage_Start" is logged with the difficulty.
    void StartGame();
    // Score 0 and no undo record, any pending tile cancelled (before StartGame on a new game).
    void Reset();
    // Stores the game for the difficulty; refused while a move plays.
    bool SaveGame();
    // Back to the board before the last move; false (nothing done) without a record or while a
    // move plays.
    bool Undo();
    // Undo now, or once the move that plays has settled (a rewarded undo paid out mid-move); a
    // new game drops a waiting one.
    void UndoWhenSettled();
    bool CanUndo() const { return _game.CanUndo() && !_moving; }
    bool IsMoving() const { return _moving; }

    // Plays a move towards `direction` (MOVE_UP .. MOVE_RIGHT); ignored while a move plays.
    void DoMove(int direction);
    // The move of a swipe by (dx, dy) reference units: 0 when it is 100 or less along the longer
    // axis.
    static int GetMoveDirection(engine::Vector2 delta);

    void OnPointDown(const engine::PointerEventData& e);
    void OnPointMove(const engine::PointerEventData& e);
    void OnPointUp(const engine::PointerEventData& e);

    // The source of new tiles (the engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const Game2048Game& GetGame() const { return _game; }
    // The cell at (row, column), or null.
    Game2048Cell* GetCell(int row, int column) const;
    // The values the cells show.
    NumberMap GetCellNumberMap() const;

protected:
    void Start() override;

private:
    RandomDraw& Random();
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    bool RecoveryGame();
    void ShowBoard(bool enter);
    void ReStack(int direction);
    engine::CancellationToken NewGameToken();
    engine::Task<> DelayToRefreshNextItem(int steps, engine::CancellationToken token);
    engine::Task<> PlayMergeSound(engine::CancellationToken token);
    void RefreshNextItem();
    void Settle();
    void DoGameOver();
    engine::Task<> GameOverRoutine(engine::CancellationToken token);

    std::vector<std::vector<engine::Ref<Game2048Cell>>> _items;
    bool _handlerMove = false;
    engine::Vector2 _position;
    engine::Ref<hub::SubGameBasePanel> _panel;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::Easy;
    bool _moving = false;
    bool _gameFinished = false;
    bool _undoWhenSettled = false;
    Game2048Game _game;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::game2048
