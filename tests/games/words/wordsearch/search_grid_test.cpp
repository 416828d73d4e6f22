// The grid's rules: which cells may end a selection, the cells along one, and where a hint
// finds a word.
#include "games/words/wordsearch/search_grid.h"

#include <gtest/gtest.h>

#include "engine/core/utf16.h"

namespace games::wordsearch {

void PrintTo(WordIndex i, std::ostream* os) { *os << "(" << i.x << "," << i.y << ")"; }
void PrintTo(const WordRect& r, std::ostream* os) { *os << "(" << r.startX << "," << r.startY << ")-(" << r.endX << "," << r.endY << ")"; }

namespace {

std::string Text(WordIndex i) { return "(" + std::to_string(i.x) + "," + std::to_string(i.y) + ")"; }

TEST(SearchGridRules, OnlyTheEightLinesThroughTheStartEndASelection) {
    const WordIndex start{2, 2};
    struct Case {
        WordIndex cell;
        bool legal;
    };
    const Case cases[] = {
        {{2, 2}, false},                                 // the start itself
        {{2, 0}, true}, {{2, 4}, true},                  // its row
        {{0, 2}, true}, {{4, 2}, true},                  // its column
        {{0, 0}, true}, {{4, 4}, true}, {{0, 4}, true}, {{4, 0}, true},  // its diagonals
        {{3, 4}, false}, {{0, 3}, false}, {{4, 3}, false},  // knight's moves and other off-line cells
    };
    for (const Case& c : cases) EXPECT_EQ(IsLegalEnd(start, c.cell), c.legal) << Text(c.cell);
    EXPECT_TRUE(IsLegalEnd(std::nullopt, {1, 3}));
}

TEST(SearchGridRules, APathRunsFromTheStartToTheEnd) {
    using Path = std::vector<WordIndex>;
    EXPECT_EQ(PathBetween({1, 1}, {1, 1}), (Path{{1, 1}}));
    EXPECT_EQ(PathBetween({0, 3}, {0, 1}), (Path{{0, 3}, {0, 2}, {0, 1}}));
    EXPECT_EQ(PathBetween({0, 0}, {2, 0}), (Path{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(PathBetween({3, 0}, {1, 2}), (Path{{3, 0}, {2, 1}, {1, 2}}));
    EXPECT_EQ(PathBetween({0, 0}, {1, 2}), Path{});

    const SearchGrid grid({"CATX", "DOGY", "ABCD"});
    EXPECT_EQ(grid.LettersOf(PathBetween({0, 2}, {0, 0})), u"TAC");
    EXPECT_EQ(grid.LettersOf(PathBetween({0, 0}, {2, 2})), u"COC");
    EXPECT_EQ(grid.Letter({1, 3}), "Y");
}

TEST(SearchGridRules, AHintTakesTheFirstStartCellAndTheFirstDirectionInOrder) {
    // Rows top first; the hint reads start cells in reading order and tries up, down, left, right,
    // up-left, up-right, down-left, down-right from each.
    struct Case {
        std::vector<std::string> rows;
        const char* word;
        WordRect span;
    };
    const Case cases[] = {
        {{"CAT", "XXX", "XXX"}, "CAT", {0, 0, 0, 2}},              // right
        {{"TAC", "XXX", "XXX"}, "CAT", {0, 2, 0, 0}},              // left
        {{"CXX", "AXX", "TXX"}, "CAT", {0, 0, 2, 0}},              // down
        {{"TXX", "AXX", "CXX"}, "CAT", {2, 0, 0, 0}},              // up
        {{"XXT", "XAX", "CXX"}, "CAT", {2, 0, 0, 2}},              // up-right
        {{"TXX", "XAX", "XXC"}, "CAT", {2, 2, 0, 0}},              // up-left
        {{"XXC", "XAX", "TXX"}, "CAT", {0, 2, 2, 0}},              // down-left
        {{"CXX", "XAX", "XXT"}, "CAT", {0, 0, 2, 2}},              // down-right
        {{"CAT", "AXX", "TXX"}, "CAT", {0, 0, 2, 0}},              // down comes before right
        {{"TXT", "AAX", "CXC"}, "CAT", {2, 0, 0, 0}},              // up comes before up-right
        {{"XXX", "XCA", "CAT"}, "CAT", {2, 0, 2, 2}},              // (1,1) starts nothing whole; (2,0) wins
        {{"XCAT", "CATX"}, "CAT", {0, 1, 0, 3}},                   // the earlier occurrence in reading order
        {{"AB", "CD"}, "D", {1, 1, 1, 1}},                         // one letter
        {{"ÑUX", "XXX"}, "ÑU", {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const SearchGrid grid(c.rows);
        const std::optional<WordRect> span = grid.FindWord(engine::ToUtf16(c.word));
        ASSERT_TRUE(span.has_value()) << c.rows[0] << "/" << c.word;
        EXPECT_EQ(*span, c.span) << c.rows[0] << "|" << c.rows[1];
    }
}

TEST(SearchGridRules, AWordThatLiesNowhereIsNotFound) {
    const SearchGrid grid({"CATX", "DOGY", "ABCD"});
    for (const char* word : {"", "COW", "cat", "CATXY", "DGC"}) EXPECT_FALSE(grid.FindWord(engine::ToUtf16(word))) << word;
}

}  // namespace
}  // namespace games::wordsearch
