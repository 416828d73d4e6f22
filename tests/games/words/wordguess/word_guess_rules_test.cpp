// The word game's rules: answer lists and draws, the guess check, verdicts, the keyboard's letter
// sets, typing and submitting, and saved games.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/json_helper.h"
#include "games/words/wordguess/word_guess_game.h"
#include "games/words/wordguess/word_guess_helper.h"
#include "games/words/wordguess/word_guess_manager.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/support/temp_dir.h"

namespace games::wordguess {
namespace {

using ::testing::ElementsAre;

using S = WordState;

// Spreads a word over a row's cells, one character each. Characters past the row's size are
// dropped and cells past the word's end keep their initial value. It cuts by byte, so it suits
// ASCII words only.
Row R(std::string_view word) {
    Row row;
    for (std::size_t i = 0; i < word.size() && i < row.size(); ++i) row[i] = std::string(1, word[i]);
    return row;
}

// Feeds the manager a word list from memory. A test sets `text` first and then calls Init, which
// asks the source for a list by name; `loaded` records each name asked for.
class WordGuessManagerTest : public testing::Test {
protected:
    WordGuessManagerTest() : m_Store(m_Dir / "prefs.db") {
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view) { return std::optional<std::string>{}; },
                                     .prefs = &m_Store,
                                     .deviceLanguage = [] { return std::string("en"); }});
        WordGuessManager::S().UseTextSource([this](std::string_view name) -> std::optional<std::string> {
            loaded.emplace_back(name);
            return text;
        });
    }
    // The manager and the language singleton outlive a test, while their sources point into this
    // fixture. Both are detached here, before the members they use are destroyed.
    ~WordGuessManagerTest() override {
        WordGuessManager::S().UseTextSource(nullptr);
        fw::I18NMgr::S().UseSources({});
    }

    // Must stay declared before the store, whose database file lies in this directory: members are
    // built in this order and destroyed in reverse.
    tovex_test::TempDir m_Dir;
    engine::PreferenceStore m_Store;
    std::vector<std::string> loaded;
    std::string text;
};

TEST_F(WordGuessManagerTest, AnswerListsSplitAtEveryLineEndAndFollowTheLanguage) {
    for (const char* list : {"CRANE\n\nslate\n", "CRANE\r\n\r\nslate\r\n", "CRANE\r\rslate"}) {
        text = list;
        WordGuessManager::S().Init();
        EXPECT_THAT(WordGuessManager::S().LevelConfig(), ElementsAre("CRANE", "slate")) << list;
        // Index 1 picks "slate", which comes back in upper case. Each pass scripts the same single
        // draw, so it also relies on Init forgetting the index drawn in the pass before.
        ScriptedRandomDraw random({}, {1});
        EXPECT_EQ(WordGuessManager::S().GetNextWord(random), "SLATE");
    }
    const std::pair<fw::AllLanguage, const char*> names[] = {{fw::AllLanguage::English, "wordGuessLevelConfig"},
                                                             {fw::AllLanguage::Spanish, "wordGuessLevelConfig_ES"},
                                                             {fw::AllLanguage::Portuguese, "wordGuessLevelConfig_PT"},
                                                             {fw::AllLanguage::French, "wordGuessLevelConfig"}};
    for (const auto& [language, name] : names) {
        fw::I18NMgr::S().language(language);
        // Cleared so that the check sees the names from this Init alone: exactly one load per
        // language. French has no list of its own here and takes the unsuffixed one.
        loaded.clear();
        WordGuessManager::S().Init();
        EXPECT_THAT(loaded, ElementsAre(name));
    }
}

TEST_F(WordGuessManagerTest, DrawsNeverRepeatTheLastAnswer) {
    text = "CRANE\nSLATE\n";
    WordGuessManager::S().Init();
    // The draw of the entry just played is drawn again.
    ScriptedRandomDraw random({}, {0, 0, 1, 1, 1, 0});
    EXPECT_EQ(WordGuessManager::S().GetNextWord(random), "CRANE");
    EXPECT_EQ(WordGuessManager::S().GetNextWord(random), "SLATE");
    EXPECT_EQ(WordGuessManager::S().GetNextWord(random), "CRANE");
    // One draw for the first word, two for the second (0 is refused, 1 taken) and three for the
    // third (1 and 1 refused, 0 taken).
    EXPECT_EQ(random.Calls().size(), 6u);

    text = "ALONE\n";  // one entry: that entry each time, with no draw
    WordGuessManager::S().Init();
    // Drawing until the index differs could not end with a single entry, so that case has to
    // bypass the draw; the empty script holds no value for one.
    ScriptedRandomDraw none({}, {});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WordGuessManager::S().GetNextWord(none), "ALONE");

    text = "\r\n\n";
    WordGuessManager::S().Init();
    // A list of nothing but line ends has no entries. The fixed fallback word is served, and the
    // last index stays at -1 because no entry was chosen.
    EXPECT_EQ(WordGuessManager::S().GetNextWord(none), "HELLO");
    EXPECT_EQ(WordGuessManager::S().LastLevel(), -1);
}

