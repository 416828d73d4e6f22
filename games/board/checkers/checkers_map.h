#pragma once
// The checkers board as a value: 8 x 8 cells indexed [x][y], x the row counted from the bottom
// edge (red's side) and y the column from the left. Pieces stand on the dark cells only, those
// with x + y even. Red men move towards row 7, blue men towards row 0; kings move both ways.

#include <array>
#include <optional>

namespace games::checkers {

inline constexpr int kBoardSize = 8;
inline constexpr int kPiecesPerSide = 12;

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// The answer of the helpers that find no cell.
inline constexpr Point kNoPoint{-1, -1};

struct Piece {
    bool red = true;  // the side: red (stored as "isWhite") or blue
    bool king = false;

    friend bool operator==(const Piece&, const Piece&) = default;
};

using Map = std::array<std::array<std::optional<Piece>, kBoardSize>, kBoardSize>;

inline bool IsOnBoard(Point p) { return p.x >= 0 && p.x < kBoardSize && p.y >= 0 && p.y < kBoardSize; }
inline bool IsDark(Point p) { return (p.x + p.y) % 2 == 0; }

// The piece on `p`; nothing for an empty cell or a point off the board.
inline std::optional<Piece> At(const Map& map, Point p) {
    return IsOnBoard(p) ? map[p.x][p.y] : std::nullopt;
}

}  // namespace games::checkers
