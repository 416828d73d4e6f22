// The word game's page from its shipped template: typing, the reveal and the rejection on the
// virtual clock, the end of a game, Back's saved game behind the continue dialog, damaged saves
// and the lists of the three languages.
#include "tests/games/words/wordguess/word_guess_world.h"

#include <gmock/gmock.h>

#include "framework/runtime/c_secure_prefs.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"

namespace games::wordguess::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using ::testing::ElementsAre;
using S = WordState;

class WordGuessPanelTest : public WordGuessWorld {};

TEST_F(WordGuessPanelTest, ARowIsRevealedCellByCellAndKeysWaitUntilTheBoardMovesOn) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(panel->Game().Answer(), "CRANE");
    EXPECT_TRUE(Logged("Event:Guess_Gamepage_Level_Start difficulty=easy"));
    ASSERT_EQ(board->RowCount(), 6);
    Type("SLATEX");  // the sixth letter replaces the fifth
    EXPECT_EQ(Letters(0), "SLATX");
    Press("DEL");
    Type("E");
    EXPECT_EQ(Letters(0), "SLATE");
    Press("OK");
    EXPECT_FALSE(panel->IsCanClick());
    // Verdicts come at 0.15, 0.23, 0.31 and 0.39 s (at 60 frames a second a 0.08 s step takes
    // five frames); at 0.4 s the board moves on and the row, no longer active, shows all of them.
    int frames = 0;
    const auto advanceTo = [&](float seconds) {
        const int target = static_cast<int>(seconds * 60 + 0.5f);
        Advance(static_cast<float>(target - frames) / 60);
        frames = target;
    };
    const std::vector<S> verdicts{S::UnInclude, S::UnInclude, S::Correct, S::UnInclude, S::Correct};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.15f + 0.08f * static_cast<float>(i);
        advanceTo(at - 0.02f);
        EXPECT_EQ(States(0)[static_cast<std::size_t>(i)], S::Normal) << i;
        advanceTo(at + 0.02f);
        EXPECT_EQ(States(0)[static_cast<std::size_t>(i)], verdicts[static_cast<std::size_t>(i)]) << i;
    }
    advanceTo(0.45f);
    EXPECT_EQ(States(0), verdicts);
    EXPECT_EQ(board->curLineIndex(), 1);
    Type("Q");  // still within 0.5 s of the move: nothing
    EXPECT_EQ(Letters(1), ".....");
    advanceTo(0.85f);
    EXPECT_FALSE(panel->IsCanClick());
    advanceTo(0.95f);
    EXPECT_TRUE(panel->IsCanClick());
    // The keyboard took the first row's colours.
    EXPECT_EQ(keys->Item("A")->State(), WordGuessKeyBoardItem::KeyState::Correct);
    EXPECT_EQ(keys->Item("S")->State(), WordGuessKeyBoardItem::KeyState::UnInclude);
    EXPECT_EQ(keys->Item("C")->State(), WordGuessKeyBoardItem::KeyState::Normal);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(WordGuessPanelTest, ARowThatIsNoWordShakesEmptiesAndBlocksKeysForAMoment) {
    ASSERT_NE(Open(), nullptr);
    Type("THE");
    Press("OK");  // a short row, even a word, is not submitted
    EXPECT_TRUE(panel->IsCanClick());
    EXPECT_EQ(Letters(0), "THE..");
    Type("QQ");
    EXPECT_EQ(keys->Item("OK")->myTMP->GetText(), "Not a word");
    Press("OK");
    EXPECT_FALSE(panel->IsCanClick());
    Advance(0.15f);
    EXPECT_EQ(Letters(0), "THEQQ");  // shaking
    Advance(0.1f);
    EXPECT_EQ(Letters(0), ".....");
    EXPECT_EQ(States(0), std::vector<S>(5, S::Normal));
    EXPECT_FALSE(panel->IsCanClick());
    Advance(0.1f);
    EXPECT_TRUE(panel->IsCanClick());
    EXPECT_EQ(board->curLineIndex(), 0);
    EXPECT_EQ(keys->Item("OK")->myTMP->GetText(), "Enter");
}

TEST_F(WordGuessPanelTest, AWinShowsTheResultThenTheCardAndALossComesAfterTheLastRow) {
    ASSERT_NE(Open(), nullptr);
    Guess("CRANE");
    // A deciding row keeps its cells' own times: the last turns at 0.47 s.
    Advance(0.38f);
    EXPECT_EQ(States(0)[2], S::Correct);
    EXPECT_EQ(States(0)[4], S::Normal);
    EXPECT_FALSE(Logged("Event:Guess_Gamepage_Level_Finish difficulty=easy"));
    Advance(0.05f);
    EXPECT_TRUE(Logged("Event:Guess_Gamepage_Level_Finish difficulty=easy"));
    EXPECT_FALSE(Logged("Finished:WordGuess Win Easy"));
    Advance(0.06f);
    EXPECT_EQ(States(0), std::vector<S>(5, S::Correct));
    Advance(0.44f);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_TRUE(Logged("Finished:WordGuess Win Easy"));

    hub::Bus().Send(hub::GameEvent::PlayNext);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    for (int row = 0; row < 5; ++row) {
        Guess("SLATE");
        Advance(1.0f);
    }
    Guess("SLATE");
    Advance(0.45f);
    EXPECT_EQ(m_Lines.back(), "Event:Guess_Gamepage_Level_Finish difficulty=easy");
    // Back between the deciding guess and the card saves nothing.
    panel->OnBackClick();
    EXPECT_FALSE(Saved().has_value());
    Advance(0.5f);
    EXPECT_FALSE(Logged("Finished:WordGuess Lost Easy"));  // the page closed first
}

