// The dictionary's common words as the chunks build them: every property of the word data, and
// the tables that GetData returns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "data/dictionary/chunks/all_word_data_chunks.h"
#include "tests/data/dictionary/common_word_properties.h"

namespace data::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Built on the first call and shared by the tests that follow. It is const, so a test that wants
// to damage the words has to copy it.
const ChunkWords& Shipped() {
    static const ChunkWords chunks = ShippedCommonChunks();
    return chunks;
}

// Searches every chunk, the five-letter list included, and so covers more than the absent keys in
// CommonWordFailures, which looks at common words only. Each call builds tables until one holds
// the word.
bool AnyChunkHolds(std::string_view word) {
    for (ChunkBuilder build : AllWordDataChunks()) {
        if (build().ContainsKey(word)) return true;
    }
    return false;
}

TEST(CommonWords, ShippedChunksMeetEveryProperty) {
    ASSERT_EQ(Shipped().size(), 18u);
    EXPECT_THAT(CommonWordFailures(Shipped()), IsEmpty());
}

TEST(CommonWords, BrokenCopiesFailNamingTheProperty) {
    struct Case {
        const char* name;
        std::function<void(ChunkWords&)> damage;
        const char* failure;
    };
    // All cases but the last keep the chunk sizes. A changed size ends the check before the
    // properties by position and across chunks, so a repeated key, for instance, would go
    // unreported.
    const Case cases[] = {
        {"a repeated key", [](ChunkWords& c) { c[4][10] = c[2][10]; }, "common words: distinct keys"},
        {"another last key", [](ChunkWords& c) { c[5].back() = "premier"; }, "chunk 5: last key: premier"},
        {"189 five-letter keys in chunk 0",
         [](ChunkWords& c) {
             for (std::string& w : c[0]) {
                 // Turning one seven-letter key into a five-letter one raises the count from 188
                 // to 189 and leaves the chunk's size alone.
                 if (w.size() == 7) {
                     w = "qqqqq";
                     return;
                 }
             }
         },
         "chunk 0: five-letter keys: 189"},
        {"n't before not", [](ChunkWords& c) { std::swap(c[0][25], c[0][26]); }, "chunk 0: key at 25: n't"},
        {"a lost entry", [](ChunkWords& c) { c[9].pop_back(); }, "chunk 9: entry count: 999"},
    };
    for (const Case& test : cases) {
        // A fresh copy for each case, so that the damage of one doesn't carry over into the next.
        ChunkWords broken = Shipped();
        test.damage(broken);
        // Asks for one matching line among possibly several: swapping "not" and "n't" also fails
        // the key at 26.
        EXPECT_THAT(CommonWordFailures(broken), Contains(HasSubstr(test.failure))) << test.name;
    }
}

TEST(CommonWords, LookupsAreExact) {
    const ChunkTable first = AllWordDataConfig0().GetData();
    ASSERT_EQ(first.Count(), 1000u);
    EXPECT_EQ(first.Front().first, "the");
    EXPECT_EQ(first.Back().first, "southern");
    ASSERT_NE(first.Find("the"), nullptr);
    // Find gives a pointer to the stored record pointer, hence the two steps to reach the word.
    EXPECT_EQ((*first.Find("the"))->wordId, "the");
    EXPECT_EQ(first.Find("The"), nullptr);
    EXPECT_EQ(first.Find("THE"), nullptr);

    const ChunkTable sixth = AllWordDataConfig5().GetData();
    EXPECT_EQ(sixth.Front().first, "optional");
    EXPECT_EQ(sixth.Back().first, "premiere");

    const ChunkTable seventh = AllWordDataConfig6().GetData();
    EXPECT_TRUE(seventh.ContainsKey("desktop"));
    EXPECT_FALSE(seventh.ContainsKey("Desktop"));
    // A trailing space is enough to miss: the lookup doesn't trim its argument.
    EXPECT_FALSE(seventh.ContainsKey("desktop "));
}

