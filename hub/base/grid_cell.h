#pragma once
// An integer board cell: x is the row, y the column. (-1, -1) means "no cell".

namespace hub {

struct GridCell {
    int x = -1;
    int y = -1;
    constexpr bool operator==(const GridCell&) const = default;
    constexpr bool IsValid() const { return x >= 0 && y >= 0; }
};

inline constexpr GridCell kNoCell{-1, -1};

}  // namespace hub
