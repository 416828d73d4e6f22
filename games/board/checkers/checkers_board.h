#pragma once
// CheckersBoard: the checkers board component. It turns taps on pieces and cells into moves of
// the CheckersGame value it keeps, and the game's states into pictures: pieces created, moved,
// taken and crowned, move-target and capture markers, the finish-move offers of a continued
// capture, the draw offer (against the computer, after 20 capture-free turns), undo, the
// computer's turns, the end of the game and the saved game against the computer.
//
// Timings (scaled seconds): a new game places its pieces 0.2 s after the reset and takes input
// 0.4 s later; a move glides 0.3 s before it counts; the computer waits 0.5 s, then plays each
// point of its turn followed by 0.5 to 1 s; an undo plays each record back over 0.3 s and takes
// input again 0.34 s after the last. A restored game shows its pieces 0.2 s after the reset and
// asks the panel for the continue prompt 0.4 s later.
//
// Every timed step is a task owned by this component that waits on the game's cancellation
// source, taken from the panel at each CreateGame (which cancels the last game's), so a restart
// never meets a step of the game before and a closed panel ends them all. Input is refused while
// a move or an undo runs, outside the panel's Gaming state and on the computer's turn. Main
// thread only.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/widgets/my_button.h"
#include "games/board/checkers/checkers_chess.h"
#include "games/board/checkers/checkers_game.h"
#include "games/board/checkers/checkers_grid.h"
#include "games/common/random_draw.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::checkers {

class CheckersBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kSetUpDelay = 0.2f;     // reset -> the pieces
    static constexpr float kStartDelay = 0.4f;     // the pieces -> input
    static constexpr float kMoveSeconds = 0.3f;    // a move's glide, before it counts
    static constexpr float kBotThinkDelay = 0.5f;  // the computer's turn -> its first move
    static constexpr float kBotMinPause = 0.5f;    // after each of its moves, at least
    static constexpr float kBotMaxPause = 1.0f;    // ... and at most
    static constexpr float kUndoStepSeconds = 0.3f;
    static constexpr float kUndoEndDelay = 0.34f;

    CheckersBoard() : engine::Behaviour(engine::kHookNone) {}

    // Template nodes (none owned).
    engine::Ref<CheckersGrid> grid;
    engine::Ref<engine::RectTransform> chessParent;  // the pieces' parent
    engine::Ref<CheckersChess> chess;                // the piece template (inactive)
    engine::Ref<engine::RectTransform> redContinuousEat;
    engine::Ref<engine::RectTransform> blueContinuousEat;
    engine::Ref<engine::RectTransform> draw;
    engine::Ref<fw::MyButton> redFinishedMove;
    engine::Ref<fw::MyButton> blueFinishedMove;
    engine::Ref<fw::MyButton> drawButton;

    // (red to move, a restored game waiting for the continue prompt): the side to move changed.
    engine::ListenerList<bool, bool> UpdateTurn;
    // (red pieces, blue pieces).
    engine::ListenerList<int, int> UpdateScore;
    // (history to undo exists).
    engine::ListenerList<bool> UpdateUndoState;
    // A restored game waits: the panel offers Continue or New game.
    engine::ListenerList<> ShowRecoveryGame;

    // Keeps the panel (state, mode, difficulty, GameOver, cancellation sources), builds the grid
    // and hooks the buttons.
    void Init(hub::SubGameBasePanel& panel);
    // A new game, or the saved one against the computer behind the continue prompt.
    void CreateGame();
    void OnChessClick(CheckersChess* piece);
    void OnGridItemClick(Point point);
    void OnRedFinishedMoveClick();
    void OnBlueFinishedMoveClick();
    void OnDrawClick();
    bool CanUndo() const;
    void Undo();

    // Stores the game for the difficulty: only a played game against the computer in Gaming.
    void SaveGame();
    // A readable saved game with pieces exists for the difficulty (against the computer only).
    bool HasCache() const;
    // The player continues a restored game: the draw offer when due, the capture markers, and the
    // computer's turn when it is blue's. The panel sets Gaming.
    void OnContinueGame();

    bool PlayedGame() const { return _playedGame; }
    bool Undoing() const { return _undoing; }
    bool Moving() const { return _moving; }
    bool DrawShown() const;
    const CheckersGame& GetGame() const { return _game; }
    // The piece on the cell, or null.
    CheckersChess* GetChess(int x, int y) const;
    // Every piece's scene object under the pieces' parent.
    std::vector<CheckersChess*> Pieces() const;
    const std::optional<Point>& Selected() const { return _select; }

    // The computer's draws (the engine's seeded source by default; tests script them).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

private:
    bool IsBot() const;
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    void ResetBoard();
    void DestroyPieces();
    CheckersChess* CreatePiece(Point p, Piece piece);
    void PlacePieces();
    void UpdateSelectState();
    void UpdateCanEatChess();
    void ClearAllStates();
    void ShowCheckMoveFinished();
    void ShowDraw(bool on);
    void FinishMove(bool red);
    void CountChess();
    void ChangedTurn();
    void CheckNeedUpdateTurn();
    void EndGame(const CheckersGame::End& end);
    RandomDraw& Random();

    engine::Task<> CreateGameRoutine(engine::CancellationToken token);
    engine::Task<> RestoreRoutine(CheckersGame restored, bool played, engine::CancellationToken token);
    engine::Task<> MoveChess(Point to, engine::CancellationToken token);
    engine::Task<> BotTurn(engine::CancellationToken token);
    engine::Task<> UndoRoutine(engine::CancellationToken token);
    engine::CancellationToken Token() const;

    engine::Ref<hub::SubGameBasePanel> _panel;
    std::shared_ptr<engine::CancellationTokenSource> _cts;
    CheckersGame _game;
    std::array<std::array<engine::Ref<CheckersChess>, kBoardSize>, kBoardSize> _map{};
    std::optional<Point> _select;
    bool _playedGame = false;
    bool _handler = false;
    bool _undoing = false;
    bool _moving = false;
    bool _showDraw = false;
    bool _hooked = false;
    std::unique_ptr<RandomDraw> _random;
};

}  // namespace games::checkers
