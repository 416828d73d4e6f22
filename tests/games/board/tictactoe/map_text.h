#pragma once
// Maps written as three strings, one per x (string i is x = i, character j is y = j):
// 'X' red, 'O' blue, '.' empty.

#include "games/board/tictactoe/board_map.h"

#include <array>
#include <string_view>

namespace games::tictactoe {

inline Map MapFromText(const std::array<std::string_view, 3>& rows) {
    Map map{};
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            map[x][y] = rows[x][y] == 'X' ? TileStateRed : rows[x][y] == 'O' ? TileStateBlue : TileStateNormal;
    return map;
}

}  // namespace games::tictactoe
