/*
 * Runs GetGameState and CheckGameFinished over tables of hand-drawn 3 by 3 maps. MapFromText turns
 * each three-string picture into a Map; the first function's result is then compared with a
 * WinLine (mark, middle cell, line type) or with nullopt, the second's with a full flag. Neither
 * function needs a game, so the tables can hold maps that alternating play would not reach.
 */
#include "games/board/tictactoe/line_check.h"

#include "tests/games/board/tictactoe/map_text.h"

#include <gtest/gtest.h>

namespace games::tictactoe {
namespace {

TEST(TicTacToeLineCheck, EachLineReportsItsMiddleCellAndType) {
    struct Case {
        std::array<std::string_view, 3> map;
        WinLine line;
    };
    // Strings run along x and characters along y, so "O.." three times fills (0,0), (1,0) and
    // (2,0): a column whose middle is (1,0).
    const Case cases[] = {
        {{"XXX", "...", "..."}, {TileStateRed, {0, 1}, LineTypeRow}},
        {{"...", "OOO", "..."}, {TileStateBlue, {1, 1}, LineTypeRow}},
        {{"...", "...", "XXX"}, {TileStateRed, {2, 1}, LineTypeRow}},
        {{"O..", "O..", "O.."}, {TileStateBlue, {1, 0}, LineTypeColumn}},
        {{".X.", ".X.", ".X."}, {TileStateRed, {1, 1}, LineTypeColumn}},
        {{"..O", "..O", "..O"}, {TileStateBlue, {1, 2}, LineTypeColumn}},
        {{"X..", ".X.", "..X"}, {TileStateRed, {1, 1}, LineTypeLeftDiagonal}},
        {{"..O", ".O.", "O.."}, {TileStateBlue, {1, 1}, LineTypeRightDiagonal}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetGameState(MapFromText(c.map)), c.line)
            << c.map[0] << "|" << c.map[1] << "|" << c.map[2];
    }
}

TEST(TicTacToeLineCheck, TwoLinesAtOnceReportTheFirstInOrder) {
    struct Case {
        std::array<std::string_view, 3> map;
        WinLine line;
    };
    // The order is rows by rising x, columns by rising y, left diagonal, right diagonal. In the
    // last map columns 0 and 2 are both complete and red is reported for its lower column, not for
    // its colour: the map before it reports blue.
    const Case cases[] = {
        {{"XXX", "X..", "X.."}, {TileStateRed, {0, 1}, LineTypeRow}},           // row before column
        {{"OOO", ".O.", "O.O"}, {TileStateBlue, {0, 1}, LineTypeRow}},          // row before diagonals
        {{"X.X", "XXX", "X.X"}, {TileStateRed, {1, 1}, LineTypeRow}},           // row 1 before column 0
        {{"O.O", ".OO", "O.O"}, {TileStateBlue, {1, 2}, LineTypeColumn}},       // column before diagonals
        {{"X.X", ".X.", "X.X"}, {TileStateRed, {1, 1}, LineTypeLeftDiagonal}},  // left before right
        {{"...", "OOO", "XXX"}, {TileStateBlue, {1, 1}, LineTypeRow}},          // earlier row, other mark
        {{"X.O", "X.O", "X.O"}, {TileStateRed, {1, 0}, LineTypeColumn}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetGameState(MapFromText(c.map)), c.line)
            << c.map[0] << "|" << c.map[1] << "|" << c.map[2];
    }
}

TEST(TicTacToeLineCheck, NoLineAndFullBoard) {
    struct Case {
        std::array<std::string_view, 3> map;
        bool full;
    };
    const Case cases[] = {
        {{"...", "...", "..."}, false},
        {{"XXO", "O.X", "XOO"}, false},  // one empty cell
        {{"XXO", "OOX", "XOX"}, true},   // a draw
        {{"XX.", "OO.", "X.O"}, false},  // two of a line are not a line
    };
    for (const Case& c : cases) {
        const Map map = MapFromText(c.map);
        EXPECT_EQ(GetGameState(map), std::nullopt) << c.map[0] << "|" << c.map[1] << "|" << c.map[2];
        // Full depends on empty cells alone, so it has to be judged together with the line result.
        EXPECT_EQ(CheckGameFinished(map), c.full) << c.map[0] << "|" << c.map[1] << "|" << c.map[2];
    }
}

}  // namespace
}  // namespace games::tictactoe