TEST_F(WordGuessPanelTest, BackAfterTwoGuessesSavesTheGameAndTheNextOpeningShowsItBehindTheDialog) {
    ASSERT_NE(Open(), nullptr);
    panel->OnBackClick();  // no guess yet: nothing saved
    EXPECT_FALSE(Saved().has_value());
    EXPECT_TRUE(Logged("Event:Guess_Gamepage_Click_Return"));
    PumpUntil([this] { return fw::UIMgr::S()->FindPanel<WordGuessPanel>() == nullptr; });

    ASSERT_NE(Open(), nullptr);
    panel->OnResetClick();  // nothing before the first guess
    EXPECT_FALSE(Logged("RestartPrompt:WordGuess"));
    Guess("SLATE");
    Advance(1.0f);
    Guess("CRONE");
    Advance(1.0f);
    Type("CR");
    panel->OnBackClick();
    const std::optional<WordGuessCache> saved = Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->word, "CRANE");
    ASSERT_EQ(saved->wordData.size(), 3u);
    EXPECT_THAT(saved->wordData[2], ElementsAre("C", "R", "", "", ""));
    PumpUntil([this] { return fw::UIMgr::S()->FindPanel<WordGuessPanel>() == nullptr; });

    // Another language group finds no saved game.
    fw::I18NMgr::S().language(fw::AllLanguage::Spanish);
    EXPECT_FALSE(Saved().has_value());
    fw::I18NMgr::S().language(fw::AllLanguage::English);

    m_Lines.clear();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Saved().has_value());  // read and deleted
    EXPECT_EQ(panel->gameState, GameState::Pause);
    EXPECT_TRUE(Logged("Recover:WordGuess"));
    Advance(0.7f);
    EXPECT_EQ(Letters(0), "SLATE");
    EXPECT_EQ(Letters(1), "CRONE");
    EXPECT_EQ(Letters(2), "CR...");
    EXPECT_THAT(States(1), ElementsAre(S::Correct, S::Correct, S::UnInclude, S::Correct, S::Correct));
    EXPECT_EQ(keys->Item("O")->State(), WordGuessKeyBoardItem::KeyState::UnInclude);
    Type("A");  // the dialog is up: keys do nothing
    EXPECT_EQ(Letters(2), "CR...");
    hub::Bus().Send(hub::GameEvent::ContinueGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    Type("ANE");
    Press("OK");
    Advance(1.0f);
    EXPECT_TRUE(Logged("Finished:WordGuess Win Easy"));
    panel->OnResetClick();  // over: no prompt
    EXPECT_FALSE(Logged("RestartPrompt:WordGuess"));
}

TEST_F(WordGuessPanelTest, ADamagedSavedGameIsLoggedDeletedAndReplaced) {
    const std::vector<std::string> slate{"S", "L", "A", "T", "E"};
    const std::pair<const char*, WordGuessCache> cases[] = {
        {"seven rows", {"CRANE", std::vector(7, slate)}},
        {"a four-letter answer", {"CRAN", {slate, std::vector<std::string>(5, "")}}},
    };
    for (const auto& [what, cache] : cases) {
        hub::SaveData::SaveWordGuessCache(GameDifficulty::Easy, cache);
        m_Capture.Clear();
        ASSERT_NE(Open(), nullptr) << what;
        EXPECT_EQ(panel->gameState, GameState::Gaming) << what;
        EXPECT_EQ(panel->Game().Answer(), "CRANE") << what;
        EXPECT_FALSE(Saved().has_value()) << what;
        ASSERT_EQ(Errors().size(), 1u) << what;
        EXPECT_NE(Errors()[0].find("the saved easy game is damaged"), std::string::npos) << Errors()[0];
        Close();
    }
    // Text that is no JSON: the store's reader logs it; the page starts a new game.
    fw::CSecurePrefs::SetString("word_guess_cache_with_1", "{broken", true);
    m_Capture.Clear();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(WordGuessPanelTest, SpanishAndPortugueseReadTheirOwnLists) {
    lists["wordGuessLevelConfig_ES"] = "PERRO\n";
    lists["wordGuessLevelConfig_PT"] = "FESTA\n";
    const std::pair<fw::AllLanguage, const char*> cases[] = {
        {fw::AllLanguage::Spanish, "PERRO"}, {fw::AllLanguage::Portuguese, "FESTA"}, {fw::AllLanguage::German, "CRANE"}};
    for (const auto& [language, answer] : cases) {
        fw::I18NMgr::S().language(language);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(panel->Game().Answer(), answer);
        Close();
    }
}

}  // namespace
}  // namespace games::wordguess::test

namespace games::wordguess::test {
namespace {

TEST_F(WordGuessPanelTest, OfTwoKeysOfOneNameOnlyTheFirstIsColoured) {
    ASSERT_NE(Open(), nullptr);
    WordGuessKeyBoardItem* first = keys->Item("A");
    ASSERT_NE(first, nullptr);
    // A second "A" key, a copy of the first beside it.
    engine::SceneObject& copy = engine::Instantiate(first->Owner(), first->Owner().Parent());
    keys->InitKey();
    WordGuessKeyBoardItem* second = copy.GetComponent<WordGuessKeyBoardItem>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(keys->Item("A"), first);
    const Row rows[] = {{"S", "L", "A", "T", "E"}};
    keys->RefreshItem(rows);
    EXPECT_EQ(first->State(), WordGuessKeyBoardItem::KeyState::Correct);
    EXPECT_EQ(second->State(), WordGuessKeyBoardItem::KeyState::Normal);
}

}  // namespace
}  // namespace games::wordguess::test
