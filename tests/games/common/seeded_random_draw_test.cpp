/*
 * Checks that equal seeds repeat their draws and that Range and Value stay in bounds, with fixed
 * seeds so the frequency check gives the same answer on each run.
 */
#include "games/common/seeded_random_draw.h"

#include <gtest/gtest.h>

#include <array>

namespace games {
namespace {

TEST(SeededRandomDraw, EqualSeedsRepeatAndRangesKeepTheirBoundsAndReachBothEnds) {
    SeededRandomDraw a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Two seeds may agree on single draws, so one difference in the hundred is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);

    std::array<int, 9> seen{};
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(3, 12);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 12);
        ++seen[static_cast<std::size_t>(v - 3)];
    }
    for (int n : seen) EXPECT_GT(n, 150);  // about 222 each
    EXPECT_EQ(a.Range(5, 5), 5);
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int.
    const int wide = a.Range(-2147483647 - 1, 2147483647);  // a span wider than an int
    EXPECT_LT(wide, 2147483647);
    for (int i = 0; i < 1000; ++i) {
        const float f = a.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
}

}  // namespace
}  // namespace games
