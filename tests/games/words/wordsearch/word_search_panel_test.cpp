// The word-search page from its shipped templates: a level built and solved, the level flow and
// its hints, interstitials, the ways out, the level data by language, and stored values that
// are missing or damaged.
#include "tests/games/words/wordsearch/word_search_world.h"

#include "framework/runtime/i18n_mgr.h"
#include "hub/game_event.h"
#include "hub/home/home_panel.h"
#include "hub/save_data.h"

namespace games::wordsearch::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

// Drives the word-search page as a player and the rest of the app would: words are selected on the
// board, buttons pressed, and the banner's requests sent over this shared event bus. Results are
// read from the panel, the board, the saved level and hint count, and the log lines that stand for
// analytics, toasts and advertisements. A test opens the page first and, after a change of level
// or a reset, waits until the board is ready before selecting again. Stored levels, replacement
// files and damaged values have to be in place before the page opens, because opening reads them.
fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

// A level file of levels 1 .. count, each CAT and DOG in a 4 x 3 grid.
std::string Levels(int count) {
    std::string text = "[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += ",";
        text += R"({"level": )" + std::to_string(i) + R"(, "title": "Pets", "word": "CAT,DOG", "answers": "CATX,DOGY,ABCD"})";
    }
    return text + "]";
}

class WordSearchPanelTest : public WordSearchWorld {
protected:
    // The error lines of this game (the test folder has no sounds).
    std::vector<std::string> GameErrors() const {
        std::vector<std::string> out;
        for (const std::string& e : Errors())
            if (e.find("Search") != std::string::npos) out.push_back(e);
        return out;
    }
    // Selects the answers in list order, so the found words end up in that same order. The loop
    // walks a copy of the list, because the last selection finishes the level and changes the
    // panel while the loop is still running.
    void SolveLevel() {
        for (const std::string& word : std::vector<std::string>(panel->Answer())) Select(word);
    }
    // The level-passed banner's request for the next level.
    void NextPuzzle() {
        Bus().Send(hub::GameEvent::ToNextPuzzle);
        // A failed assertion here leaves only this helper; the calling test goes on to its next
        // line.
        ASSERT_TRUE(WaitReady());
    }
    // A null component counts as not shown. The whole hierarchy is asked, so an object under a
    // hidden parent is not shown either.
    static bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }
};

TEST_F(WordSearchPanelTest, OpeningBuildsTheStoredLevelOfTheLanguage) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(list, nullptr);
    // All three difficulties are loaded on opening, although only the easy table is needed for
    // this page.
    EXPECT_EQ(m_Loaded, (std::vector<std::string>{"search_easy_en", "search_medium_en", "search_hard_en"}));
    EXPECT_EQ(panel->CurrentLevel(), 1);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(panel->TitleText->GetText(), "PETS");
    EXPECT_EQ(panel->Level->GetText(), "Level 1");
    EXPECT_EQ(panel->Difficulty->GetText(), "Easy");
    EXPECT_EQ(panel->Difficulty->GetColor(), panel->easy);
    EXPECT_EQ(panel->Answer(), (std::vector<std::string>{"CAT", "DOG", "FISH", "BIRD"}));
    EXPECT_TRUE(Logged("Event:Search_Gamepage_Level_Start level=1 difficulty=easy"));
    // 6 x 6 cells on the 950-wide board, each with its letter; the board keeps its square shape.
    EXPECT_EQ(board->CellCount(), 36u);
    EXPECT_FLOAT_EQ(board->CellSize(), 95);
    EXPECT_FLOAT_EQ(board->wordBoard->Spacing().x, 50);
    EXPECT_EQ(board->CellAt({3, 2})->Letter(), panel->Map().Letter({3, 2}));
    EXPECT_EQ(board->CellAt({0, 0})->Word()->FontSize(), 87);
    EXPECT_FLOAT_EQ(panel->boardRect->SizeDelta().y, 950);
    EXPECT_EQ(list->NodeCount(), 4u);
    // The count and the advertisement badge exclude each other: the count shows while hints
    // remain, the badge once they are used up.
    EXPECT_TRUE(Shown(panel->Count.Get()));
    EXPECT_FALSE(Shown(panel->Ads.Get()));
    EXPECT_EQ(panel->HintCount->GetText(), "3");
    EXPECT_EQ(GameErrors(), std::vector<std::string>{});
}

