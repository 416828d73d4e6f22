#pragma once
// Boards drawn as text for the rules tests: one string per row, the top row (highest y) first,
// one character per column from x = 0. 'K' 'Q' 'R' 'B' 'N' 'P' are white pieces, lower case black;
// '.' is an empty playable cell and '#' a cell that is not playable. Pieces are added row 0 first,
// x from 0 within a row.

#include "games/chess/rules/chess_board.h"
#include "games/chess/rules/move_grid.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace games::chess::test {

inline ChessBoard BoardFromRows(std::initializer_list<std::string_view> rows,
                                ChessGameType type = ChessGameType::Match) {
    const std::vector<std::string_view> lines(rows);
    const int sizeY = static_cast<int>(lines.size());
    const int sizeX = static_cast<int>(lines.front().size());
    ChessBoard board(sizeX, sizeY, type);
    constexpr std::string_view kLetters = "kpnbrq";  // ChessType order
    for (int y = 0; y < sizeY; ++y) {
        const std::string_view line = lines[static_cast<std::size_t>(sizeY - 1 - y)];
        for (int x = 0; x < sizeX; ++x) {
            const char c = line[static_cast<std::size_t>(x)];
            if (c == '#') continue;
            board.SetPlayable(x, y);
            if (c == '.') continue;
            const bool white = c >= 'A' && c <= 'Z';
            const std::size_t kind = kLetters.find(white ? static_cast<char>(c - 'A' + 'a') : c);
            EXPECT_NE(kind, std::string_view::npos) << "unknown piece '" << c << "'";
            board.AddPiece(static_cast<ChessType>(kind), white, x, y);
        }
    }
    return board;
}

// The piece on (x, y), which the test expects to be there.
inline PieceId PieceAt(const ChessBoard& board, int x, int y) {
    const PieceId id = board.At(x, y);
    EXPECT_NE(id, kNoPiece) << "no piece on (" << x << ", " << y << ")";
    return id;
}

// The grid drawn like the board: 'x' for a target, '.' otherwise, top row first.
inline std::vector<std::string> GridRows(const MoveGrid& grid, int sizeX, int sizeY) {
    std::vector<std::string> rows;
    for (int y = sizeY - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < sizeX; ++x) row += grid.Get(x, y) ? 'x' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace games::chess::test
