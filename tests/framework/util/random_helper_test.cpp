/*
 * Tests a linear congruential generator that keeps one shared state and maps each step to a range.
 * Seeding with a known state makes sequences exact, so the tests can pin drawn values and count
 * steps. Integer ranges exclude their upper bound, while float ranges can reach it. Calls that
 * take their own seed work beside the shared state and leave it alone.
 */
#include "framework/util/random_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace {

using fw::RandomHelper;

TEST(RandomHelper, StepsFromKnownStates) {
    EXPECT_EQ(RandomHelper::CalSeed(0), 2531011);
    // 1 * 214013 + 2531011 = 2745024.
    EXPECT_EQ(RandomHelper::CalSeed(1), 2745024);
    RandomHelper::Seed(0);
    // Called only for its step, since this range can give nothing but 0.
    RandomHelper::Range(0, 1);
    EXPECT_EQ(RandomHelper::State(), 2531011);
}

TEST(RandomHelper, IntegerRangeSequenceFromStateZero) {
    RandomHelper::Seed(0);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(RandomHelper::Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{58, 5, 53, 94, 25}));
}

TEST(RandomHelper, EmptyRangesReturnMinAndStillStep) {
    RandomHelper::Seed(0);
    EXPECT_EQ(RandomHelper::Range(5, 5), 5);
    // A maximum below the minimum is treated like an empty range and gives the minimum.
    EXPECT_EQ(RandomHelper::Range(7, 3), 7);
    EXPECT_EQ(RandomHelper::Range(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(RandomHelper::Range(std::int64_t{9}, std::int64_t{2}), 9);
    // Four steps were taken: the fifth draw of the sequence from state 0 follows.
    EXPECT_EQ(RandomHelper::Range(0, 100), 25);
}

TEST(RandomHelper, SmallRangesStayInsideTheirBounds) {
    RandomHelper::Seed(12345);
    // Shows that the upper value is really drawn; a generator stuck at 0 would pass the bounds
    // checks.
    bool sawOne = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomHelper::Range(0, 1), 0);
        const int v = RandomHelper::Range(0, 2);
        ASSERT_TRUE(v == 0 || v == 1);
        sawOne = sawOne || v == 1;
        const int w = RandomHelper::Range(-3, 3);
        ASSERT_TRUE(w >= -3 && w < 3);
    }
    EXPECT_TRUE(sawOne);
}

TEST(RandomHelper, WideRangesWrapWithoutLeavingTheirBounds) {
    RandomHelper::Seed(99);
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (int i = 0; i < 50; ++i) {
        // The span is 2^32 - 1, which does not fit in an int.
        const int v = RandomHelper::Range(kMin, kMax);
        EXPECT_TRUE(v >= kMin && v < kMax);
        const std::int64_t big = RandomHelper::Range(std::int64_t{0}, std::int64_t{1} << 40);
        // The span is 2^40, yet results stay below 2^31: one draw does not cover so wide a range.
        EXPECT_TRUE(big >= 0 && big < (std::int64_t{1} << 31));
    }
}

TEST(RandomHelper, FloatRangeReachesMaxWhenTheUpperBitsAreAllOnes) {
    // A seed whose next state has its upper 16 bits set: state = s * 214013 + 2531011.
    const auto target = 0xFFFF0000u;
    // 214013 is odd, so it has an inverse modulo 2^32.
    std::uint32_t inverse = 1;
    // Newton's iteration doubles the number of correct low bits. The start value 1 is right modulo
    // 4 because 214013 % 4 is 1, so the rounds give 4, 8, 16 and 32 bits, and the fifth changes
    // nothing.
    for (int i = 0; i < 5; ++i) inverse *= 2 - 214013u * inverse;
    // Solves the step backwards for the seed; unsigned arithmetic gives the needed wrap modulo
    // 2^32.
    const auto seed = static_cast<int>((target - 2531011u) * inverse);
    EXPECT_EQ(static_cast<std::uint32_t>(RandomHelper::CalSeed(seed)), target);
    EXPECT_EQ(RandomHelper::Range(2.0f, 5.0f, seed), 5.0f);
    // A state whose upper bits are zero gives min.
    const auto zeroSeed = static_cast<int>((0x0000FFFFu - 2531011u) * inverse);
    EXPECT_EQ(RandomHelper::Range(2.0f, 5.0f, zeroSeed), 2.0f);
    // A NaN minimum comes back as NaN, while a NaN maximum gives the minimum.
    EXPECT_TRUE(std::isnan(RandomHelper::Range(std::numeric_limits<float>::quiet_NaN(), 5.0f)));
    EXPECT_EQ(RandomHelper::Range(1.0f, std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(RandomHelper, SeededRangeRepeatsAndLeavesTheSharedStateAlone) {
    RandomHelper::Seed(0);
    EXPECT_EQ(RandomHelper::Range(0, 10, 1234), 7);
    EXPECT_EQ(RandomHelper::Range(0, 10, 1234), 7);
    RandomHelper::Range(0.0f, 1.0f, 1234);
    EXPECT_EQ(RandomHelper::State(), 0);
    // 58 is the first draw from state 0, so the seeded calls took no shared step.
    EXPECT_EQ(RandomHelper::Range(0, 100), 58);
}

// Draws from two threads at once: each draw is one atomic read and one atomic write.
TEST(RandomHelperThreaded, DrawsFromTwoThreadsStayInRange) {
    RandomHelper::Seed(7);
    // A plain bool is enough: only the other thread writes it, and it is read after join.
    bool outOfRange = false;
    std::thread other([&] {
        for (int i = 0; i < 10000; ++i) {
            const int v = RandomHelper::Range(35, 41);
            if (v < 35 || v >= 41) outOfRange = true;
        }
    });
    for (int i = 0; i < 10000; ++i) {
        const float f = RandomHelper::Range(0.0f, 1.0f);
        EXPECT_TRUE(f >= 0.0f && f <= 1.0f);
    }
    other.join();
    EXPECT_FALSE(outOfRange);
}

}  // namespace
