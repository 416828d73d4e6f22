// The word dictionary: every chunk merged in order, exact lookups.
#include "games/words/dictionary/all_word_data_config.h"

#include <gtest/gtest.h>

namespace games::dictionary {
namespace {

TEST(AllWordDataConfig, MergesEveryChunkInOrderAndLooksUpExactly) {
    AllWordDataConfig dictionary;
    const data::ChunkTable& merged = dictionary.data();
    // The total fits 38 chunks of 1000 entries and a last one of 384: 38 * 1000 + 384 = 38384.
    EXPECT_EQ(merged.Count(), 38384u);
    EXPECT_EQ(merged.Front().first, "the");
    EXPECT_EQ(merged.Back().first, "avnet");
    EXPECT_EQ(&dictionary.data(), &merged);  // read twice, built once

    EXPECT_TRUE(dictionary.Check("hello"));
    EXPECT_FALSE(dictionary.Check("HELLO"));
    EXPECT_EQ(dictionary.Get("hello")->wordId, "hello");
    EXPECT_EQ(dictionary.Get("zzzzz"), nullptr);
    // Starts non-null, so the failed lookup below has to clear it; a record left untouched would
    // fail the null check.
    AllWordDataConfig::Record record = dictionary.Get("hello");
    EXPECT_FALSE(dictionary.CheckAndGet("HELLO", record));
    EXPECT_EQ(record, nullptr);
    EXPECT_TRUE(dictionary.CheckAndGet("fedex", record));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->wordId, "fedex");
}

TEST(AllWordDataConfig, EveryChunkListIsNew) {
    const std::vector<data::ChunkTable> first = AllWordDataConfig::GetCheckList();
    const std::vector<data::ChunkTable> second = AllWordDataConfig::GetCheckList();
    // Fatal on a mismatch, since back() and [0] below are undefined on an empty list.
    ASSERT_EQ(first.size(), 39u);
    EXPECT_EQ(first.back().Count(), 384u);
    // Compares record addresses, not contents; both lists are still alive, so a freed address
    // cannot be reused and match by chance.
    EXPECT_NE(first[0].Front().second.get(), second[0].Front().second.get());
}

}  // namespace
}  // namespace games::dictionary
