/*
 * Checks a hash map that iterates in the order keys were added. Most tests add entries, change the
 * map, then compare the walk from begin to end with an expected key list, while At and Find check
 * lookup separately. Both views matter because a removal has to keep the order and the lookup in
 * step. The failure paths are covered too: a refused Add, an absent key and an emptied map.
 */
#include "framework/util/insertion_ordered_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using fw::InsertionOrderedMap;

// Reads the keys through the map's own iterators, so a removed entry that is still visited shows
// up as an extra key.
template <class K, class V>
std::vector<K> Keys(const InsertionOrderedMap<K, V>& map) {
    std::vector<K> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(InsertionOrderedMap, IteratesInInsertionOrderNotKeyOrder) {
    InsertionOrderedMap<std::string, int> map;
    // Count() is evaluated before Add runs, so each value is the key's position: "zebra" gets 2.
    for (const char* word : {"pear", "apple", "zebra", "mango", "kiwi"}) map.Add(word, static_cast<int>(map.Count()));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"pear", "apple", "zebra", "mango", "kiwi"}));
    EXPECT_EQ(map.Front().first, "pear");
    EXPECT_EQ(map.Back().first, "kiwi");
    EXPECT_EQ(map.At("zebra"), 2);
    // Text-like keys are found without building a string.
    EXPECT_TRUE(map.ContainsKey(std::string_view("mango")));
    EXPECT_FALSE(map.ContainsKey("MANGO"));
}

TEST(InsertionOrderedMap, AddOnAPresentKeyThrowsNamingItAndKeepsTheMap) {
    InsertionOrderedMap<std::string, int> map;
    map.Add("hello", 1);
    // The exception is caught by hand because its message must be checked as well as its type.
    try {
        map.Add("hello", 2);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("hello"), std::string::npos) << e.what();
    }
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(map.At("hello"), 1);

    // TryAdd reports a present key with false instead of throwing, and the stored value stays 1.
    EXPECT_FALSE(map.TryAdd("hello", 3));
    EXPECT_EQ(map.At("hello"), 1);
    EXPECT_TRUE(map.TryAdd("world", 4));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"hello", "world"}));

    InsertionOrderedMap<int, int> numbers;
    numbers.Add(261, 0);
    EXPECT_THROW(
        {
            try {
                numbers.Add(261, 1);
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("261"), std::string::npos) << e.what();
                // Rethrown so that the outer EXPECT_THROW still sees the exception after the
                // message check.
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(numbers.At(5), std::out_of_range);
}

TEST(InsertionOrderedMap, RemoveKeepsTheOrderOfTheRestAndReAddGoesLast) {
    InsertionOrderedMap<int, std::string> map;
    // The removals below take the first, a middle and the last entry, so Front and Back have to
    // move inwards.
    for (int i = 0; i < 6; ++i) map.Add(i, std::to_string(i));
    EXPECT_TRUE(map.Remove(0));
    EXPECT_TRUE(map.Remove(3));
    EXPECT_FALSE(map.Remove(3));
    EXPECT_TRUE(map.Remove(5));
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(map.Front().first, 1);
    EXPECT_EQ(map.Back().first, 4);
    // Key 0 was first originally, but its old place is not kept: it now follows 4.
    map.Add(0, "again");
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 2, 4, 0}));
    EXPECT_EQ(map.Count(), 4u);

    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_EQ(map.Find(1), nullptr);
    map.Add(7, "seven");
    EXPECT_EQ(Keys(map), (std::vector<int>{7}));
}

// Many removals squeeze the holes out and shift probe runs back; every survivor must stay
// reachable and in order. Keys 0, 64, 128... share their low bits, so their probes collide.
TEST(InsertionOrderedMap, ManyRemovalsKeepEverySurvivorFindableInOrder) {
    InsertionOrderedMap<int, int> map;
    std::vector<int> added;
    for (int i = 0; i < 2000; ++i) {
        // Even positions give multiples of 128 and odd positions give odd numbers, so no key
        // repeats and Add does not throw.
        const int key = (i % 2 == 0) ? i * 64 : i;
        map.Add(key, i);
        added.push_back(key);
    }
    std::vector<int> expected;
    for (std::size_t i = 0; i < added.size(); ++i) {
        // Two of every three keys go, which leaves 667 of 2000.
        if (i % 3 != 0) {
            ASSERT_TRUE(map.Remove(added[i]));
        } else {
            expected.push_back(added[i]);
        }
    }
    EXPECT_EQ(Keys(map), expected);
    for (std::size_t i = 0; i < added.size(); ++i) {
        const int* value = map.Find(added[i]);
        if (i % 3 == 0) {
            ASSERT_NE(value, nullptr) << added[i];
            // The value is the insertion position, so a key that leads to another key's entry is
            // noticed.
            EXPECT_EQ(*value, static_cast<int>(i));
        } else {
            EXPECT_EQ(value, nullptr) << added[i];
        }
    }
}

TEST(InsertionOrderedMap, HoldsMoveOnlyValuesAndSharedRecords) {
    // std::unique_ptr cannot be copied, so this compiles only while the map moves its values.
    InsertionOrderedMap<std::string, std::unique_ptr<int>> owned;
    owned.Add("a", std::make_unique<int>(1));
    owned.Add("b", std::make_unique<int>(2));
    EXPECT_TRUE(owned.Remove("a"));
    EXPECT_EQ(*owned.At("b"), 2);

    auto record = std::make_shared<int>(9);
    InsertionOrderedMap<std::string, std::shared_ptr<int>> shared;
    shared.Add("w", record);
    // The map holds the same record, not a clone of it.
    EXPECT_EQ(shared.At("w").get(), record.get());
}

}  // namespace