TEST(WordGuessCheck, AnyDictionaryKeyPassesWhateverItsCase) {
    WordGuessManager& manager = WordGuessManager::S();
    // Length plays no part in this check: "THE" passes here, and it is the game's Submit that
    // turns away a short row.
    for (const char* word : {"Hello", "HELLO", "hello", "THE", "fedex"}) EXPECT_TRUE(manager.IsRightWord(word)) << word;
    for (const char* word : {"ABCDE", "HELL0", "", "helloo"}) EXPECT_FALSE(manager.IsRightWord(word)) << word;
    EXPECT_EQ(manager.AllWordDic().size(), 38384u);
    EXPECT_EQ(manager.AllWordDic().Words().front(), "the");
}

TEST(WordGuessHelper, VerdictsIgnoreLetterCounts) {
    const std::vector<std::string> level = WordGuessHelper::SplitWord("LEVEL");
    std::vector<S> verdicts;
    // Every E of EERIE is marked, three in all, though LEVEL holds only two: the second is in
    // place, and the first and last count as included. A verdict looks at its own position and at
    // whether the answer has the letter, not at how many were used up.
    for (int i = 0; i < 5; ++i) verdicts.push_back(WordGuessHelper::CheckWord(level, i, R("EERIE")[static_cast<std::size_t>(i)]));
    EXPECT_THAT(verdicts, ElementsAre(S::Include, S::Correct, S::UnInclude, S::UnInclude, S::Include));

    // Normal means there is nothing to judge: an empty cell, an index before or past the answer,
    // or an empty answer.
    EXPECT_EQ(WordGuessHelper::CheckWord(level, 0, ""), S::Normal);
    EXPECT_EQ(WordGuessHelper::CheckWord(level, 5, "L"), S::Normal);
    EXPECT_EQ(WordGuessHelper::CheckWord(level, -1, "L"), S::Normal);
    EXPECT_EQ(WordGuessHelper::CheckWord({}, 0, "L"), S::Normal);

    const Row rows[] = {R("EERIE"), R("LEAVE")};
    // A letter belongs to one set only, and a correct place outranks an included one: E is
    // misplaced in both rows yet appears only here. L precedes E as in the answer, although the
    // first row already had E in place.
    EXPECT_THAT(WordGuessHelper::GetRightWord("LEVEL", rows), ElementsAre("L", "E"));
    EXPECT_THAT(WordGuessHelper::GetIncludeWord("LEVEL", rows), ElementsAre("V"));
    EXPECT_THAT(WordGuessHelper::GetUnIncludeWord("LEVEL", rows), ElementsAre("R", "I", "A"));
    // The last row is the one still being typed, so it is left out: one row gives none submitted,
    // two rows give one.
    EXPECT_TRUE(WordGuessHelper::GetSubmitWordGuessData(std::span<const Row>(rows).first(1)).empty());
    EXPECT_EQ(WordGuessHelper::GetSubmitWordGuessData(rows).size(), 1u);
}

TEST(WordGuessGame, TypingFillsTheRowAndDeleteTakesTheLastLetter) {
    WordGuessGame game = WordGuessGame::New("CRANE");
    for (const char* key : {"A", "B", "C", "D", "E"}) game.Type(key);
    EXPECT_EQ(game.RowText(), "ABCDE");
    // The cursor stops on the last cell instead of moving past it, which is why a further letter
    // overwrites that cell.
    EXPECT_EQ(game.Cursor(), 4);
    game.Type("F");  // a sixth letter replaces the fifth
    EXPECT_EQ(game.RowText(), "ABCDF");

    struct Case {
        std::vector<const char*> keys;
        const char* row;
        int cursor;
    };
    const Case cases[] = {
        {{"DEL"}, "", 0},
        {{"A", "B", "C", "DEL"}, "AB", 2},
        {{"A", "B", "C", "DEL", "DEL"}, "A", 1},
        {{"A", "B", "C", "D", "E", "DEL"}, "ABCD", 4},
        {{"A", "B", "C", "D", "E", "DEL", "DEL"}, "ABC", 3},
        {{"A", "ok", "1", "a", "OK"}, "A", 1},  // only A to Z and DEL type
    };
    // DEL clears the cell under the cursor if it holds a letter, and otherwise steps back and
    // clears that one. After ABCDE the first DEL empties cell 4 and the cursor stays; the second
    // moves to 3 and takes the D.
    for (const Case& c : cases) {
        WordGuessGame g = WordGuessGame::New("CRANE");
        for (const char* key : c.keys) g.Type(key);
        EXPECT_EQ(g.RowText(), c.row) << c.keys.size();
        EXPECT_EQ(g.Cursor(), c.cursor) << c.row;
    }
}

