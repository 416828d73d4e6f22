// The level store: the files of the current language, one table per difficulty.
#include "games/words/wordsearch/word_search_configs.h"

#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "framework/runtime/i18n_mgr.h"
#include "tests/support/temp_dir.h"

namespace games::wordsearch {
namespace {

// Checks that the level store asks its text source for three files named with the suffix of the
// current language, and finds levels by number and difficulty. The fixture plugs itself into two
// shared singletons: the language manager uses its preference store, and the level store its
// lambda, which records each requested name and answers with two levels. Tests call UpdateConfigs
// before reading levels, and the destructor detaches both singletons because they would otherwise
// keep pointers into a destroyed fixture.
class WordSearchConfigsTest : public testing::Test {
protected:
    WordSearchConfigsTest() : m_Store(m_Dir / "prefs.db") {
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view) { return std::optional<std::string>{}; },
                                     .prefs = &m_Store,
                                     .deviceLanguage = [] { return std::string("en"); }});
        WordSearchConfigs::S().UseTextSource([this](std::string_view name) -> std::optional<std::string> {
            loaded.emplace_back(name);
            // The title repeats the requested name, so a test can tell from a level which file it
            // came from.
            return R"([{"level": 1, "title": ")" + std::string(name) + R"(", "word": "AB", "answers": "AB,CD"},
                       {"level": 2, "title": "two", "word": "AB", "answers": "AB,CD"}])";
        });
    }
    ~WordSearchConfigsTest() override {
        WordSearchConfigs::S().UseTextSource(nullptr);
        fw::I18NMgr::S().UseSources({});
    }

    // Must stay declared before m_Store, whose file lies in this directory: members are destroyed
    // in reverse order, so the store goes first.
    tovex_test::TempDir m_Dir;
    engine::PreferenceStore m_Store;
    std::vector<std::string> loaded;
};

TEST_F(WordSearchConfigsTest, OnlySpanishAndPortugueseHaveFilesOfTheirOwn) {
    struct Case {
        fw::AllLanguage language;
        const char* suffix;
    };
    const Case cases[] = {{fw::AllLanguage::English, "en"}, {fw::AllLanguage::Spanish, "es"}, {fw::AllLanguage::Portuguese, "pt"},
                          {fw::AllLanguage::Indonesian, "en"}, {fw::AllLanguage::French, "en"}, {fw::AllLanguage::German, "en"}};
    for (const Case& c : cases) {
        fw::I18NMgr::S().language(c.language);
        // Each round compares only its own three requests.
        loaded.clear();
        WordSearchConfigs::S().UpdateConfigs();
        const std::string s = c.suffix;
        EXPECT_EQ(loaded, (std::vector<std::string>{"search_easy_" + s, "search_medium_" + s, "search_hard_" + s}));
        ASSERT_NE(WordSearchConfigs::S().GetLevelConfig(1, hub::GameDifficulty::Hard), nullptr);
        EXPECT_EQ(WordSearchConfigs::S().GetLevelConfig(1, hub::GameDifficulty::Hard)->title, "search_hard_" + s);
    }
}

TEST_F(WordSearchConfigsTest, ADifficultyOutsideTheThreeHasNoLevels) {
    WordSearchConfigs::S().UpdateConfigs();
    EXPECT_NE(WordSearchConfigs::S().GetLevelConfig(2, hub::GameDifficulty::Medium), nullptr);
    EXPECT_EQ(WordSearchConfigs::S().GetLevelConfig(2, hub::GameDifficulty::None), nullptr);
    // The text source holds levels 1 and 2 only, so 3 is one past the end.
    EXPECT_EQ(WordSearchConfigs::S().GetLevelConfig(3, hub::GameDifficulty::Easy), nullptr);
}

}  // namespace
}  // namespace games::wordsearch
