#pragma once
// Four-in-a-row maps written as a picture: six strings, the top row first, seven characters each
// from column 0 on the left: 'R' red, 'B' blue, '.' empty.

#include <array>
#include <string_view>

#include "games/board/fourinrow/in_row_map.h"

namespace games::fourinrow {

inline InRowMap MapFromText(const std::array<std::string_view, kRows>& rows) {
    InRowMap map{};
    for (int r = 0; r < kRows; ++r) {
        const std::string_view line = rows[static_cast<std::size_t>(kRows - 1 - r)];
        for (int c = 0; c < kColumns; ++c) {
            const char ch = line[static_cast<std::size_t>(c)];
            map[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] =
                ch == 'R' ? InRotDotRed : ch == 'B' ? InRotDotBlue : InRotDotEmpty;
        }
    }
    return map;
}

}  // namespace games::fourinrow
