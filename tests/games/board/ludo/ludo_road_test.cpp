/*
 * Checks the fixed geometry under the ludo board without building a panel: the shared loop of
 * track cells, the road each colour takes over it, the tiles and safe cells, and the helper's
 * maths for stacked pieces and hit tests. The road tests lean on each other: a few cells are
 * pinned by hand, the loop is checked for shape, and then both roads are compared with the loop
 * and with each other. The tests share no state, so they can run in any order.
 */
#include "games/board/ludo/ludo_road.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "games/board/ludo/ludo_helper.h"

namespace games::ludo {
namespace {

TEST(LudoRoad, RoadCellsOfBothColours) {
    struct Case {
        bool red;
        int index;
        Cell cell;
    };
    // The picks sit where a road turns or leaves the loop. Red goes from {0, 7} at 50 to {1, 7} at
    // 51, while blue passes through {0, 7} at 24, {0, 6} at 25 and red's start {1, 6} at 26.
    const Case cases[] = {
        {true, 0, {1, 6}},   {true, 10, {6, 0}},  {true, 11, {7, 0}},  {true, 13, {8, 1}},   {true, 50, {0, 7}},
        {true, 51, {1, 7}},  {true, 56, {6, 7}},  {false, 0, {13, 8}}, {false, 24, {0, 7}},  {false, 25, {0, 6}},
        {false, 26, {1, 6}}, {false, 50, {14, 7}}, {false, 51, {13, 7}}, {false, 56, {8, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoadCells(c.red)[static_cast<std::size_t>(c.index)], c.cell) << (c.red ? "red " : "blue ") << c.index;
    }
}

TEST(LudoRoad, SafeIndicesAreTheFourStartsOnBothRoads) {
    EXPECT_EQ(SafeRoadIndices(true), (std::vector<int>{0, 13, 26, 39}));
    EXPECT_EQ(SafeRoadIndices(false), (std::vector<int>{0, 13, 26, 39}));
    int safe = 0;
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) safe += IsSafeCell({r, c}) ? 1 : 0;
    }
    // Four and not eight, because both roads name the same cells: blue's 26 is red's 0, {1, 6}.
    EXPECT_EQ(safe, 4);
}

TEST(LudoRoad, LoopIsFiftyTwoDistinctCellsOfNeighbourSteps) {
    const auto& loop = LoopCells();
    const std::set<Cell> distinct(loop.begin(), loop.end());
    EXPECT_EQ(distinct.size(), 52u);
    std::set<Cell> diagonals;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        // The modulo pairs the last cell with the first, so the closing step is checked too.
        const Cell a = loop[i], b = loop[(i + 1) % loop.size()];
        const int dr = std::abs(a.row - b.row), dc = std::abs(a.column - b.column);
        EXPECT_TRUE(dr <= 1 && dc <= 1 && dr + dc >= 1) << i;
        EXPECT_TRUE(IsRoadTile(a.row, a.column)) << i;
        // Keeps the cell before the corner, so the set also fixes the direction of travel: {5, 6}
        // is listed for the step to {6, 5}, and a reversed loop would list {6, 5} instead.
        if (dr == 1 && dc == 1) diagonals.insert(a);
    }
    EXPECT_EQ(diagonals, (std::set<Cell>{{5, 6}, {8, 5}, {9, 8}, {6, 9}}));
}

