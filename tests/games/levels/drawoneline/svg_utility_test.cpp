// Draw-in-one-line figures from path strings: the position key, sampling, edges, degenerate edges,
// junction linking, the graph, and malformed strings.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "games/levels/drawoneline/one_line_data.h"
#include "tests/games/levels/drawoneline/figure_helpers.h"

namespace games::drawoneline {
namespace {

using testing::At;
using testing::Degree;
using testing::MustBuild;

const std::string& Row(std::int32_t id) { return OneLineDataMgr::Instance().configs().At(id).pathData; }

TEST(DrawOneLineFigureTest, PositionKeyUsesTheFloatBitsWithWrapAroundAndOneZero) {
    EXPECT_EQ(PosNode::GetHashKey({1.0f, 2.0f}), -192928991);
    EXPECT_EQ(PosNode::GetHashKey({-3.5f, 0.0f}), 1218454305);
    EXPECT_EQ(PosNode::GetHashKey({-3.5f, -0.0f}), 1218454305);
    EXPECT_EQ(PosNode::GetHashKey({0.0f, -0.0f}), PosNode::GetHashKey({-0.0f, 0.0f}));
    EXPECT_EQ(PosNode(At(5, 6)).GetHashKey(), PosNode::GetHashKey(At(5, 6)));
}

TEST(DrawOneLineFigureTest, SamplingStartsAndEndsOnItsPointsExactly) {
    const auto line = SvgUtility::GetInterpolationPoints(engine::Vector3(1.1f, 2.2f), engine::Vector3(9.7f, -3.3f), 30);
    ASSERT_EQ(line.size(), 30u);
    EXPECT_EQ(line.front(), Point(1.1f, 2.2f));
    EXPECT_FLOAT_EQ(line.back().x, 9.7f);  // s + (e - s) * 1 need not be e bit for bit
    EXPECT_FLOAT_EQ(line.back().y, -3.3f);
    const auto curve = SvgUtility::CalculateBezierCurve(Point(0, 0), Point(0, 10), Point(10, 10), Point(10, 0), 20);
    ASSERT_EQ(curve.size(), 21u);
    EXPECT_EQ(curve.front(), Point(0, 0));
    EXPECT_EQ(curve.back(), Point(10, 0));
    EXPECT_FLOAT_EQ(curve[10].x, 5.0f);
    EXPECT_FLOAT_EQ(curve[10].y, 7.5f);
}

TEST(DrawOneLineFigureTest, SplittingCutsBeforeLettersAndTrims) {
    EXPECT_EQ(SvgUtility::SplitPathData("M1,2 L 3,4ZM5 6"),
              (std::vector<std::string>{"M1,2", "L 3,4", "Z", "M5 6"}));
}

TEST(DrawOneLineFigureTest, LongRowDropsItsTinyStepAndLinksTwelveJunctions) {
    const Figure f = MustBuild(Row(164));
    EXPECT_EQ(f.groups.size(), 15u);
    EXPECT_EQ(f.keyPos.size(), 12u);
    // The 0.04-unit "V108.98" was edge 1; the others keep their ids.
    EXPECT_TRUE(std::none_of(f.groups.begin(), f.groups.end(), [](const NodeGroup& g) { return g.id == 1; }));
    EXPECT_EQ(f.groups.back().id, 15);
    int odd = 0;
    for (std::int32_t key : f.keyPos) odd += f.allPos.At(key)->connectNodesKey.size() % 2 == 1 ? 1 : 0;
    EXPECT_EQ(odd, 2);
    EXPECT_EQ(Degree(f, At(107, 205.98f)), 3);
    EXPECT_EQ(Degree(f, At(205, 205.98f)), 3);
}

TEST(DrawOneLineFigureTest, EndsWrittenApartShareJunctions) {
    const Figure f = MustBuild(Row(8));
    EXPECT_EQ(f.groups.size(), 8u);
    EXPECT_EQ(f.keyPos.size(), 6u);
    // "M303,188.8" and "M302.86,188.9" meet at the first edge's end that reaches the corner.
    EXPECT_EQ(Degree(f, At(8.05f, 71.12f)), 4);
    EXPECT_EQ(Degree(f, At(303, 188.8f)), 2);
}

TEST(DrawOneLineFigureTest, FirstEdgeHoldsItsMovePointTwiceButOnceAmongItsOwnPoints) {
    std::vector<NodeGroup> groups = SvgUtility::ParsePathData("M10,10L110,10L110,110");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].nodes.size(), 31u);
    EXPECT_EQ(groups[0].nodes[0], groups[0].nodes[1]);
    EXPECT_EQ(groups[0].nodesOnly.size(), 30u);
    // The second edge starts on the first one's end, bit for bit, so it shares its junction.
    EXPECT_EQ(groups[1].nodes.front(), groups[0].nodes.back());
    EXPECT_EQ(groups[1].nodesOnly.size(), 29u);
    EXPECT_EQ(groups[0].endPosKey, groups[1].firstPosKey);
}

