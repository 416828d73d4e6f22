#pragma once
// One checkers game as a value: the map, the side to move, the turn count (turn changes since the
// start or the last capture), the move history and the piece that is continuing a capture. A state
// is never changed in place: Play, FinishMove and Undo return the next state, so the board keeps
// one value and replaces it.
//
// Red moves first. After a capture the same piece keeps the turn while it can capture again; the
// player may then jump again, step (which ends the turn) or finish the move. A man crowned by a
// jump continues as a king. The end is tested after every move, seen from red: a side with no
// pieces left ends it (the win-flag form, red wins when it has more), otherwise the side that did
// not just move loses when it has no legal move.

#include <optional>
#include <string>
#include <vector>

#include "games/board/checkers/checkers_map.h"
#include "games/board/checkers/checkers_records.h"

namespace games::checkers {

class CheckersGame {
public:
    // A turn count above this offers the draw (against the computer).
    static constexpr int kDrawTurns = 20;

    struct End {
        bool winFlag = false;  // a side lost its last piece: GameOver(win); else GameOver(result)
        bool redWins = false;

        friend bool operator==(const End&, const End&) = default;
    };

    // The opening: red on the dark cells of rows 0 to 2, blue on rows 5 to 7, red to move and the
    // turn count 1.
    static CheckersGame New();
    // A game with `map` and red (or blue) to move, nothing played; for tests and set-ups.
    static CheckersGame FromMap(const Map& map, bool redTurn, int turnCount = 1);

    // The saved game restored, or nothing (with the reason in `fault`) for a record that cannot
    // be: no piece of one side, a piece off the board or on a light cell, two on one cell, more
    // than 12 of a side, a history cell off the board, or a negative turn count. A history whose
    // last record was made by the side to move (saved inside a continued capture) passes the turn
    // to the other side, without counting a turn.
    static std::optional<CheckersGame> FromCache(const CheckersCache& cache, std::string* fault = nullptr);
    // The record of this game; `played` is stored as it is.
    CheckersCache ToCache(bool played) const;

    // Whether the side to move may pick the piece on `p`: its own, with a legal move, and no
    // capture being continued.
    bool CanSelect(Point p) const;
    // Whether the piece on `from` may move to `to` now (when continuing, only that piece).
    bool CanPlay(Point from, Point to) const;
    // The state after the move; nothing when CanPlay refuses or the game has ended.
    std::optional<CheckersGame> Play(Point from, Point to) const;
    // Ends a continued capture: the turn passes. Nothing unless a capture is being continued.
    std::optional<CheckersGame> FinishMove() const;

    // One undo: the last records taken back, newest first, until one of red's is undone (so the
    // computer's whole reply and the player's move). Captured pieces come back with their king
    // flags; a mover that was a man before its move is a man again. The side to move does not
    // change; when the last record undone was made inside a continued capture, that capture is
    // being continued again from its from cell. Nothing without history or once the game ended.
    struct Undone;
    std::optional<Undone> Undo() const;

    const Map& GetMap() const { return m_Map; }
    std::optional<Piece> Get(Point p) const { return At(m_Map, p); }
    bool IsRedTurn() const { return m_RedTurn; }
    int TurnCount() const { return m_TurnCount; }
    // The turn count is above 20.
    bool DrawDue() const { return m_TurnCount > kDrawTurns; }
    int RedCount() const;
    int BlueCount() const;
    const std::vector<CheckersHistory>& History() const { return m_History; }
    // The piece continuing a capture, when one is.
    const std::optional<Point>& Continuing() const { return m_Continuing; }
    const std::optional<End>& GetEnd() const { return m_End; }
    // The pieces of the side to move that can capture.
    std::vector<Point> Capturers() const;
    // Every piece in row order, then column order.
    std::vector<CheckersChessCache> Pieces() const;

private:
    void ChangeTurn();
    void CheckEnd(bool moverRed);

    Map m_Map{};
    bool m_RedTurn = true;
    int m_TurnCount = 0;
    std::vector<CheckersHistory> m_History;
    std::optional<Point> m_Continuing;
    std::optional<End> m_End;
};

struct CheckersGame::Undone {
    CheckersGame game;
    std::vector<CheckersHistory> records;  // newest first
};

}  // namespace games::checkers
