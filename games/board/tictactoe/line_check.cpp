/*
 * Tests a map for a complete line and for a free cell. The tests are independent: a full board may
 * also hold a line.
 */
#include "games/board/tictactoe/line_check.h"

namespace games::tictactoe {

namespace {

int At(const Map& map, Cell cell) { return map[cell.x][cell.y]; }

}  // namespace

std::optional<WinLine> GetGameState(const Map& map) {
    for (const BoardLine& line : kBoardLines) {
        const int mark = At(map, line.cells[0]);
        // Without the test for an empty mark, three empty cells would count as a line.
        if (mark != TileStateNormal && At(map, line.cells[1]) == mark && At(map, line.cells[2]) == mark)
            return WinLine{mark, line.cells[1], line.type};
    }
    return std::nullopt;
}

bool CheckGameFinished(const Map& map) {
    for (const auto& column : map)
        for (int mark : column)
            if (mark == TileStateNormal) return false;
    return true;
}

}  // namespace games::tictactoe