TEST_F(WordSearchPanelTest, EachDifficultyShowsItsNameAndColourAndReportsItsName) {
    struct Case {
        GameDifficulty difficulty;
        const char* label;
        const char* event;
        const char* title;
    };
    // Each difficulty's first level has a title of its own, so the title shows that the level came
    // from the right table and not just that the label changed.
    const Case cases[] = {{GameDifficulty::Medium, "Medium", "medium", "ANIMALS"}, {GameDifficulty::Hard, "Hard", "hard", "SPORTS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(Open(c.difficulty), nullptr);
        EXPECT_EQ(panel->Difficulty->GetText(), c.label);
        EXPECT_EQ(panel->Difficulty->GetColor(), c.difficulty == GameDifficulty::Medium ? panel->medium : panel->hard);
        EXPECT_EQ(panel->TitleText->GetText(), c.title);
        EXPECT_TRUE(Logged("Event:Search_Gamepage_Level_Start level=1 difficulty=" + std::string(c.event)));
        Mgr().ClosePanel<WordSearchPanel>();
        Advance(0.2f);
    }
}

TEST_F(WordSearchPanelTest, SolvingTheLevelStoresTheNextAndTheBannerOpensIt) {
    ASSERT_NE(Open(), nullptr);
    SolveLevel();
    EXPECT_EQ(panel->FindWords(), (std::vector<std::string>{"CAT", "DOG", "FISH", "BIRD"}));
    EXPECT_TRUE(Logged("Event:Search_Gamepage_Level_Finish level=1 difficulty=easy"));
    EXPECT_TRUE(Logged("Finished:WordSearch Win Easy"));
    EXPECT_EQ(panel->gameState, GameState::Finished);
    // The next level is stored as soon as the last word is found, before the banner asks for it,
    // so leaving at the banner loses no progress.
    EXPECT_EQ(SaveData::GetWordSearchGameLevel(GameDifficulty::Easy), 2);

    NextPuzzle();
    EXPECT_EQ(panel->CurrentLevel(), 2);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(panel->TitleText->GetText(), "FRUIT");
    EXPECT_TRUE(panel->FindWords().empty());
    EXPECT_TRUE(board->FoundLines().empty());
    EXPECT_TRUE(Logged("Event:Search_Gamepage_Level_Start level=2 difficulty=easy"));
    EXPECT_FALSE(Logged("Interstitial"));  // not before level 4
    // Back in the middle of a level stores nothing.
    Select(panel->Answer().front());
    panel->Back->Press();
    EXPECT_TRUE(Logged("Event:Search_Gamepage_Click_Return"));
    EXPECT_EQ(SaveData::GetWordSearchGameLevel(GameDifficulty::Easy), 2);
}

TEST_F(WordSearchPanelTest, EveryFifthLevelAddsAHintAndInterstitialsStartAtLevelFour) {
    // Seven levels give every case a level to move on to: the highest stored one, 5, leads to 6.
    files["search_easy_en"] = Levels(7);
    struct Case {
        int stored;
        bool hintAdded;
        bool interstitial;
    };
    // Both rules go by the level being entered, not the one solved. Stored 4 leads into level 5,
    // which brings the extra hint; stored 3 leads into level 4, the first with an interstitial;
    // stored 2 leads into level 3, which has neither.
    const Case cases[] = {{2, false, false}, {3, false, true}, {4, true, true}, {5, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveData::SaveWordSearchGameLevel(GameDifficulty::Easy, c.stored);
        ASSERT_NE(Open(GameDifficulty::Easy, 7), nullptr);
        // Read anew in each case and before solving, so the comparison below measures only what
        // this case adds.
        const int hints = SaveData::GetWordSearchHintCount();
        SolveLevel();
        EXPECT_EQ(SaveData::GetWordSearchGameLevel(GameDifficulty::Easy), c.stored + 1);
        // Drops the lines of opening and solving, so an interstitial found below belongs to the
        // move to the next level.
        m_Lines.clear();
        NextPuzzle();
        EXPECT_EQ(panel->CurrentLevel(), c.stored + 1);
        EXPECT_EQ(SaveData::GetWordSearchHintCount(), hints + (c.hintAdded ? 1 : 0));
        EXPECT_EQ(panel->HintCount->GetText(), std::to_string(hints + (c.hintAdded ? 1 : 0)));
        // The first of the three rings starts at once.
        EXPECT_EQ(panel->HintCircle1_CanvasGroup->Alpha() > 0, c.hintAdded);
        EXPECT_EQ(Logged("Interstitial"), c.interstitial);
        Mgr().ClosePanel<WordSearchPanel>();
        Advance(0.2f);
    }
}

TEST_F(WordSearchPanelTest, HintsMarkAnUnfoundWordAndUseOneEach) {
    ASSERT_NE(Open(), nullptr);
    // Each number is an index into the words still unfound, in list order. From CAT, DOG, FISH,
    // BIRD index 1 is DOG; from CAT, FISH, BIRD index 0 is CAT; from FISH, BIRD index 1 is BIRD;
    // the last 0 is FISH, the only one left.
    ScriptHints({1, 0, 1, 0});
    panel->OnHintClick();  // DOG, the second unfound word
    EXPECT_EQ(panel->FindWords(), std::vector<std::string>{"DOG"});
    EXPECT_EQ(SaveData::GetWordSearchHintCount(), 2);
    EXPECT_EQ(panel->HintCount->GetText(), "2");
    EXPECT_TRUE(Logged("Event:Search_Gamepage_Click_Hint"));
    ASSERT_EQ(board->FoundLines().size(), 1u);
    const std::optional<WordRect> dog = panel->Map().FindWord(u"DOG");
    EXPECT_EQ(board->FoundLines()[0]->Points(), (std::vector<engine::Vector2>{Centre(dog->StartIndex()), Centre(dog->EndIndex())}));
    // A hint leaves the same kind of stroke as a find, 20 wider than a cell: with this level's
    // cells of 95 that makes 115.
    EXPECT_FLOAT_EQ(board->FoundLines()[0]->lineRender->LineThickness(), board->CellSize() + 20);
    for (WordIndex cell : PathBetween(dog->StartIndex(), dog->EndIndex())) EXPECT_TRUE(board->CellAt(cell)->IsFind());
    panel->OnHintClick();  // CAT
    panel->OnHintClick();  // BIRD, of FISH and BIRD
    EXPECT_EQ(panel->FindWords(), (std::vector<std::string>{"DOG", "CAT", "BIRD"}));
    EXPECT_EQ(SaveData::GetWordSearchHintCount(), 0);
    EXPECT_TRUE(Shown(panel->Ads.Get()));
    EXPECT_FALSE(Shown(panel->Count.Get()));

    // None left: a rewarded advertisement, whose reward marks the last word and finishes the
    // level without touching the count.
    panel->OnHintClick();
    // The reward callback is held here until the test calls it; passing true stands for an
    // advertisement watched to its reward.
    ASSERT_TRUE(m_Links->pendingReward);
    m_Links->pendingReward(true);
    EXPECT_EQ(panel->FindWords().back(), "FISH");
    EXPECT_TRUE(Logged("Event:Search_Gamepage_Click_Hint_Reward"));
    EXPECT_EQ(SaveData::GetWordSearchHintCount(), 0);
    EXPECT_TRUE(Logged("Finished:WordSearch Win Easy"));
}

TEST_F(WordSearchPanelTest, AHintOnTheLastWordFinishesTheLevelAndStillCounts) {
    ASSERT_NE(Open(), nullptr);
    for (const char* word : {"CAT", "DOG", "FISH"}) Select(word);
    // Only BIRD is unfound after the three selections, so 0 is the one index that can be drawn.
    ScriptHints({0});
    panel->OnHintClick();
    EXPECT_TRUE(Logged("Finished:WordSearch Win Easy"));
    // Finishing the level does not make the hint free: the count drops from 3 to 2 while the
    // stored level rises from 1 to 2.
    EXPECT_EQ(SaveData::GetWordSearchHintCount(), 2);
    EXPECT_EQ(SaveData::GetWordSearchGameLevel(GameDifficulty::Easy), 2);
}

TEST_F(WordSearchPanelTest, WithoutHintsOrAdvertisementsAHintShowsTheToast) {
    // The count starts at 3, so this leaves none. It is done before opening so that the page
    // starts without hints.
    SaveData::AddWordSearchHintCount(-3);
    ASSERT_NE(Open(), nullptr);
    // With no hints and no advertisement ready, the click has nothing to offer but the message.
    m_Links->rewardReady = false;
    panel->OnHintClick();
    EXPECT_TRUE(Logged("Toast:No reward is available right now. Please try again later. 2.5"));
    EXPECT_TRUE(panel->FindWords().empty());
}

TEST_F(WordSearchPanelTest, AHintWaitsForTheNewGrid) {
    ASSERT_NE(Open(), nullptr);
    ScriptHints({0, 0});
    // Reset starts the same level afresh: the board is not ready until its cells are measured.
    panel->OnResetClick();
    EXPECT_TRUE(Logged("Event:Search_Gamepage_Click_Restart"));
    EXPECT_FALSE(board->IsReady());
    // Cleared after the restart event, so the empty log below proves that the early click reports
    // no event, shows no toast and asks for no advertisement.
    m_Lines.clear();
    panel->OnHintClick();
    EXPECT_TRUE(m_Lines.empty());
    EXPECT_TRUE(panel->FindWords().empty());
    EXPECT_EQ(SaveData::GetWordSearchHintCount(), 3);
    ASSERT_TRUE(WaitReady());
    // The same click works once the cells are measured, so the early one was dropped and not
    // queued: exactly one word is found.
    panel->OnHintClick();
    EXPECT_EQ(panel->FindWords().size(), 1u);
}

TEST_F(WordSearchPanelTest, ResetStartsTheLevelAgainWithoutItsStrokes) {
    ASSERT_NE(Open(), nullptr);
    Select("CAT");
    Select("DOG");
    ASSERT_EQ(board->FoundLines().size(), 2u);
    panel->OnResetClick();
    ASSERT_TRUE(WaitReady());
    EXPECT_TRUE(panel->FindWords().empty());
    EXPECT_TRUE(board->FoundLines().empty());
    // The reset keeps the same level, so CAT can be looked up in the new grid, and its first cell
    // must have lost the found mark.
    EXPECT_FALSE(board->CellAt(panel->Map().FindWord(u"CAT")->StartIndex())->IsFind());
    EXPECT_EQ(panel->CurrentLevel(), 1);
    EXPECT_EQ(SaveData::GetWordSearchHintCount(), 3);
}

TEST_F(WordSearchPanelTest, TheLastLevelsBackButtonReturnsToTheInfoPage) {
    ASSERT_NE(Open(), nullptr);
    // Sent without solving anything: the way back depends on this event alone, not on the state of
    // the level.
    Bus().Send(hub::GameEvent::PassedPuzzle);
    EXPECT_TRUE(Logged("Event:Search_Level_Finished_Page_Click_Back difficulty=easy"));
    EXPECT_TRUE(Logged("RemoveEffect"));
    Advance(0.2f);
    EXPECT_EQ(Mgr().FindPanel<WordSearchPanel>(), nullptr);
}

TEST_F(WordSearchPanelTest, SpanishReadsItsOwnFilesAndLevelsAndUpperCasesTheTitle) {
    // The language is set before the level is saved and the page opened, because both the storage
    // key and the file names follow it.
    fw::I18NMgr::S().language(fw::AllLanguage::Spanish);
    files["search_easy_es"] = hub_test::ReadText(SourceBundle() / "search_easy_es.json");
    // The title must occur in the shipped file: if find failed, replace would throw for a position
    // past the end. The new title has letters outside ASCII, which a bytewise upper-casing would
    // leave as they are.
    files["search_easy_es"].replace(files["search_easy_es"].find("Frutas"), 6, "Niños y piñas");
    SaveData::SaveWordSearchGameLevel(GameDifficulty::Easy, 2);  // stored under the Spanish key
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(m_Loaded, (std::vector<std::string>{"search_easy_es", "search_medium_es", "search_hard_es"}));
    EXPECT_EQ(panel->CurrentLevel(), 2);
    EXPECT_EQ(panel->TitleText->GetText(), "NIÑOS Y PIÑAS");
    EXPECT_EQ(panel->Answer()[3], "PIÑA");
    fw::I18NMgr::S().language(fw::AllLanguage::English);
    // Progress is kept per language: level 2 was stored in Spanish, and English still stands at
    // its first level.
    EXPECT_EQ(SaveData::GetWordSearchGameLevel(GameDifficulty::Easy), 1);
}

TEST_F(WordSearchPanelTest, ALevelTheDataLackOrCannotPlayLeadsBackWithTheToast) {
    struct Case {
        const char* what;
        std::string file;
        int stored;
        const char* error;
    };
    // Each case fails at a different point: level 9 is asked of a file with three; "A,B" is two
    // rows of a single column; "AB,C" has a second row one cell short; and the last has no file at
    // all. That one stays last, because its name is not taken out of the missing set again.
    const Case cases[] = {
        {"missing", Levels(3), 9, "no level 9"},
        {"one column", R"([{"level": 1, "title": "X", "word": "A", "answers": "A,B"}])", 1, "at least 2 columns"},
        {"ragged", R"([{"level": 1, "title": "X", "word": "AB", "answers": "AB,C"}])", 1, "row 2 has 1 cells"},
        {"no file", "", 1, "no levels for it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without its file Easy has no levels; the other difficulties still load.
        if (c.file.empty()) missing.insert("search_easy_en");
        else files["search_easy_en"] = c.file;
        SaveData::SaveWordSearchGameLevel(GameDifficulty::Easy, c.stored);
        m_Lines.clear();
        // Errors and log lines are cleared together, so a message from the case before cannot
        // satisfy this one.
        m_Capture.Clear();
        Mgr().OpenPanel<WordSearchPanel>({std::any(hub_test::Entry(4, "WordSearch", 9, 9, 9)), std::any(GameDifficulty::Easy),
                                          std::any(hub::GameModel::None)});
        // The board never becomes ready in these cases, so the wait is for the line that marks the
        // way back.
        PumpUntil([this] { return Logged("RemoveEffect"); });
        EXPECT_TRUE(ErrorHas(c.error)) << testing::PrintToString(Errors());
        EXPECT_TRUE(Logged("Toast:" + std::string(hub::HomePanel::kComingSoonText) + " 2.5"));
        EXPECT_FALSE(Logged("Interstitial"));
        Advance(0.2f);
        EXPECT_EQ(Mgr().FindPanel<WordSearchPanel>(), nullptr);
        // The failure leaves the stored level alone: a player at level 9 is still at 9 and is not
        // sent back to the start.
        EXPECT_EQ(SaveData::GetWordSearchGameLevel(GameDifficulty::Easy), c.stored);
        if (c.file.empty()) {
            EXPECT_NE(WordSearchConfigs::S().GetLevelConfig(1, GameDifficulty::Medium), nullptr);
        }
    }
}

TEST_F(WordSearchPanelTest, DamagedStoredValuesReadAsTheirDefaults) {
    // Both values are written straight to the store, past SaveData, and before the page opens.
    // Each unreadable one falls back by itself, the level to 1 and the hints to 3, and logs an
    // error that names its key.
    m_Store.SetString("word_search_level_with_1", "not a cipher text");
    m_Store.SetString("word_search_hint_count", "%%%");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->CurrentLevel(), 1);
    EXPECT_EQ(panel->HintCount->GetText(), "3");
    EXPECT_TRUE(ErrorHas("word_search_level_with_1"));
    EXPECT_TRUE(ErrorHas("word_search_hint_count"));
}

}  // namespace
}  // namespace games::wordsearch::test
