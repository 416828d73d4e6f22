// The grid's geometry: cells fitted to the width, letter sizes, and the hit areas that turn
// points of the stroke layer into cells.
#include "games/words/wordsearch/grid_geometry.h"

#include <gtest/gtest.h>

namespace games::wordsearch {
namespace {

TEST(SearchGridGeometry, CellsAndSpacingFitTheWidth) {
    struct Case {
        float width;
        int columns;
        float cell, spacing, font;
    };
    const Case cases[] = {
        {950, 5, 120, 55, 110},
        {950, 6, 95, 50, 87.083336f},
        {950, 8, 58.75f, 50, 60},  // letters at the smallest size
        {475, 2, 60, 225, 60},
        {1000, 10, 42, 50, 60},
    };
    for (const Case& c : cases) {
        const CellMetrics m = GetCellWithAndSpacing(c.width, c.columns);
        EXPECT_FLOAT_EQ(m.cellSize, c.cell) << c.width << " / " << c.columns;
        EXPECT_FLOAT_EQ(m.spacing, c.spacing) << c.width << " / " << c.columns;
        EXPECT_FLOAT_EQ(LetterFontSize(m.cellSize), c.font) << c.width << " / " << c.columns;
        // Cells and gaps always span the width less the padding.
        EXPECT_NEAR(m.cellSize * c.columns + m.spacing * (c.columns - 1), c.width - kPadding, 1e-3f);
    }
}

TEST(SearchGridGeometry, EdgeCellsReachTheGridsEdges) {
    const EdgeType expected[3][3] = {{EdgeType::leftTop, EdgeType::Top, EdgeType::RightTop},
                                     {EdgeType::Left, EdgeType::Center, EdgeType::Right},
                                     {EdgeType::LeftBom, EdgeType::bom, EdgeType::RightBom}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(IsEdgeWord(r, c, 3, 3), expected[r][c]) << r << "," << c;
    EXPECT_EQ(IsEdgeWord(0, 1, 1, 3), EdgeType::Top);  // one row: the top row's rules
}

// A 3 x 3 grid 300 wide and 300 high, centres 50, 150, 250 from the top-left corner, spacing 20.
WordPosRanges ThreeByThree() {
    std::vector<std::vector<engine::Vector2>> centres;
    for (float y : {-50.0f, -150.0f, -250.0f}) centres.push_back({{50, y}, {150, y}, {250, y}});
    return BuildWordPosRanges(centres, 300, 300, 20);
}

TEST(SearchGridGeometry, HitAreasTakeSpacingEitherWayAndTheGridsEdges) {
    const WordPosRanges ranges = ThreeByThree();
    ASSERT_EQ(ranges.size(), 3u);
    auto expect = [](const WordPosRange& r, engine::Vector2 min, engine::Vector2 max) {
        EXPECT_EQ(r.minPos, min);
        EXPECT_EQ(r.maxPos, max);
    };
    expect(ranges[0][0], {0, -70}, {70, 0});
    expect(ranges[0][1], {130, -70}, {170, 0});
    expect(ranges[1][1], {130, -170}, {170, -130});
    expect(ranges[1][2], {230, -170}, {300, -130});
    expect(ranges[2][0], {0, -300}, {70, -230});
}

TEST(SearchGridGeometry, PointsFallIntoTheCellOfTheirRowAndColumn) {
    const WordPosRanges ranges = ThreeByThree();
    struct Case {
        engine::Vector2 point;
        std::optional<WordIndex> cell;
    };
    const Case cases[] = {
        {{150, -150}, WordIndex{1, 1}},
        {{150, -70}, WordIndex{0, 1}},    // on the boundary: spacing below the upper centres
        {{150, -70.5f}, WordIndex{1, 1}},
        {{170, -150}, WordIndex{1, 1}},   // spacing right of the left centres
        {{170.5f, -150}, WordIndex{1, 2}},
        {{100, -100}, WordIndex{1, 1}},   // between hit areas: the next row, the next column
        {{150, 400}, WordIndex{0, 1}},    // above the grid: the top row
        {{-80, -250}, WordIndex{2, 0}},   // left of the grid: the first column
        {{150, -300}, WordIndex{2, 1}},
        {{150, -300.5f}, std::nullopt},   // below the last row
        {{300.5f, -50}, std::nullopt},    // right of the last column
    };
    for (const Case& c : cases) {
        const std::optional<CellHit> hit = GetWordPosByLocalPos(ranges, c.point);
        ASSERT_EQ(hit.has_value(), c.cell.has_value()) << c.point.x << "," << c.point.y;
        if (!hit) continue;
        EXPECT_EQ(hit->index, *c.cell) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit->centre, ranges[static_cast<std::size_t>(c.cell->x)][static_cast<std::size_t>(c.cell->y)].centerPos);
    }
    EXPECT_FALSE(GetWordPosByLocalPos({}, {0, 0}));
}

TEST(SearchGridGeometry, TheBoardRectangleFollowsTheGridsShape) {
    EXPECT_FLOAT_EQ(BoardRectHeight(1000, 8, 10), 1217.5f);
    EXPECT_FLOAT_EQ(BoardRectHeight(950, 6, 6), 950);
}

}  // namespace
}  // namespace games::wordsearch