// The published rule sets: a 52-cell track shared by all, 51 track cells and 6 home cells per
// colour, the last two in the centre; the colours share track cells but no home cell.
TEST(LudoRoad, RoadsFollowTheTrackAndSplitAtHome) {
    const auto& red = RoadCells(true);
    const auto& blue = RoadCells(false);
    const std::set<Cell> loop(LoopCells().begin(), LoopCells().end());
    for (int i = 0; i <= kLastLoopIndex; ++i) {
        EXPECT_TRUE(loop.count(red[static_cast<std::size_t>(i)])) << i;
        EXPECT_TRUE(loop.count(blue[static_cast<std::size_t>(i)])) << i;
    }
    // Blue starts half a lap on; the loop cell before each start is the one its colour never enters.
    for (int i = 0; i + 26 <= kLastLoopIndex; ++i) EXPECT_EQ(blue[static_cast<std::size_t>(i)], red[static_cast<std::size_t>(i + 26)]) << i;
    EXPECT_EQ(std::count(red.begin(), red.end(), Cell{0, 6}), 0);
    EXPECT_EQ(std::count(blue.begin(), blue.end(), Cell{14, 8}), 0);
    for (int i = kLastLoopIndex + 1; i < kRoadLength; ++i) {
        EXPECT_FALSE(loop.count(red[static_cast<std::size_t>(i)]));
        EXPECT_FALSE(loop.count(blue[static_cast<std::size_t>(i)]));
        // Compares every pair, not just equal indices, so the home cells may not overlap at any
        // offset.
        for (int j = kLastLoopIndex + 1; j < kRoadLength; ++j) EXPECT_NE(red[static_cast<std::size_t>(i)], blue[static_cast<std::size_t>(j)]);
    }
    EXPECT_FALSE(IsRoadTile(6, 7));  // the last cells sit in the hidden centre block
    EXPECT_FALSE(IsRoadTile(8, 7));
    EXPECT_TRUE(IsRoadTile(1, 7));
    EXPECT_FALSE(IsRoadTile(0, 0));
    // Both ends are included, in the order given, even when the column falls. Ends that differ in
    // both row and column, as below, give an empty list.
    EXPECT_EQ(BasePoints({0, 7}, {0, 6}), (std::vector<Cell>{{0, 7}, {0, 6}}));
    EXPECT_TRUE(BasePoints({7, 7}, {0, 6}).empty());
}

TEST(LudoHelper, StackScaleAndOffsetsByCount) {
    // Indexed by the piece count, 0 to 8; a larger kMaxStack needs more entries here, or the loop
    // reads past the end.
    const float scales[] = {1, 1, 0.54f, 0.54f, 0.54f, 0.36f, 0.36f, 0.36f, 0.36f};
    for (int n = 0; n <= kMaxStack; ++n) {
        EXPECT_FLOAT_EQ(LudoHelper::GetChessScale(n), scales[n]) << n;
        const std::vector<engine::Vector2> offsets = LudoHelper::GetChessOffsets(n);
        EXPECT_EQ(offsets.size(), static_cast<std::size_t>(n)) << n;
        const std::set<std::pair<float, float>> distinct = [&] {
            std::set<std::pair<float, float>> s;
            for (const auto& o : offsets) s.insert({o.x, o.y});
            return s;
        }();
        // No two pieces of a stack may share an offset, or one would hide the other.
        EXPECT_EQ(distinct.size(), offsets.size()) << n;
    }
    EXPECT_EQ(LudoHelper::GetChessOffsets(2)[0].x, -17);
    EXPECT_EQ(LudoHelper::GetChessOffsets(2)[1].y, -18);
    EXPECT_TRUE(LudoHelper::GetChessOffsets(9).empty());
}

TEST(LudoHelper, PointOnAPieceEdgeIsInside) {
    // A rectangle turned a quarter (corners in any order).
    const std::array<engine::Vector3, 4> corners{{{2, -1, 0}, {2, 3, 0}, {-1, 3, 0}, {-1, -1, 0}}};
    // A corner counts as inside, and the z of 5 is ignored although the corners lie at 0.
    EXPECT_TRUE(LudoHelper::PointInCorners(corners, {-1, -1, 5}));
    EXPECT_TRUE(LudoHelper::PointInCorners(corners, {2, 1, 0}));
    EXPECT_TRUE(LudoHelper::PointInCorners(corners, {0.5f, 3, 0}));
    // Just 0.001 past the edge at x = 2 is already outside.
    EXPECT_FALSE(LudoHelper::PointInCorners(corners, {2.001f, 1, 0}));
    EXPECT_FALSE(LudoHelper::PointInCorners(corners, {0, -1.001f, 0}));
}

}  // namespace
}  // namespace games::ludo
