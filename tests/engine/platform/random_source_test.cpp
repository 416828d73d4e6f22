/*
 * Pins down what callers may rely on in the seeded generator and in the shared functions of the
 * random namespace: equal seeds repeat a sequence, integer ranges leave out the second bound, and
 * float ranges stay within both. The range tests draw thousands of values from fixed seeds, so
 * their checks on the spread come out the same on each run. The namespace functions share one
 * state, so the last test seeds it again before it compares.
 */
#include "engine/platform/platform_random.h"
#include "engine/platform/random_source.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomSource, SameSeedSameSequence) {
    RandomSource a(42), b(42), c(43);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 8; ++i) {
        sa.push_back(a.NextUInt());
        sb.push_back(b.NextUInt());
        sc.push_back(c.NextUInt());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Seed 0 still gives a working (non-zero) state.
    RandomSource zero(0);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 16; ++i) seen.insert(zero.NextUInt());
    // A generator stuck at zero or in a short cycle would give far fewer distinct values.
    EXPECT_GT(seen.size(), 10u);
}

TEST(RandomSource, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int min, max, low, high;  // every result must lie in [low, high], and each value there appears
    };
    const Case cases[] = {
        {0, 5, 0, 4},
        {-3, 2, -3, 1},
        {5, 2, 3, 5},  // reversed bounds: (max, min]
        {7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        RandomSource random(1);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.low) << c.min << "," << c.max;
            ASSERT_LE(v, c.high) << c.min << "," << c.max;
            seen.insert(v);
        }
        // The bounds alone would not show that each value occurs; the count does. For -3 and 2 the
        // results run from -3 to 1, so 1 - (-3) + 1 = 5 distinct values are expected.
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << c.min << "," << c.max;
    }
    // The widest span does not overflow.
    RandomSource random(3);
    // INT32_MAX - INT32_MIN is 2^32 - 1, which does not fit in a 32-bit int.
    for (int i = 0; i < 100; ++i) EXPECT_LT(random.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(RandomSource, FloatRangeStaysWithinBothBounds) {
    RandomSource random(9);
    // Both start at the far end, so the draws pull them towards the real extremes.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = random.Range(0.2f, 1.0f);
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float r = random.Range(1.0f, -1.0f);  // either order
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 1.0f);
    }
    EXPECT_LT(lowest, 0.21f);
    EXPECT_GT(highest, 0.99f);
}

TEST(PlatformRandom, SeedingRepeatsTheSequence) {
    random::Seed(5);
    // A braced list is evaluated from left to right, so the array holds the draws in the order
    // they were made.
    int first[4] = {random::Range(0, 100), random::Range(0, 100), random::Range(0, 100), random::Range(0, 100)};
    random::Seed(5);
    for (int expected : first) EXPECT_EQ(random::Range(0, 100), expected);
    float v = random::Value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
}

}  // namespace
}  // namespace engine
