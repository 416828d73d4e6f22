#pragma once
// Number maps written as a test reads them: the top row (row 3) first, as the board shows it.

#include <sstream>
#include <string>

#include "games/logic/game2048/number_map.h"

namespace games::game2048::test {

// {top, ..., bottom}: Rows({{0, 0, 0, 8}, ..., {2, 2, 4, 0}}) has 8 at row 3, column 3.
inline NumberMap Rows(const std::array<std::array<int, kSize>, kSize>& topFirst) {
    NumberMap map{};
    for (int i = 0; i < kSize; ++i) map[kSize - 1 - i] = topFirst[i];
    return map;
}

inline std::string Text(const NumberMap& map) {
    std::ostringstream out;
    for (int row = kSize - 1; row >= 0; --row) {
        for (int column = 0; column < kSize; ++column) out << (column ? " " : "") << map[row][column];
        out << "\n";
    }
    return out.str();
}

}  // namespace games::game2048::test
