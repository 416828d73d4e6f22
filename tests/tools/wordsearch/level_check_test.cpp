// The word-search level checker on the nine shipped files (each level playable and solvable, the
// game list counting what the files hold) and on crafted bad files, each failing with its fault
// named.
#include "tools/wordsearch/level_check.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "games/words/wordsearch/search_word_answer_board.h"
#include "tests/tools/shipped_tree.h"

namespace {

using tools_test::Joined;
using tools_test::ListedCounts;
using tools_test::ReadFile;
using tools_test::SourceTree;

// Words measured as the game's word list measures them: a bold text element.
class LevelCheckTest : public testing::Test {
protected:
    LevelCheckTest() : m_Text(engine::SceneObject::Create("Measure").AddComponent<engine::Text>()) { m_Text.SetBold(true); }

    std::vector<std::string> Check(const std::string& text, int count) {
        return tools::CheckSearchLevels(text, count, games::wordsearch::SearchWordAnswerBoard::MeasureWith(m_Text));
    }

    engine::Runtime m_Runtime;
    engine::Text& m_Text;
};

TEST_F(LevelCheckTest, TheShippedFilesHoldTheListedLevelsEverySound) {
    const std::vector<int> counts = ListedCounts("WordSearch");
    ASSERT_EQ(counts.size(), 3u);
    for (std::size_t d = 0; d < counts.size(); ++d) {
        const char* difficulty = std::array{"easy", "medium", "hard"}[d];
        const int count = counts[d];
        EXPECT_EQ(count, 100) << difficulty;
        for (const char* language : {"en", "es", "pt"}) {
            const std::string name = std::string("search_") + difficulty + "_" + language + ".json";
            EXPECT_EQ(Joined(Check(ReadFile(SourceTree() / "res/wordsearch" / name), count)), "") << name;
        }
    }
}

TEST_F(LevelCheckTest, BadFilesFailNamingTheFault) {
    // A sound level: CAT across the top row, DOG down the last column.
    const auto level = [](const std::string& words, const std::string& rows, int number = 1) {
        return R"({"level": )" + std::to_string(number) + R"(, "title": "Pets", "word": ")" + words + R"(", "answers": ")" +
               rows + R"("})";
    };
    const std::string sound = level("CAT,DOG", "CATD,XYZO,QWEG");
    ASSERT_EQ(Joined(Check("[" + sound + "]", 1)), "");

    // Eight words of nine wide capitals: four to a row they fit only near size 20. Each stands in
    // a row of its own, between rows of X, so no other line spells it.
    const std::pair<std::string, std::string> wide = [] {
        std::string words, rows = "XXXXXXXXXX";
        for (const char* word : {"WWWWWWWWM", "WWWWWWWMM", "WWWWWWMMM", "WWWWWMMMM", "MMMMMMMMW", "MMMMMMMWW", "MMMMMMWWW",
                                 "MMMMMWWWW"}) {
            words += std::string(words.empty() ? "" : ",") + word;
            rows += std::string(",") + word + "X,XXXXXXXXXX";
        }
        return std::pair{words, rows};
    }();

    struct Case {
        const char* name;
        std::string text;
        int count;
        std::string fault;
    };
    const Case cases[] = {
        {"a word missing from its grid", "[" + level("CAT,COW", "CATD,XYZO,QWEG") + "]", 1, "level 1: \"COW\" is not in the grid"},
        {"a word found twice", "[" + level("CAT,DOG", "CATD,XYZO,TACG") + "]", 1, "level 1: \"CAT\" is in the grid 2 times"},
        {"a trailing comma", "[" + level("CAT,DOG,", "CATD,XYZO,QWEG") + "]", 1, "level 1: an empty word in \"CAT,DOG,\""},
        {"a ragged row", "[" + level("CAT,DOG", "CATD,XYZO,QWE") + "]", 1, "level 1: row 3 has 3 cells where row 1 has 4"},
        {"a decomposed letter", "[" + level("AN\xCC\x83O", "AN\xCC\x83O,XYZW") + "]", 1, "level 1: a combining mark in"},
        {"a word list below size 30", "[" + level(wide.first, wide.second) + "]", 1, "level 1: the word list needs size"},
        {"a word and its reversal", "[" + level("CAT,TAC", "CATD,XYZO,QWEG") + "]", 1, "level 1: \"CAT\" is another word reversed"},
        {"a lower-case word", "[" + level("cat", "catD,XYZO,QWEG") + "]", 1, "level 1: \"cat\" is not in upper case"},
        {"a missing level", "[" + sound + "]", 2, "level 2: missing"},
        {"a level listed twice", "[" + sound + "," + sound + "]", 1, "level 1: listed 2 times"},
        {"a level beyond the count", "[" + sound + "," + level("CAT,DOG", "CATD,XYZO,QWEG", 2) + "]", 1, "level 2: outside 1 to 1"},
        {"no JSON array", "{\"level\": 1}", 1, ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = Check(c.text, c.count);
        ASSERT_FALSE(faults.empty()) << c.name;
        EXPECT_NE(Joined(faults).find(c.fault), std::string::npos) << c.name << ":\n" << Joined(faults);
    }
}

}  // namespace
