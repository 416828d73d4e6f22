#pragma once
// The state a cell of the chess board shows, as the cell views and the save file number it.

namespace games::chess {

enum class BoardItemType {
    OddNumber = 0,  // plain cell with x + y even (light)
    Even = 1,       // plain cell with x + y odd (dark)
    Selected = 2,
    CanMove = 3,
    CanEat = 4,
    Hint = 5,
    Castling = 6,
    Checkmate = 7,  // a king in check
};

}  // namespace games::chess
