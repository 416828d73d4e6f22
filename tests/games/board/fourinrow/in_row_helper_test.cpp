// The line scan, the open windows and the computer's choice of column, on maps written as
// pictures; the computer's draws are scripted.
#include "games/board/fourinrow/in_row_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/board/fourinrow/map_text.h"
#include "tests/games/scripted_random_draw.h"

namespace games::fourinrow {
namespace {

using Cells = std::vector<InRowCell>;

// One step of a line as a column and a row change. Row 0 is the bottom row, so a positive dr
// climbs the board.
struct Direction {
    int dc;
    int dr;
};
// Up, right, up-right and down-right. The opposite directions would only visit the same windows
// again from their other end.
constexpr Direction kDirections[] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};

// The scan answers with the two end cells of a four, or with an empty list when the side has none.
TEST(InRowHelper, LineScanReportsTheFirstFourFromItsFirstCell) {
    struct Case {
        const char* name;
        std::array<std::string_view, kRows> map;
        int side;
        Cells expected;
    };
    // In the pictures the last string is row 0, so the "down-right" case starts at the R in the
    // third string, cell (0,3), and ends at (3,0).
    const Case cases[] = {
        {"vertical from its bottom", {".......", ".......", "..R....", "..R....", "..R....", "..R...."}, InRotDotRed, {{2, 0}, {2, 3}}},
        {"horizontal from its left", {".......", ".......", ".......", ".......", ".......", "...BBBB"}, InRotDotBlue, {{3, 0}, {6, 0}}},
        {"up-right", {".......", ".......", "...R...", "..RB...", ".RBB...", "RBBR..."}, InRotDotRed, {{0, 0}, {3, 3}}},
        {"down-right", {".......", ".......", "R......", "BR.....", "BBR....", "BBRR..."}, InRotDotRed, {{0, 3}, {3, 0}}},
        {"five in a row: the four from its first cell", {".......", ".......", ".......", ".......", ".......", ".RRRRR."}, InRotDotRed, {{1, 0}, {4, 0}}},
        {"five in a column: the four from its bottom", {".......", "....B..", "....B..", "....B..", "....B..", "....B.."}, InRotDotBlue, {{4, 0}, {4, 3}}},
        {"a three is no line", {".......", ".......", ".......", ".......", ".......", "RRR.RRR"}, InRotDotRed, {}},
        {"the other side's four is not this side's", {".......", ".......", ".......", ".......", ".......", "BBBB..."}, InRotDotRed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InRowHelper::GetMapLinePoint(MapFromText(c.map), c.side), c.expected);
    }
}

// Puts a lone four in every place it fits, so a start cell or direction the scan leaves out shows
// up by its coordinates in the failure message.
TEST(InRowHelper, EachOfTheSixtyNineWindowsIsFoundAloneOnAnEmptyBoard) {
    int windows = 0;
    for (Direction d : kDirections) {
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                // The start is on the map and the step is straight, so checking the far end is
                // enough: going right from column 4 would end at column 7 and is skipped.
                const InRowCell end{c + 3 * d.dc, r + 3 * d.dr};
                if (!OnMap(end.column, end.row)) continue;
                ++windows;
                // A fresh map for each window keeps discs of an earlier one from forming a second
                // line.
                InRowMap map{};
                for (int k = 0; k < kLineLength; ++k) map[static_cast<std::size_t>(c + k * d.dc)][static_cast<std::size_t>(r + k * d.dr)] = InRotDotBlue;
                EXPECT_EQ(InRowHelper::GetMapLinePoint(map, InRotDotBlue), (Cells{{c, r}, end})) << c << "," << r << " step " << d.dc << "," << d.dr;
                EXPECT_EQ(InRowHelper::GetMapLinePoint(map, InRotDotRed), Cells{});
            }
        }
    }
    // 21 vertical, 24 horizontal and 12 for each diagonal; without this total a loop that skipped
    // windows would still pass.
    EXPECT_EQ(windows, 69);
}

TEST(InRowHelper, OpenWindowsFollowTheirAnchors) {
    InRowMap full{};
    for (auto& column : full) column.fill(InRotDotRed);
    // 21 vertical and 24 horizontal windows from one end each, 24 diagonals from both ends.
    EXPECT_EQ(InRowHelper::GetMapCanLinePoints(full, InRotDotRed).size(), 93u);
    // Each window holds a red disc here, which closes it to blue.
    EXPECT_TRUE(InRowHelper::GetMapCanLinePoints(full, InRotDotBlue).empty());

    // One disc in the corner: up, right and up-right, each holding the disc and three empty cells.
    InRowMap corner{};
    corner[0][0] = InRotDotBlue;
    const std::vector<InRowWindow> windows = InRowHelper::GetMapCanLinePoints(corner, InRotDotBlue);
    // The order matters to the checks below: up, right, up-right. Element 0 of a window is its
    // anchor and element 3 its far end.
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0][3], (InRowPoint{0, 3, InRotDotEmpty}));
    EXPECT_EQ(windows[1][3], (InRowPoint{3, 0, InRotDotEmpty}));
    EXPECT_EQ(windows[2][3], (InRowPoint{3, 3, InRotDotEmpty}));
    EXPECT_EQ(windows[0][0], (InRowPoint{0, 0, InRotDotBlue}));

    // A window holding the other side is not open.
    const InRowMap blocked = MapFromText({".......", ".......", ".......", ".......", ".......", "B..R..."});
    // The window to the right contains the red disc in column 3; up and up-right remain.
    EXPECT_EQ(InRowHelper::GetMapCanLinePoints(blocked, InRotDotBlue).size(), 2u);
}

