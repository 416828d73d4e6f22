#pragma once
// GameHandle: the board controller's companion in both chess panels. It owns the undo of the move
// history (two records at a time: the computer's reply and the player's move before it) and the
// operations the board controller and the computer opponent share: the castling and en passant
// conditions of the player's side (internal white), the check marks, the test of the player's
// moves against a puzzle's hint path, the choice between the computer's search and its random
// move, and the think time of a random move.
//
// The history itself lives in the chess context (_HistoricalRecords); the board controller adds
// a record per move. Undo and think time are routines of this component: they end, without
// running further, when it is destroyed with its panel. Each record taken back takes one off the
// moves-made counter, so the counter always counts the moves on the board. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "games/chess/chess_board_host.h"
#include "games/chess/chess_game_data.h"
#include "games/chess/chess_historical_record.h"
#include "games/chess/rules/move_grid.h"
#include "games/common/random_draw.h"

#include <functional>
#include <memory>
#include <vector>

namespace games::chess {

class PiecesViewItem;

class GameHandle : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kCancelTime = 0.25f;  // seconds per record taken back

    GameHandle();
    ~GameHandle() override;

    // The board controller of the panel; `hostObject` is the engine object whose end ends it.
    void SetBoard(ChessBoardHost& host, engine::Object& hostObject);
    // The source of the think-time draws (the engine's seeded source unless a test sets another).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    // History.
    void AddHistoricalRecord(const ChessHistoricalRecord& record);
    void ClearHistoricalRecord();
    // Starts the undo (two records, or one after a stalemate) when the history holds a record and
    // no undo runs; `action` is called when the records are back, then a frame later the kings in
    // check are marked. Otherwise nothing happens and `action` is never called.
    void CancelBoardHandle(std::function<void()> action);
    bool IsCancelling() const { return !_CancelIng; }
    // Ends a running undo and think time without their callbacks (a new game on the board).
    void StopAll();
    // Takes back the last record at once (the undo's step); an empty history does nothing.
    void CancelBoardState();
    // Removes the newest captured-piece icon of the last record from its tray.
    void CancelPircesView();
    // Every cell shows the move trace of (oldX, oldY) -> (newX, newY); without arguments none.
    void Moeve_Event(int oldX, int oldY, int newX, int newY);
    void Moeve_Event();
    // Marks the cell of each king in check (the black king first).
    void CheckBornAndPiecesState();

    // Castling (internal white, full games). Whether the two pieces are an unmoved king and an
    // unmoved rook; `rookX` is the rook's column.
    bool CheckRookAndKing_State(const PiecesViewItem& one, const PiecesViewItem& two, int& rookX) const;
    // Whether the white king may castle to the left (with the rook on (0, 0)) or to the right
    // (the rook on (7, 0)): king and rook unmoved on their cells, the king not in check, the cells
    // between empty and the two cells the king passes not attacked.
    bool Check_RookAndKing_State(bool left) const;
    // Marks the castling cells for a selected unmoved king (the rooks' cells) or rook (the king's).
    void Slect_Check_RookAndKing_State(const PiecesViewItem& select) const;

    // En passant (internal white's pawns, full games). Adds to `allowedMoves` the cells behind
    // an opponent pawn that has just made its double step beside the selected pawn on row 4,
    // unless taking it would leave the own king attacked.
    void CheckCapturePawn_State(const PiecesViewItem& selectItem, MoveGrid& allowedMoves) const;
    // Whether the player's move was an en passant capture: a pawn stepping diagonally onto an
    // empty cell.
    static bool UserCheckCapturePawn_State(const PiecesViewItem& olditem, const PiecesViewItem* slect,
                                           BoardItem start, BoardItem end, bool isAI);
    // The pawn an en passant capture onto `end` takes (the cell below it), or null.
    PiecesViewItem* GetCapturePawnItem(BoardItem start, BoardItem end) const;

    // Whether the player has left the puzzle's hint path: the player's moves so far, in order,
    // against the hint moves. A move beyond the last hint move counts as off the path.
    bool CheckMove_Handle(const std::vector<HintMovesItem>& hintMoves) const;

    // The computer's turn: search (true) or a random move (false), by difficulty.
    bool CheckUseAI() const;
    // The think time's bounds in seconds by difficulty; puzzles leave them as given (0).
    void GetDiffDailTime(float& startTime, float& endTime) const;
    // Starts the think time of a random move (nothing for a hint).
    void Aistate_Start(bool tips);
    void SetObject(PieceId selectobj, int moveX, int moveY);
    // Plays the pending move once the think time has run out (at once when it has), or ends the
    // game when the computer resigned.
    void AiState_Handle();
    // Plays the computer's searched move at once.
    void AiState_Handle(PieceId selectobj, int moveX, int moveY);
    // Marks the pending hint's cells when a hint was found.
    void UserTips_Handle();
    void FailState();

    bool AIFailState = false;
    bool AITipsState = false;
    bool AiState_Ending = false;
    PieceId Selectobj = kNoPiece;
    int moveX = -1;
    int moveY = -1;

private:
    engine::Routine CancelBoardStateIE(std::function<void()> action);
    engine::Routine AiState_Time();
    void PlayPending();
    ChessBoardHost* Host() const { return m_HostLife ? m_Host : nullptr; }
    void SlideTo(PiecesViewItem& piece, int x, int y) const;

    ChessBoardHost* m_Host = nullptr;  // not owned; valid while m_HostLife is alive
    engine::Ref<engine::Object> m_HostLife;
    std::unique_ptr<RandomDraw> m_Random;
    bool _CancelIng = true;
    std::function<void()> AiState_End;
    engine::RoutineHandle _AiState_Time;
};

}  // namespace games::chess
