// The dictionary's five-letter list as the chunks build it, and the whole merged order: every
// property of the word data, the word order, and the word-guess answers it must accept.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/dictionary/chunks/all_word_data_chunks.h"
#include "tests/data/dictionary/five_letter_properties.h"

namespace data::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Built on first use and shared by the tests of this file; const, so a test that wants to damage
// the words has to copy them.
const ChunkWords& Shipped() {
    static const ChunkWords chunks = ShippedChunks();
    return chunks;
}

// Adds the tables in chunk order, which is what puts "the" at the front and "avnet" at the back.
ChunkTable Merged() {
    ChunkTable merged;
    for (ChunkBuilder build : AllWordDataChunks()) {
        for (const auto& [key, record] : build()) merged.Add(key, record);
    }
    return merged;
}

TEST(FiveLetterWords, ShippedChunksMeetEveryProperty) {
    ASSERT_EQ(Shipped().size(), 39u);
    EXPECT_THAT(FiveLetterFailures(Shipped()), IsEmpty());
}

// Damages one thing at a time and looks for the failure that names it. One change may break
// several properties (the capital also upsets the word order), so the expected text only has to
// appear among the failures.
TEST(FiveLetterWords, BrokenCopiesFailNamingTheProperty) {
    struct Case {
        const char* name;
        std::function<void(ChunkWords&)> damage;
        const char* failure;
    };
    // The swap turns the pair at 500 and 501 round, so the order fails at 24:500. The short chunk
    // stops the checks at the sizes. The rotation brings entry 371 of chunk 27 to 360: the number
    // of y keys stays 90, but the last one is no longer at 371.
    const Case cases[] = {
        {"a swapped pair", [](ChunkWords& c) { std::swap(c[24][500], c[24][501]); }, "chunk 24: word order: 24:500"},
        {"a repeated key", [](ChunkWords& c) { c[31][10] = c[21][400]; }, "distinct keys"},
        {"999 keys in chunk 25", [](ChunkWords& c) { c[25].pop_back(); }, "chunk 25: entry count: 999"},
        {"a capital", [](ChunkWords& c) { c[33][100][0] = 'R'; }, "chunk 33: a to z: 33:100"},
        {"a y key moved on", [](ChunkWords& c) { std::rotate(c[27].begin() + 360, c[27].begin() + 371, c[27].begin() + 380); },
         "chunk 27: y keys"},
    };
    for (const Case& test : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        ChunkWords broken = Shipped();
        test.damage(broken);
        EXPECT_THAT(FiveLetterFailures(broken), Contains(HasSubstr(test.failure))) << test.name;
    }
}

TEST(FiveLetterWords, OrderReadsYAsIThenPlainCode) {
    const std::pair<std::string_view, std::string_view> ascending[] = {
        {"balch", "baldy"}, {"baldy", "baldr"}, {"bandi", "bandy"}, {"bandy", "bando"}, {"cindy", "cyndi"},
        {"emeus", "emyde"}, {"haydn", "hayed"}, {"meeks", "meers"}, {"kwela", "l/cpl"}, {"l/cpl", "laang"},
        {"rrhea", "rs232"}, {"rs232", "rsfsr"}, {"skied", "skyed"}, {"snapy", "snapp"}, {"xxiii", "zabra"},
    };
    for (const auto& [a, b] : ascending) {
        EXPECT_TRUE(WordOrderLess(a, b)) << a << " " << b;
        // The reverse must be false as well, or a comparison that returned true for every pair
        // would pass.
        EXPECT_FALSE(WordOrderLess(b, a)) << b << " " << a;
    }
    EXPECT_FALSE(WordOrderLess("meers", "meers"));
}

TEST(FiveLetterWords, MergedOrderHoldsEveryKeyOnceAndExactly) {
    const ChunkTable merged = Merged();
    EXPECT_EQ(merged.Count(), 38384u);
    EXPECT_EQ(merged.Front().first, "the");
    EXPECT_EQ(merged.Back().first, "avnet");
    for (std::string_view word : {"fedex", "andor", "imap3", "lm/ft", "zwick", "gucci", "meers"}) {
        const auto* record = merged.Find(word);
        // Ends the test on a missing key, before the record is dereferenced.
        ASSERT_NE(record, nullptr) << word;
        EXPECT_EQ((*record)->wordId, word);
    }
    // Lookup is by exact case, so a spelling with a capital must not find the lower-case key.
    for (std::string_view word : {"Fedex", "FEDEX", "Meers", "meerS", "Zwick"}) EXPECT_EQ(merged.Find(word), nullptr) << word;
}

TEST(FiveLetterWords, EveryAnswerIsAKey) {
    const ChunkTable merged = Merged();
    const std::filesystem::path folder = std::filesystem::path(TOVEX_SOURCE_FOLDER) / "res/wordguess";
    for (const char* name : {"wordGuessLevelConfig.txt", "wordGuessLevelConfig_ES.txt", "wordGuessLevelConfig_PT.txt"}) {
        std::ifstream in(folder / name);
        ASSERT_TRUE(in) << name;
        std::string line;
        int answers = 0;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            // Answers are lowered first because the lookup is exact. The unsigned char parameter
            // matters: std::tolower is undefined for negative values other than EOF.
            std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
            EXPECT_TRUE(merged.ContainsKey(line)) << name << ": " << line;
            ++answers;
        }
        // Guards against a file that opens but holds few or no answers, for which the loop would
        // pass without checking much.
        EXPECT_GT(answers, 400) << name;
    }
}

}  // namespace
}  // namespace data::test
