/*
 * Pins the edge behaviour of small geometry and number helpers: curve sampling, angle sectors,
 * digit grouping, centre-based rectangles and integer vectors. The tests build their own inputs
 * and share no state, so their order does not matter. Expected values are worked out by hand,
 * except that the sampled cubic list is also held against the single-point function.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "framework/util/big_int_helper.h"
#include "framework/util/bezier_helper.h"
#include "framework/util/math_helper.h"
#include "framework/util/rect_2d.h"
#include "framework/util/vector_int.h"

namespace {

using engine::Vector3;
using fw::eMovingDir;

TEST(BezierHelper, CubicSamplesExcludeTheStartAndEndExactlyOnTheLastPoint) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 1};
    const auto points = fw::BezierHelper::Get3OrderPoints(4, p0, p1, p2, p3);
    ASSERT_EQ(points.size(), 4u);
    // Sample i lies at t = (i + 1) / 4, so p0 is not in the list and the last sample has t = 1.
    const std::array<float, 4> ts{0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 expected = fw::BezierHelper::Calculate3OrderPoint(ts[i], p0, p1, p2, p3);
        EXPECT_EQ(points[i], expected) << i;
    }
    EXPECT_EQ(points.back(), p3);
    // Midpoint of this symmetric curve: (p0 + 3 p1 + 3 p2 + p3) / 8.
    EXPECT_FLOAT_EQ(points[1].x, 2.0f);
    EXPECT_FLOAT_EQ(points[1].y, 1.5f);

    // This overload takes the sample count from the size of the array it fills, here 4.
    std::array<Vector3, 4> filled{};
    fw::BezierHelper::Get3OrderPoints(filled, p0, p1, p2, p3);
    EXPECT_TRUE(std::equal(filled.begin(), filled.end(), points.begin()));
}

TEST(BezierHelper, QuadraticSamples) {
    const Vector3 p0{0, 0, 0}, p1{1, 1, 0}, p2{2, 0, 0};
    const auto points = fw::BezierHelper::Get2OrderPoints(2, p0, p1, p2);
    ASSERT_EQ(points.size(), 2u);
    // At t = 0.5 the point is (p0 + 2 p1 + p2) / 4, so x = (0 + 2 + 2) / 4 = 1 and y = 2 / 4 =
    // 0.5.
    EXPECT_EQ(points[0], (Vector3{1, 0.5f, 0}));
    EXPECT_EQ(points[1], p2);
    EXPECT_TRUE(fw::BezierHelper::Get2OrderPoints(0, p0, p1, p2).empty());
}

TEST(MathHelper, AngleToMovingDirectionBoundaries) {
    struct Case {
        float angle;
        eMovingDir dir;
    };
    // The sectors are not symmetric: right reaches up to 30 but down to -45. The boundaries 30,
    // 90, 150, -45 and -90 belong to the sector nearer zero, and NaN ends in kLeft.
    const Case cases[] = {
        {30, eMovingDir::kRight},      {30.5f, eMovingDir::kUp_Right},   {-45, eMovingDir::kRight},
        {-45.5f, eMovingDir::kDown_Right}, {90, eMovingDir::kUp_Right},  {90.5f, eMovingDir::kUp_Left},
        {150, eMovingDir::kUp_Left},   {150.5f, eMovingDir::kLeft},      {180, eMovingDir::kLeft},
        {-90, eMovingDir::kDown_Right}, {-90.5f, eMovingDir::kDown_Left}, {-135, eMovingDir::kDown_Left},
        {-180, eMovingDir::kLeft},     {std::numeric_limits<float>::quiet_NaN(), eMovingDir::kLeft},
    };
    for (const Case& c : cases) EXPECT_EQ(fw::MathHelper::Angle2AnimDir(c.angle), c.dir) << c.angle;
}

TEST(MathHelper, AnglesOfVectors) {
    EXPECT_FLOAT_EQ(fw::MathHelper::AngleOfVector({0, 1, 5}), 90.0f);
    // The angle runs from the first point to the second: (0,0) - (1,1) = (-1,-1), which is -135
    // degrees.
    EXPECT_FLOAT_EQ(fw::MathHelper::AngleFrom2Position({1, 1, 0}, {0, 0, 0}), -135.0f);
}

TEST(BigIntHelper, GroupsCharactersFromTheRight) {
    EXPECT_EQ(fw::BigIntHelper::Convert2CurrencyFormat("1234567", 3), "1,234,567");
    EXPECT_EQ(fw::BigIntHelper::Convert2CurrencyFormat("1234", 1), "1,2,34");
    // The sign counts as a character, so the seven characters split into 1 + 3 + 3.
    EXPECT_EQ(fw::BigIntHelper::Convert2CurrencyFormat("-123456", 3), "-,123,456");
    EXPECT_EQ(fw::BigIntHelper::Convert2CurrencyFormat("123456", 0), "123456");
    EXPECT_EQ(fw::BigIntHelper::Convert2CurrencyFormat("", 3), "");
}

TEST(Rect2D, CentreBasedBoundsIncludeTheEdges) {
    fw::Rect2D r(0, 0, 2, 2);
    EXPECT_TRUE(r.IsInRect(1, 1));
    EXPECT_TRUE(r.IsInRect(-1, -1));
    EXPECT_FALSE(r.IsInRect(1.01f, 0));
    // A new width keeps the centre, so both edges move: 0 - 4/2 and 0 + 4/2.
    r.width(4);
    EXPECT_FLOAT_EQ(r.xMin(), -2);
    EXPECT_FLOAT_EQ(r.xMax(), 2);
    r.y(10);
    EXPECT_FLOAT_EQ(r.yMin(), 9);
    EXPECT_FLOAT_EQ(r.yMax(), 11);
}

TEST(VectorInt, IndexerArithmeticAndDivision) {
    fw::Vector2Int v(7, -7);
    // Index 2 is out of range for two components: reading gives 0 and SetAt changes nothing.
    EXPECT_EQ(v[2], 0);
    v.SetAt(2, 99);
    EXPECT_EQ(v, (fw::Vector2Int{7, -7}));
    // Division truncates toward zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ(v / 2, (fw::Vector2Int{3, -3}));
    EXPECT_EQ(v / 0, fw::Vector2Int::zero);
    EXPECT_EQ(fw::Vector3Int(1, 2, 3) / 0, fw::Vector3Int::zero);
    constexpr int kMax = std::numeric_limits<int>::max();
    // Overflow wraps in two's complement: the maximum plus 1 is the minimum, and twice the maximum
    // is -2.
    EXPECT_EQ((fw::Vector2Int{kMax, 1} + fw::Vector2Int{1, 1}).x, std::numeric_limits<int>::min());
    EXPECT_EQ((2 * fw::Vector3Int{1, -2, kMax}), (fw::Vector3Int{2, -4, -2}));
    EXPECT_EQ(-fw::Vector3Int(1, 2, 3), (fw::Vector3Int{-1, -2, -3}));
    fw::Vector3Int w(1, 2, 3);
    w.SetAt(2, 9);
    EXPECT_EQ(w[2], 9);
    EXPECT_EQ(w[3], 0);
}

}  // namespace
