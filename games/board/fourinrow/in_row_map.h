#pragma once
// The four-in-a-row map: 7 columns of 6 rows, indexed [column][row], row 0 at the bottom where a
// disc comes to rest first. A cell holds 0 (empty), InRotDotRed or InRotDotBlue.

#include <array>
#include <vector>

namespace games::fourinrow {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 6;
inline constexpr int kLineLength = 4;

// Cell values (the names are the board's own).
inline constexpr int InRotDotEmpty = 0;
inline constexpr int InRotDotRed = 1;
inline constexpr int InRotDotBlue = 2;

using InRowMap = std::array<std::array<int, kRows>, kColumns>;

struct InRowCell {
    int column = -1;
    int row = -1;
    bool operator==(const InRowCell&) const = default;
};

// One cell of a window as it stood when the window was listed.
struct InRowPoint {
    int column = 0;
    int row = 0;
    int value = 0;
    bool operator==(const InRowPoint&) const = default;
};

// Four cells in a straight line.
using InRowWindow = std::array<InRowPoint, kLineLength>;

inline constexpr bool OnMap(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }

inline constexpr int OtherSide(int side) { return side == InRotDotRed ? InRotDotBlue : InRotDotRed; }

}  // namespace games::fourinrow
