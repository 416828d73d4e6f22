// Reading level files: the split of words and rows, the first entry of a level number winning,
// files that are no array of levels, and the grid shapes the game refuses.
#include "games/words/wordsearch/search_level_table.h"

#include <gtest/gtest.h>

namespace games::wordsearch {
namespace {

using Strings = std::vector<std::string>;

TEST(SearchLevelData, SplitsKeepEveryPiece) {
    SearchLevelDataConfig level;
    level.word = "CAT,DOG,";
    level.answers = "CATX,,DOGY";
    EXPECT_EQ(level.GetWords(), (Strings{"CAT", "DOG", ""}));
    EXPECT_EQ(level.GetAnswers(), (Strings{"CATX", "", "DOGY"}));
    EXPECT_EQ(SplitKeepingEmpty("", ','), (Strings{""}));
    EXPECT_EQ(SplitKeepingEmpty(",", ','), (Strings{"", ""}));
}

TEST(SearchLevelData, TheFirstEntryOfALevelNumberWins) {
    const auto levels = ParseSearchLevels(R"([
        {"level": 1, "title": "Pets", "word": "CAT,DOG", "answers": "CATX,DOGY,ABCD"},
        {"level": 3, "title": "First three", "word": "A", "answers": "AB,CD"},
        {"level": 3, "title": "Second three", "word": "B", "answers": "AB,CD"},
        {"level": 2, "title": "Ñandú", "word": "ÑU", "answers": "ÑU,XY"}
    ])");
    ASSERT_TRUE(levels.Ok()) << levels.Error();
    ASSERT_EQ(levels->size(), 4u);
    SearchLevelTable table;
    EXPECT_EQ(table.Add(levels.Value()), 1);
    EXPECT_EQ(table.Size(), 3u);
    ASSERT_NE(table.Find(3), nullptr);
    EXPECT_EQ(table.Find(3)->title, "First three");
    EXPECT_EQ(table.Find(2)->word, "ÑU");
    EXPECT_EQ(table.Find(4), nullptr);
    // A second fill after a clear reads afresh.
    table.Clear();
    EXPECT_EQ(table.Find(1), nullptr);
}

TEST(SearchLevelData, TextsThatAreNoArrayOfLevelsFailNamingTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"", "no JSON"},
        {"[{\"level\": 1,", "no JSON"},
        {R"({"level": 1})", "no JSON array"},
        {R"([{"level": 1}, 7])", "entry 2 is no level"},
        {R"([{"level": "one"}])", "entry 1 is no level"},
    };
    for (const Case& c : cases) {
        const auto levels = ParseSearchLevels(c.text);
        ASSERT_FALSE(levels.Ok()) << c.text;
        EXPECT_NE(levels.Error().find(c.fault), std::string::npos) << c.text << ": " << levels.Error();
    }
    EXPECT_TRUE(ParseSearchLevels("[]").Ok());
}

TEST(SearchLevelData, GridsOfOneColumnOrRaggedRowsAreRefused) {
    struct Case {
        const char* answers;
        bool playable;
    };
    const Case cases[] = {
        {"AB,CD", true},
        {"ÑÇ,ÃÕ", true},   // one unit per precomposed letter
        {"A,B,C", false},  // one column
        {"", false},       // no cell
        {"ABC,AB", false},
        {"AB,ABC", false},
        {"AB,", false},    // a trailing comma makes an empty row
        {"N\u0303A,AB", false},  // a letter and its combining mark are two cells
    };
    for (const Case& c : cases) {
        SearchLevelDataConfig level;
        level.answers = c.answers;
        EXPECT_EQ(GridShapeError(level).empty(), c.playable) << c.answers << ": " << GridShapeError(level);
    }
}

}  // namespace
}  // namespace games::wordsearch
