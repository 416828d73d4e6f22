#pragma once
// The end-of-move tests on a map.

#include "games/board/tictactoe/board_lines.h"
#include "games/board/tictactoe/board_map.h"

#include <optional>

namespace games::tictactoe {

// A complete line: the mark on its three cells, its middle cell and its type.
struct WinLine {
    int mark = TileStateNormal;
    Cell middle;
    LineType type = LineTypeRow;

    friend bool operator==(const WinLine&, const WinLine&) = default;
};

// The first line, in kBoardLines order, whose three cells hold the same mark; nullopt when no
// line is complete. With two lines complete at once the earlier one is reported.
std::optional<WinLine> GetGameState(const Map& map);

// True when no cell of the map is empty.
bool CheckGameFinished(const Map& map);

}  // namespace games::tictactoe