TEST(WordGuessGame, OnlyFullWordsAreJudged) {
    // THE counts as a word here so that its refusal below can come only from the row not being
    // full.
    const auto isWord = [](std::string_view text) { return text == "SLATE" || text == "CRANE" || text == "THE"; };
    WordGuessGame game = WordGuessGame::New("CRANE");
    for (const char* key : {"T", "H", "E"}) game.Type(key);
    EXPECT_EQ(game.Submit(isWord), WordGuessGame::SubmitResult::NotFull);
    EXPECT_EQ(game.RowText(), "THE");
    for (const char* key : {"Q", "Q"}) game.Type(key);
    // THEQQ is full but unknown: the row is emptied and the same row is played again, so no guess
    // is used and there is still nothing to save.
    EXPECT_EQ(game.Submit(isWord), WordGuessGame::SubmitResult::NotAWord);
    EXPECT_EQ(game.RowText(), "");
    EXPECT_EQ(game.CurrentRow(), 0);
    EXPECT_FALSE(game.CanSave());

    for (int row = 0; row < WordGuessGame::kRows; ++row) {
        for (const char* key : {"S", "L", "A", "T", "E"}) game.Type(key);
        const auto result = game.Submit(isWord);
        // The same wrong word may be guessed repeatedly. Each guess moves on a row until the last
        // one, which loses the game.
        EXPECT_EQ(result, row + 1 < WordGuessGame::kRows ? WordGuessGame::SubmitResult::Next : WordGuessGame::SubmitResult::Lost);
        if (row == 0) {
            EXPECT_TRUE(game.CanSave());
        }
    }
    EXPECT_TRUE(game.Over());
    EXPECT_FALSE(game.IsWin());
    EXPECT_FALSE(game.CanSave());
    EXPECT_FALSE(game.Type("A"));

    // Five submitted rows and a sixth holding CR: typing resumes in the third cell, so A, N, E
    // complete the answer.
    WordGuessGame last = *WordGuessGame::Restore({"CRANE", {{"S", "L", "A", "T", "E"}, {"S", "L", "A", "T", "E"}, {"S", "L", "A", "T", "E"},
                                                            {"S", "L", "A", "T", "E"}, {"S", "L", "A", "T", "E"}, {"C", "R", "", "", ""}}});
    for (const char* key : {"A", "N", "E"}) last.Type(key);
    EXPECT_EQ(last.Submit(isWord), WordGuessGame::SubmitResult::Won);  // a win on the last row
    EXPECT_TRUE(last.IsWin());
}

TEST(WordGuessGame, SavedGamesKeepTheirOrderAndRefuseDamage) {
    WordGuessGame game = WordGuessGame::New("CRANE");
    for (const char* key : {"S", "L", "A", "T", "E"}) game.Type(key);
    game.Submit([](std::string_view) { return true; });
    game.Type("C");
    const std::string json = fw::JsonHelper::ToJson(game.ToCache());
    // The closing quote in the first search text keeps it from matching the start of "wordData".
    EXPECT_LT(json.find("\"word\""), json.find("\"wordData\"")) << json;

    // The last cached row is taken as the one in progress, so SLATE comes back as submitted and C
    // as typed so far, with the cursor after it.
    const WordGuessGame restored = *WordGuessGame::Restore(game.ToCache());
    EXPECT_EQ(restored.CurrentRow(), 1);
    EXPECT_EQ(restored.RowText(), "C");
    EXPECT_EQ(restored.Cursor(), 1);
    EXPECT_EQ(restored.Submitted().size(), 1u);

    const std::vector<std::string> slate{"S", "L", "A", "T", "E"};
    // A blank row is a valid row not yet begun, so the cases with a bad answer can fail only
    // because of the answer.
    const std::vector<std::string> blank(5, "");
    struct Case {
        const char* name;
        WordGuessCache cache;
    };
    const Case damaged[] = {
        {"seven rows", {"CRANE", std::vector(7, slate)}},
        {"no rows", {"CRANE", {}}},
        {"a four-letter answer", {"CRAN", {blank}}},
        {"a lower-case answer", {"crane", {blank}}},
        {"a row of four", {"CRANE", {{"S", "L", "A", "T"}}}},
        {"a two-letter cell", {"CRANE", {{"SL", "A", "T", "E", ""}}}},
        {"a gap in a guess", {"CRANE", {{"S", "", "A", "T", "E"}, blank}}},
    };
    for (const Case& c : damaged) {
        // Declared afresh for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string fault;
        EXPECT_FALSE(WordGuessGame::Restore(c.cache, &fault).has_value()) << c.name;
        EXPECT_FALSE(fault.empty()) << c.name;
    }
}

}  // namespace
}  // namespace games::wordguess
