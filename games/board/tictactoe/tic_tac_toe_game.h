#pragma once
// One tic-tac-toe game as a value: the map, the side to mark, the side that began the current
// board and how the last mark ended. A state is never changed in place: Play and RePlay return the
// next state, so the board component keeps one value and replaces it.
//
// Red always begins a new game. A mark that completes a line wins, even the ninth; a full board
// without a line waits for RePlay, which clears it and lets the side that did not begin it begin.

#include "games/board/tictactoe/board_map.h"
#include "games/board/tictactoe/line_check.h"

#include <optional>

namespace games::tictactoe {

class TicTacToeGame {
public:
    enum class Status {
        Playing,    // the side to move may mark an empty cell
        Won,        // a line is complete; the game is over
        FullBoard,  // every cell is marked without a line; RePlay comes next
    };

    struct Score {
        int red = 0;
        int blue = 0;

        friend bool operator==(const Score&, const Score&) = default;
    };

    // A new game: an empty map, red to move and red began.
    TicTacToeGame() = default;

    // The state after the side to move marks `cell`. The turn passes to the other side unless the
    // mark completes a line or fills the board. Refused (nullopt) for a cell off the board, a
    // marked cell, or a game that is not Playing.
    std::optional<TicTacToeGame> Play(Cell cell) const;

    // The cleared board after a full one, begun by the side that did not begin the full one.
    // Refused (nullopt) unless the status is FullBoard.
    std::optional<TicTacToeGame> RePlay() const;

    const Map& GetMap() const { return m_Map; }
    // The mark on `cell`, which must be on the board.
    int GetMark(Cell cell) const { return m_Map[cell.x][cell.y]; }

    // The side that marks next. After a win or a full board the turn has not passed: this is the
    // side that placed the last mark.
    bool IsRedTurn() const { return m_RedTurn; }
    // The mark of the side that marks next (TileStateRed or TileStateBlue).
    int SideToMove() const { return m_RedTurn ? TileStateRed : TileStateBlue; }
    // The side that placed the first mark on the current board.
    bool RedBegan() const { return m_RedBegan; }

    Status GetStatus() const { return m_Status; }
    // The completed line once Won; nullopt otherwise.
    const std::optional<WinLine>& GetLine() const { return m_Line; }
    // The scores to display: 1 for the winner once Won, else 0 and 0 (a full board scores nothing).
    Score GetScore() const;

private:
    Map m_Map{};
    bool m_RedTurn = true;
    bool m_RedBegan = true;
    Status m_Status = Status::Playing;
    std::optional<WinLine> m_Line;
};

}  // namespace games::tictactoe