TEST(CommonWords, MarkedKeysStandWithTheirMarksOnly) {
    const ChunkTable first = AllWordDataConfig0().GetData();
    const ChunkTable fourth = AllWordDataConfig3().GetData();
    const std::pair<const ChunkTable*, std::string_view> marked[] = {
        {&first, "n't"}, {&fourth, "and/or"}, {&fourth, "o'clock"}};
    for (const auto& [table, word] : marked) {
        const auto* record = table->Find(word);
        ASSERT_NE(record, nullptr) << word;
        EXPECT_EQ((*record)->wordId, word);
    }
    EXPECT_FALSE(AnyChunkHolds("nt"));
    EXPECT_FALSE(AnyChunkHolds("oclock"));
    // "andor" belongs to the five-letter list, not to the first six chunks.
    const auto chunks = AllWordDataChunks();
    // Asks the first six chunks one by one, because AnyChunkHolds would also search the
    // five-letter list, where "andor" is a key.
    for (std::size_t n = 0; n < 6; ++n) EXPECT_FALSE(chunks[n]().ContainsKey("andor")) << n;
}

TEST(CommonWords, CompoundsStandClosedUpAndVariantsApart) {
    EXPECT_TRUE(AllWordDataConfig3().GetData().ContainsKey("wellbeing"));
    EXPECT_TRUE(AllWordDataConfig2().GetData().ContainsKey("africanamerican"));
    // Neither the hyphenated nor the spaced form may be a key in any chunk; only the closed-up
    // form is.
    for (const char* written : {"well-being", "well being", "african-american", "african american"}) {
        EXPECT_FALSE(AnyChunkHolds(written)) << written;
    }
    // Both spellings of a word can be keys, each with its own record.
    ChunkTable merged;
    for (ChunkBuilder build : AllWordDataChunks()) {
        for (const auto& [key, record] : build()) merged.Add(key, record);
    }
    for (auto [one, other] : {std::pair{"fulfil", "fulfill"}, std::pair{"catalog", "catalogue"}}) {
        ASSERT_TRUE(merged.ContainsKey(one) && merged.ContainsKey(other)) << one;
        // Compares addresses, so two spellings that shared one record would fail even if its
        // contents looked right.
        EXPECT_NE(merged.At(one).get(), merged.At(other).get());
        EXPECT_EQ(merged.At(one)->wordId, one);
    }
}

TEST(CommonWords, EveryCallBuildsAnIndependentTable) {
    AllWordDataConfig3 chunk;
    ChunkTable one = chunk.GetData();
    const ChunkTable other = chunk.GetData();
    ASSERT_EQ(other.Count(), 1000u);
    // Two calls on the same chunk object must give separate records, not two handles to one.
    EXPECT_NE(one.Find("norm")->get(), other.Find("norm")->get());
    // Both views point at the chunk's one constant text.
    EXPECT_EQ(one.Front().first.data(), other.Front().first.data());
    // The record's word and the table's key are views of the same characters, so the addresses are
    // equal and not just the text.
    EXPECT_EQ(other.Front().second->wordId.data(), other.Front().first.data());
    // Emptying one table must leave the other with its full count and its last key.
    one.Clear();
    EXPECT_EQ(other.Count(), 1000u);
    EXPECT_EQ(other.Back().first, "wellbeing");
}

TEST(CommonWords, ChunksMergeInOrderWithoutARepeatedKey) {
    ChunkTable merged;
    std::size_t entries = 0;
    for (ChunkBuilder build : AllWordDataChunks()) {
        const ChunkTable chunk = build();
        for (const auto& [key, record] : chunk) {
            EXPECT_EQ(record->wordId, key);
            merged.Add(key, record);
        }
        entries += chunk.Count();
    }
    // The merged table keeps one entry per key, so equal totals mean that no key came from two
    // chunks.
    EXPECT_EQ(merged.Count(), entries);
    // 17 chunks of 1000 and the 632 common words of chunk 17 make 17632. It is a lower bound
    // because the five-letter list adds more entries after them.
    EXPECT_GE(entries, 17632u);
}

TEST(CommonWords, ARepeatedWordThrowsNamingIt) {
    // The two equal words don't stand side by side, so a check of neighbours alone wouldn't find
    // the repeat.
    const std::string_view words[] = {"fresh", "knife", "fresh"};
    try {
        MakeChunkTable(words);
        // Reached only when nothing was thrown; without it the test would pass in silence.
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("fresh"));
    }
}

}  // namespace
}  // namespace data::test
