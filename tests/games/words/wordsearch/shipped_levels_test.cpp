// The levels as shipped, in every language and difficulty: each reads, has one level per
// number up to the game list's count, holds a grid the board can play, and is solved here the way a
// player solves it: every word once on one of the eight lines, its list fitting at a readable size.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/utf16.h"
#include "engine/ui/text.h"
#include "framework/runtime/json_value.h"
#include "framework/util/text_case.h"
#include "games/words/wordsearch/search_grid.h"
#include "games/words/wordsearch/search_word_answer_board.h"
#include "games/words/wordsearch/search_level_table.h"
#include "games/words/wordsearch/word_list_layout.h"
#include "tests/games/words/wordsearch/word_search_world.h"

namespace games::wordsearch::test {
namespace {

constexpr float kListWidth = 940;   // the word list's width in the page's template
constexpr float kReadableSize = 30;  // the smallest list size the level data may need

// Occurrences of `word` on the eight lines of the grid.
int Occurrences(const SearchGrid& grid, const std::u16string& word) {
    int count = 0;
    for (int x = 0; x < grid.Rows(); ++x) {
        for (int y = 0; y < grid.RowLength(x); ++y) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    const WordIndex end{x + dx * (static_cast<int>(word.size()) - 1), y + dy * (static_cast<int>(word.size()) - 1)};
                    if (grid.Contains(end) && grid.LettersOf(PathBetween({x, y}, end)) == word) ++count;
                }
            }
        }
    }
    return count;
}

int ListedCount(const std::string& difficulty) {
    const fw::JsonValue list = fw::JsonValue::parse(hub_test::ReadText(hub_test::SourceUI() / "../Config/game_config.json"));
    for (const auto& entry : list)
        if (entry["type"] == "WordSearch") return entry[difficulty].get<int>();
    return -1;
}

TEST(WordSearchShippedLevels, EveryStarterLevelIsWellFormedAndSolvable) {
    engine::Runtime runtime;
    engine::Text& measure = engine::SceneObject::Create("Measure").AddComponent<engine::Text>();
    measure.SetBold(true);
    const WordMeasure width = SearchWordAnswerBoard::MeasureWith(measure);
    for (const char* difficulty : {"easy", "medium", "hard"}) {
        const int count = ListedCount(difficulty);
        EXPECT_EQ(count, 100) << difficulty;
        for (const char* language : {"en", "es", "pt"}) {
            const std::string name = std::string("search_") + difficulty + "_" + language;
            SCOPED_TRACE(name);
            const auto levels = ParseSearchLevels(hub_test::ReadText(SourceBundle() / (name + ".json")));
            ASSERT_TRUE(levels.Ok()) << levels.Error();
            ASSERT_EQ(static_cast<int>(levels->size()), count);
            SearchLevelTable table;
            EXPECT_EQ(table.Add(levels.Value()), 0);
            for (int level = 1; level <= count; ++level) {
                const SearchLevelDataConfig* config = table.Find(level);
                ASSERT_NE(config, nullptr) << level;
                SCOPED_TRACE(config->title);
                EXPECT_EQ(GridShapeError(*config), "");
                EXPECT_NE(fw::ToUpperText(config->title), config->title);
                const SearchGrid grid(config->GetAnswers());
                const std::vector<std::string> words = config->GetWords();
                for (const std::string& word : words) {
                    const std::u16string units = engine::ToUtf16(word);
                    ASSERT_GE(units.size(), 2u) << word;
                    EXPECT_EQ(fw::ToUpperText(word), word);
                    EXPECT_EQ(Occurrences(grid, units), 1) << word;
                    std::u16string reversed(units.rbegin(), units.rend());
                    EXPECT_TRUE(reversed == units || std::find(words.begin(), words.end(), engine::ToUtf8(reversed)) == words.end()) << word;
                    // Solved as a drag from its last letter to its first: a legal end, the word read back.
                    const std::optional<WordRect> span = grid.FindWord(units);
                    ASSERT_TRUE(span) << word;
                    EXPECT_TRUE(IsLegalEnd(span->EndIndex(), span->StartIndex())) << word;
                    EXPECT_EQ(grid.LettersOf(PathBetween(span->EndIndex(), span->StartIndex())), reversed) << word;
                    EXPECT_GT(width(word, kMaxFontSize), 0) << word;
                    EXPECT_LT(width(word, kMaxFontSize), kListWidth) << word;
                }
                const WordListLayout layout = FitWordList(words, kListWidth, width);
                EXPECT_TRUE(layout.fits);
                EXPECT_GE(layout.fontSize, kReadableSize);
            }
        }
    }
}

}  // namespace
}  // namespace games::wordsearch::test
