#pragma once
// Checkers maps written as text: eight rows, the top row (7) first, each from column 0: 'r' a red
// man, 'R' a red king, 'b' a blue man, 'B' a blue king, anything else empty.

#include <array>
#include <string_view>

#include "games/board/checkers/checkers_map.h"

namespace games::checkers::test {

inline Map MapOf(const std::array<std::string_view, kBoardSize>& rows) {
    Map map{};
    for (int r = 0; r < kBoardSize; ++r) {
        const int x = kBoardSize - 1 - r;
        for (int y = 0; y < kBoardSize && y < static_cast<int>(rows[r].size()); ++y) {
            switch (rows[r][y]) {
            case 'r': map[x][y] = Piece{true, false}; break;
            case 'R': map[x][y] = Piece{true, true}; break;
            case 'b': map[x][y] = Piece{false, false}; break;
            case 'B': map[x][y] = Piece{false, true}; break;
            default: break;
            }
        }
    }
    return map;
}

}  // namespace games::checkers::test