TEST(DrawOneLineFigureTest, DegenerateEdgesAndCloseCommandsAddNothing) {
    struct Case {
        const char* path;
        std::size_t edges;
        std::size_t junctions;
    };
    const Case cases[] = {
        {"M10,10L110,10L110,110", 2, 3},
        {"M10,10L110,10L110,110Z", 2, 3},                  // Z adds nothing
        {"M10,10L110,10ZL110,110", 2, 3},                  // ... nor ends the run
        {"M50,50M10,10L110,10L110,110", 2, 3},             // M then M: a one-point edge, dropped
        {"M10,10L110,10V13L110,110", 2, 3},                // a 3-unit step, dropped
        {"M10,10L110,10L110,110M110,110L17.9,17.9", 3, 3},  // 7.9 apart on each axis: merged
        {"M10,10L110,10L110,110M110,110L18,10", 3, 4},      // 8 apart on one axis: a junction of its own
    };
    for (const Case& c : cases) {
        const Figure f = MustBuild(c.path);
        EXPECT_EQ(f.groups.size(), c.edges) << c.path;
        EXPECT_EQ(f.keyPos.size(), c.junctions) << c.path;
    }
}

TEST(DrawOneLineFigureTest, ClosedCurveSharesOneJunctionBetweenItsEnds) {
    engine::LogCapture log;
    const Figure f = MustBuild("M100,200C0,50 200,50 100,200M100,200L100,380");
    ASSERT_EQ(f.groups.size(), 2u);
    const NodeGroup& loop = f.groups[0];
    EXPECT_TRUE(loop.IsClosed());
    EXPECT_EQ(f.keyPos.size(), 2u);
    const std::vector<std::int32_t>& around = loop.firstPosKey->connectNodesKey;
    ASSERT_EQ(around.size(), 3u);  // the loop's two end-most points and the stem's first
    EXPECT_EQ(around[0], loop.posKey.front());
    EXPECT_EQ(around[1], loop.posKey.back());
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const engine::LogLine& l) { return l.text.find("首尾相同") != std::string::npos; }));
}

TEST(DrawOneLineFigureTest, ThreeEdgesAtOnePointShareTheFirstEdgesEnd) {
    const Figure f = MustBuild("M10,10L100,100M104,96L200,10M97,103L100,200");
    ASSERT_EQ(f.groups.size(), 3u);
    EXPECT_EQ(f.groups[1].firstPosKey, f.groups[0].endPosKey);
    EXPECT_EQ(f.groups[2].firstPosKey, f.groups[0].endPosKey);
    EXPECT_EQ(f.groups[0].endPosKey->pos, f.groups[0].nodes.back());
    // The other edges' own end points stay as interior points a short hop away.
    EXPECT_EQ(f.allPos.At(f.groups[1].posKey.front())->pos, At(104, 96));
    EXPECT_EQ(Degree(f, At(100, 100)), 3);
}

TEST(DrawOneLineFigureTest, MalformedPathsGiveNoFigureAndOneErrorNamingTheRow) {
    const char* cases[] = {
        "M10,10L110",                        // short of numbers
        "M10",                               // M short of numbers
        "C1,2 3,4 5,6M10,10L110,10",         // a curve before any point
        "M10,10L110,10X4",                   // an unknown letter
        "M10,10l110,10",                     // relative commands are not read
        "M10,10L1.1.0,10",                   // a number that does not read
        "M10,10L110,10M10,10L110,10",        // the copy of an edge has no point of its own
        "",                                  // no edge at all
    };
    for (const char* path : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(SvgUtility::BuildFigure(path, 42).has_value()) << path;
        const auto lines = log.Lines();
        const auto errors = std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Error && l.text.find("row 42") != std::string::npos;
        });
        EXPECT_EQ(errors, 1) << path;
    }
}

}  // namespace
}  // namespace games::drawoneline
