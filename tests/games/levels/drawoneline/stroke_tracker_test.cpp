// Draw-in-one-line strokes driven by scripted finger paths on small figures: where a press starts,
// when an edge completes, the lock onto the edge in progress, closed edges, the stuck end, the win
// test and a second finger; every shipped shape won by one stroke.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/levels/drawoneline/one_line_data.h"
#include "tests/games/levels/drawoneline/figure_helpers.h"

namespace games::drawoneline {
namespace {

using testing::At;
using testing::Drag;
using testing::MustBuild;
using Step = StrokeTracker::Step;

std::int32_t Key(float x, float y) { return PosNode::GetHashKey(At(x, y)); }

bool Completed(const StrokeTracker& t, std::int32_t id) {
    return std::find(t.completed().begin(), t.completed().end(), id) != t.completed().end();
}

// An L: A(10,10) - B(210,10) - C(210,210).
constexpr const char* kEll = "M10,10L210,10L210,210";
// A-B with the end D(190,20) of another edge near B: the finger nears B only with D near too.
constexpr const char* kCorner = "M10,10L210,10M190,20L190,200";

TEST(DrawOneLineStrokeTest, PressStartsAtTheJunctionNearestTheNearestFigurePoint) {
    StrokeTracker t(MustBuild(kEll));
    EXPECT_TRUE(t.DrawLineStart(At(5000, 80)));  // nearest point (210,80) on B-C, nearest junction B
    EXPECT_EQ(t.stroke(), std::vector<std::int32_t>{Key(210, 10)});
    EXPECT_TRUE(t.DrawLineStart(At(60, -300)));  // nearest point (60,10) on A-B
    EXPECT_EQ(t.stroke(), std::vector<std::int32_t>{Key(10, 10)});
    StrokeTracker empty;
    EXPECT_FALSE(empty.DrawLineStart(At(0, 0)));
    EXPECT_TRUE(empty.stroke().empty());
}

TEST(DrawOneLineStrokeTest, EdgeCompletesWithinTheSnapRadiusOfItsFarJunction) {
    struct Case {
        const char* path;
        float fingerX;  // the finger runs along y = 10 from A(10,10) to here
        bool completes;
    };
    const Case cases[] = {
        {kEll, 183, false},                          // 27 from B
        {kEll, 185, true},                           // 25 from B: one junction near, radius 26
        {kCorner, 204, false},  // B and D near: radius 4, B 6 away
        {kCorner, 206.5f, true},
    };
    for (const Case& c : cases) {
        StrokeTracker t(MustBuild(c.path));
        ASSERT_TRUE(t.DrawLineStart(At(10, 10)));
        Drag(t, At(10, 10), At(c.fingerX, 10));
        EXPECT_EQ(Completed(t, 0), c.completes) << c.path << " at " << c.fingerX;
        EXPECT_EQ(t.stroke().back() == Key(210, 10), c.completes);
        // The partial run ends on the edge point nearest the finger.
        if (!c.completes) {
            EXPECT_NEAR(t.Node(t.stroke().back())->pos.x, c.fingerX, 3.5f);
        }
    }
}

TEST(DrawOneLineStrokeTest, FingerShootingPastCompletesWhenTheTipCameWithinTwentyOfTheEnd) {
    struct Case {
        float tipX;
        bool completes;
    };
    // The dense corner keeps the snap radius at 4, so the tip can stop short of B unfinished.
    for (const Case c : {Case{200, true}, Case{180, false}}) {
        StrokeTracker t(MustBuild(kCorner));
        ASSERT_TRUE(t.DrawLineStart(At(10, 10)));
        Drag(t, At(10, 10), At(c.tipX, 10));
        ASSERT_FALSE(Completed(t, 0));
        t.DrawLineEnd(At(250, 300));  // far from every point of A's edges
        EXPECT_EQ(Completed(t, 0), c.completes) << c.tipX;
    }
}

TEST(DrawOneLineStrokeTest, StrokeSwitchesEdgesOnlyNearItsJunction) {
    // Two edges leave A(10,10) at a narrow angle: to B(210,10) and to C(210,60).
    struct Case {
        float alongAB;
        bool staysOnAB;
    };
    for (const Case c : {Case{100, true}, Case{30, false}}) {
        StrokeTracker t(MustBuild("M10,10L210,10M10,10L210,60"));
        ASSERT_TRUE(t.DrawLineStart(At(10, 10)));
        Drag(t, At(10, 10), At(c.alongAB, 10));
        const float x = c.alongAB + 40;
        t.DrawLineEnd(At(x, 10 + 50 * (x - 10) / 200));  // on A-C
        const auto& ab = t.figure().groups[0].posKey;
        EXPECT_EQ(std::find(ab.begin(), ab.end(), t.stroke().back()) != ab.end(), c.staysOnAB) << c.alongAB;
    }
}

TEST(DrawOneLineStrokeTest, ClosedEdgeCompletesOnlyAfterHalfItsPoints) {
    const Figure figure = MustBuild("M100,200C0,50 200,50 100,200M100,200L100,380");
    {
        StrokeTracker t{Figure(figure)};
        ASSERT_TRUE(t.DrawLineStart(At(100, 200)));
        std::vector<Point> loop;
        for (std::int32_t k : t.figure().groups[0].posKey) loop.push_back(t.Node(k)->pos);
        Drag(t, At(100, 200), loop[3]);
        t.DrawLineEnd(loop.back());  // straight back towards the junction after 4 points
        EXPECT_FALSE(Completed(t, 0));
        Point from = loop.back();
        for (Point p : loop) {  // around the whole loop instead
            from = p;
            t.DrawLineEnd(p);
        }
        Drag(t, from, At(100, 200));
        EXPECT_TRUE(Completed(t, 0));
    }
}

TEST(DrawOneLineStrokeTest, UsedUpJunctionEndsTheStrokeAndTheWinNeedsEveryEdge) {
    StrokeTracker whole(MustBuild(kEll));
    ASSERT_TRUE(whole.DrawLineStart(At(10, 10)));
    EXPECT_EQ(Drag(whole, At(10, 10), At(210, 10)), Step::Moved);
    EXPECT_EQ(Drag(whole, At(210, 10), At(210, 210)), Step::Stuck);
    EXPECT_TRUE(whole.IsWin());

    StrokeTracker half(MustBuild(kEll));
    ASSERT_TRUE(half.DrawLineStart(At(210, 10)));
    EXPECT_EQ(Drag(half, At(210, 10), At(210, 210)), Step::Stuck);  // C has no other edge
    EXPECT_FALSE(half.IsWin());

    // Part-way along the last edge, short of its end-most point, loses.
    StrokeTracker shy(MustBuild(kEll));
    ASSERT_TRUE(shy.DrawLineStart(At(10, 10)));
    Drag(shy, At(10, 10), At(210, 10));
    EXPECT_EQ(Drag(shy, At(210, 10), At(210, 150)), Step::Moved);
    EXPECT_FALSE(shy.IsWin());
}

TEST(DrawOneLineStrokeTest, SecondPressRestartsWithCompletedEdgesKept) {
    StrokeTracker t(MustBuild(kEll));
    ASSERT_TRUE(t.DrawLineStart(At(10, 10)));
    Drag(t, At(10, 10), At(210, 10));
    ASSERT_TRUE(Completed(t, 0));
    ASSERT_TRUE(t.DrawLineStart(At(210, 205)));  // a second finger at C
    EXPECT_EQ(t.stroke(), std::vector<std::int32_t>{Key(210, 210)});
    Drag(t, At(210, 210), At(210, 10));
    ASSERT_TRUE(Completed(t, 1));
    const std::vector<std::int32_t> before = t.stroke();
    EXPECT_EQ(Drag(t, At(210, 10), At(10, 10)), Step::Unchanged);  // A-B is used up
    EXPECT_EQ(t.stroke(), before);
    EXPECT_FALSE(t.IsWin());  // A's point is not on this stroke
    t.Clear();
    EXPECT_TRUE(t.stroke().empty());
    EXPECT_TRUE(t.completed().empty());
}

TEST(DrawOneLineStrokeTest, EveryShippedShapeIsWonByOneStroke) {
    for (const auto& [id, row] : OneLineDataMgr::Instance().configs()) {
        StrokeTracker t(MustBuild(row.pathData));
        EXPECT_EQ(testing::Play(t, testing::EulerFingerPath(t.figure())), Step::Stuck) << "row " << id;
        EXPECT_TRUE(t.IsWin()) << "row " << id;
        EXPECT_EQ(t.completed().size(), t.figure().groups.size()) << "row " << id;
    }
}

}  // namespace
}  // namespace games::drawoneline
