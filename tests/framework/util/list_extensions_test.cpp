/*
 * Tests helpers for lists, arrays and maps: random ordering, slicing, text output, lookup and enum
 * parsing. Random results are checked by properties, such as being a permutation or staying within
 * a count range, and not by fixed sequences. The generators are shared state, so tests that need
 * repeatable results seed them first. The remaining tests compare exact results, including what
 * happens for missing keys and indexes out of range.
 */
#include "framework/util/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/platform_random.h"
#include "framework/util/process_random.h"

namespace {

namespace ext = fw::CustomExtensions;

// The one list feeds both the enum and its table, so members and their names cannot drift apart.
#define TEST_FRUIT(X) X(Apple, 0) X(Pear, 1)
enum class Fruit { TEST_FRUIT(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(Fruit, TEST_FRUIT, Plain)

std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(ListExtensions, ShuffleIsSeededAndCoversEveryOrder) {
    fw::ProcessRandom::Seed(7);
    std::vector<int> first = Iota(10);
    ext::Shuffle(first);
    fw::ProcessRandom::Seed(7);
    std::vector<int> again = Iota(10);
    // Shuffle works in place and returns the same vector, which lets calls be nested as below.
    EXPECT_EQ(&ext::Shuffle(again), &again);
    EXPECT_EQ(first, again);
    // Sorting back to 0..9 proves that no element was lost or doubled.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(10));

    // Two shuffles right after each other differ (one generator, not one per call), and all six
    // orders of three elements come out.
    std::vector<int> next = Iota(10);
    ext::Shuffle(next);
    EXPECT_NE(next, first);
    std::set<std::vector<int>> orders;
    // With fair shuffles, the chance of missing one of six orders in 200 tries is far below one in
    // a billion.
    for (int i = 0; i < 200; ++i) {
        std::vector<int> three = Iota(3);
        orders.insert(ext::Shuffle(three));
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(ListExtensions, SortRandomListAndArrayForms) {
    // This test seeds engine::random, whereas the shuffle test seeds fw::ProcessRandom.
    engine::random::Seed(11);
    int swappedLists = 0;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> list = {0, 1};
        ext::SortRandom(list);
        // The first element is 1 after a swap and 0 otherwise, so the sum counts the swaps.
        swappedLists += list[0];
        std::array<int, 2> array = {0, 1};
        ext::SortRandom(std::span<int>(array));
        EXPECT_EQ(array, (std::array<int, 2>{1, 0}));  // the array form always moves every element
    }
    // A fair swap gives about 100 of 200 with a standard deviation near 7, so the limits lie more
    // than five deviations away.
    EXPECT_GT(swappedLists, 60);
    EXPECT_LT(swappedLists, 140);

    std::array<int, 5> array = {0, 1, 2, 3, 4};
    ext::SortRandom(std::span<int>(array));
    // Values equal their starting indexes, so a match would mean an element that did not move.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(array[static_cast<size_t>(i)], i);
    }
}

TEST(ListExtensions, GetRandomChildsCutsAShuffledCopy) {
    const std::vector<int> list = Iota(6);
    const std::vector<int> three = ext::GetRandomChilds(list, 3);
    EXPECT_EQ(three.size(), 3u);
    // Three distinct values show that no element is picked twice.
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    // A count above the size is capped at the whole list, and a negative one gives an empty
    // result.
    std::vector<int> all = ext::GetRandomChilds(list, 10);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, list);
    EXPECT_TRUE(ext::GetRandomChilds(list, -1).empty());
    const std::array<int, 4> array = {1, 2, 3, 4};
    EXPECT_EQ(ext::GetRandomChilds(std::span<const int>(array), 2).size(), 2u);
    // The source list keeps its order because the shuffle works on a copy.
    EXPECT_EQ(list, Iota(6));
}

TEST(ListExtensions, SlicesSubArraysAndSwaps) {
    const auto slices = ext::SliceList(Iota(5), 2);
    // The last slice takes what is left: 5 = 2 + 2 + 1.
    EXPECT_EQ(slices, (std::vector<std::vector<int>>{{0, 1}, {2, 3}, {4}}));
    EXPECT_TRUE(ext::SliceList(Iota(5), 0).empty());
    EXPECT_TRUE(ext::SliceList(std::vector<int>{}, 3).empty());

    const std::vector<int> data = Iota(6);
    // The arguments are start and length: 2 and 3 give indexes 2 to 4, while 4 + 3 = 7 passes the
    // size 6 and throws.
    EXPECT_EQ(ext::SubArray(std::span<const int>(data), 2, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_THROW(ext::SubArray(std::span<const int>(data), 4, 3), std::out_of_range);

    std::vector<int> list = {1, 2, 3};
    ext::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_THROW(ext::Swap(list, 0, 3), std::out_of_range);
}

TEST(ListExtensions, Texts) {
    // The separator follows each element, the last one included; AppendUrlStr below puts it only
    // between pairs.
    EXPECT_EQ(ext::ToStr(std::vector<int>{1, 2}), "List ToString:1,2,");
    EXPECT_EQ(ext::ToStr(std::vector<std::string>{"a", "b"}, "|"), "List ToString:a|b|");
    EXPECT_EQ(ext::ToStr(std::array<double, 2>{0.5, 1}), "List ToString:0.5,1,");
    const std::map<std::string, int> dic = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(ext::ToStr(dic), "a:1,b:2,");
    EXPECT_EQ(ext::AppendUrlStr(std::map<std::string, std::string>{{"id", "7"}, {"q", "a b&c"}}), "id=7&q=a b&c");
    EXPECT_EQ(ext::AppendUrlStr(std::map<std::string, bool>{{"on", true}}), "on=True");
}

TEST(ListExtensions, Dictionaries) {
    std::map<std::string, int> dict = {{"a", 1}, {"b", 2}, {"c", 1}};
    // Both "a" and "c" hold 1, and the later key wins.
    EXPECT_EQ(ext::GetKey(dict, 1), "c");
    EXPECT_EQ(ext::GetKey(dict, 9), "");
    EXPECT_EQ(ext::GetValue(dict, "b"), 2);
    EXPECT_EQ(ext::TryGetValue(dict, "z"), 0);
    // True means that a present key was overwritten, false that a new one was added.
    EXPECT_TRUE(ext::AddAndCover(dict, "a", 5));
    EXPECT_FALSE(ext::AddAndCover(dict, "d", 6));
    EXPECT_EQ(dict.at("a"), 5);
    // The sort is by key, not by value: "a" comes last although its 5 is larger than the values of
    // "b" and "c".
    const auto down = ext::SortDictionary(dict, true);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down.front().first, "d");
    EXPECT_EQ(down.back().first, "a");
}

TEST(ListExtensions, GetStringEnum) {
    EXPECT_EQ(ext::GetStringEnum<Fruit>("Pear"), Fruit::Pear);
    // Names must match exactly, including case.
    EXPECT_THROW(ext::GetStringEnum<Fruit>("pear"), std::invalid_argument);
}

}  // namespace
