#pragma once
// The tic-tac-toe map: 3 x 3 marks indexed [x][y], x and y from 0 to 2.

#include <array>

namespace games::tictactoe {

// The mark a cell holds. Red places crosses and blue noughts.
enum TileState : int {
    TileStateNormal = 0,  // empty
    TileStateRed = 1,
    TileStateBlue = 2,
};

inline constexpr int kBoardSize = 3;

// Values are TileState marks; map[x][y].
using Map = std::array<std::array<int, kBoardSize>, kBoardSize>;

struct Cell {
    int x = 0;
    int y = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

inline bool IsOnBoard(Cell cell) {
    return cell.x >= 0 && cell.x < kBoardSize && cell.y >= 0 && cell.y < kBoardSize;
}

// The mark of the other side: red for blue and blue for red.
inline int OtherSide(int side) { return side == TileStateRed ? TileStateBlue : TileStateRed; }

}  // namespace games::tictactoe