TEST(InRowHelper, ThreesAndTwosCountOnlyListedWindows) {
    // Blue's three over columns 1-3 with column 4 red: its one open window (0-3) starts at an
    // empty cell, so it is not listed and dropping into column 1 makes no three.
    const InRowMap rightBlocked = MapFromText({".......", ".......", ".......", ".......", ".......", "..BBR.."});
    EXPECT_FALSE(InRowHelper::GetLinePossibly(rightBlocked, 1, InRotDotBlue, 3));
    // Open on the right, the same drop makes a three (window 1-4, listed from column 1).
    const InRowMap open = MapFromText({".......", ".......", ".......", ".......", ".......", "..BB..."});
    EXPECT_TRUE(InRowHelper::GetLinePossibly(open, 1, InRotDotBlue, 3));
    // Blue holds columns 2 and 3 of the bottom row, so a count of two is met from column 2 and a
    // count of three is not.
    EXPECT_TRUE(InRowHelper::CheckLineFullCount(open, 2, 0, InRotDotBlue, 2));
    EXPECT_FALSE(InRowHelper::CheckLineFullCount(open, 2, 0, InRotDotBlue, 3));
    // A full column takes no disc.
    const InRowMap column = MapFromText({"R......", "B......", "R......", "B......", "R......", "B......"});
    EXPECT_TRUE(InRowHelper::CheckLineFull(column, 0));
    EXPECT_EQ(InRowHelper::GetDropIndex(column, 0), -1);
    EXPECT_EQ(InRowHelper::GetDropIndex(column, 1), 0);
    // A column off the map gives the same -1 as a full one, so callers need one check for both.
    EXPECT_EQ(InRowHelper::GetDropIndex(column, 7), -1);
    // Even a count of one, which the dropped disc would meet alone, is refused when the disc has
    // nowhere to land.
    EXPECT_FALSE(InRowHelper::GetLinePossibly(column, 0, InRotDotBlue, 1));
    EXPECT_FALSE(InRowHelper::CheckMapFulled(column));
}

// The choice falls through in order: a winning column, a block, a three, a two, then any open
// column. The recorded draws are compared as well, because they show which step made the choice.
TEST(InRowHelper, ComputerWinsThenBlocksByDifficultyThenBuilds) {
    using hub::GameDifficulty;
    // Blue wins in column 3; red would win in column 0.
    const auto winAndThreat = MapFromText({".......", ".......", ".......", "R..B...", "R..B...", "R..B..."});
    // Red threatens column 0; blue makes a three in column 6 only.
    const auto threat = MapFromText({".......", ".......", ".......", "R......", "R.....B", "R.....B"});
    // Blue's one disc: every column but 0 makes a two.
    const auto twos = MapFromText({".......", ".......", ".......", ".......", ".......", "R..B..."});
    struct Case {
        const char* name;
        GameDifficulty difficulty;
        InRowMap map;
        // Answers for the chance draw that decides whether a threat is blocked; empty where no
        // such draw may happen.
        std::vector<float> values;
        // Positions in the candidate list, not columns: in "twos" the list is columns 1 to 6, so
        // index 2 picks column 3.
        std::vector<int> indices;
        int expected;
        std::vector<std::string> calls;
    };
    // The block limits are exclusive: 0.29 blocks at easy, 0.3 does not. A win, the hard level and
    // a board without a threat draw no Value, only the Range over the candidates.
    const Case cases[] = {
        {"easy wins", GameDifficulty::Easy, winAndThreat, {}, {0}, 3, {"Range(0,1)"}},
        {"medium wins", GameDifficulty::Medium, winAndThreat, {}, {0}, 3, {"Range(0,1)"}},
        {"hard wins", GameDifficulty::Hard, winAndThreat, {}, {0}, 3, {"Range(0,1)"}},
        {"easy blocks below 0.3", GameDifficulty::Easy, threat, {0.29f}, {0}, 0, {"Value", "Range(0,1)"}},
        {"easy at 0.3 builds its three", GameDifficulty::Easy, threat, {0.3f}, {0}, 6, {"Value", "Range(0,1)"}},
        {"no difficulty plays easy", GameDifficulty::None, threat, {0.3f}, {0}, 6, {"Value", "Range(0,1)"}},
        {"medium blocks below 0.6", GameDifficulty::Medium, threat, {0.59f}, {0}, 0, {"Value", "Range(0,1)"}},
        {"medium at 0.6 builds its three", GameDifficulty::Medium, threat, {0.6f}, {0}, 6, {"Value", "Range(0,1)"}},
        {"hard always blocks", GameDifficulty::Hard, threat, {}, {0}, 0, {"Range(0,1)"}},
        {"twos", GameDifficulty::Hard, twos, {}, {2}, 3, {"Range(0,6)"}},
        {"any column", GameDifficulty::Easy, InRowMap{}, {}, {5}, 5, {"Range(0,7)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so neither leftover answers nor recorded calls carry over.
        ScriptedRandomDraw random(c.values, c.indices);
        EXPECT_EQ(InRowHelper::GetBotStepIndex(c.difficulty, c.map, random), c.expected);
        EXPECT_EQ(random.Calls(), c.calls);
    }
    // With no column left the answer is -1 and nothing is drawn, which the empty script confirms.
    InRowMap full{};
    for (auto& column : full) column.fill(InRotDotBlue);
    ScriptedRandomDraw none({}, {});
    EXPECT_EQ(InRowHelper::GetBotStepIndex(GameDifficulty::Hard, full, none), -1);
    EXPECT_TRUE(none.Calls().empty());
}

}  // namespace
}  // namespace games::fourinrow
