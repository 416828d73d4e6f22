// The two-dots panel from its shipped templates: a level built and joined by pointer steps, the
// marks, Undo and Reset, the win's sequence and the level flow after the banner, skipping by
// advertisement, levels that cannot be played, a damaged store, and leaving in the win's pause.
#include "tests/games/levels/twodots/two_dots_world.h"

#include "engine/core/scene_object.h"
#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"

namespace games::twodots::test {
namespace {

using engine::Vector2;
using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

// Plays the two-dots panel through its buttons, pointer steps and hub events, and judges it by the
// marks, the board, the stored level and the log. A test opens the panel and waits until its dots
// take input before it draws. Finishing the last line starts a timed sequence, so the tests
// advance the clock in parts and look between them. Level texts come from the fixture's maps,
// which have to be filled before the panel asks for a level. Log lines pile up, so they are
// cleared wherever a later check must see only new ones.
fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

// A null component counts as not shown, and so does one whose parent is inactive.
bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

// Easy level 1: colour 0 on one diagonal, colour 1 round its upper end.
const std::vector<Vector2> kFirst{{-250, -250}, {250, 250}};
// The route passes the end of colour 0 at (250, 250) at a distance of 100 units, and at 350 stays
// 70 inside the outline at 420.
const std::vector<Vector2> kSecond{{250, -250}, {350, -250}, {350, 350}, {-250, 350}, {-250, 250}};

class TwoDotsPanelTest : public TwoDotsWorld {
protected:
    // Serves the tiny level under these numbers in place of any other text. The hand-made levels
    // cover only 1 to 3.
    void TinyLevels(int from, int to) {
        for (int i = from; i <= to; ++i) files["Twodots_Easy_" + std::to_string(i)] = kTinyLevel;
    }
    void SolveTiny() {
        Draw({{-200, 200}, {200, 200}});
        Draw({{-200, -200}, {200, -200}});
    }
    // Sends the event that asks for the next puzzle, then waits for input to open. A failed ASSERT
    // here leaves only this helper; the test itself runs on.
    void NextPuzzle() {
        Bus().Send(hub::GameEvent::ToNextPuzzle);
        ASSERT_TRUE(WaitGaming());
    }
    // All three signs must agree: the button reacts, its text has the normal colour and its image
    // has no special material. A false result therefore does not tell which of them is missing.
    bool UndoOpen() const {
        return panel->Undo->IsInteractable() && panel->UndoText->GetColor() == panel->normalColor &&
               panel->Undo->Owner().GetComponent<engine::Image>()->GetMaterial() == nullptr;
    }
    float MarkScale(const engine::Ref<engine::Image>& mark) const { return mark->GetTransform().LocalScale().x; }
    // Counts active children only, because a line given back to the pool may stay under the parent
    // as an inactive object.
    int ActiveLines() const {
        int n = 0;
        const engine::SceneObject& parent = panel->LineParent->Owner();
        for (int i = 0; i < parent.ChildCount(); ++i) n += parent.Child(i)->ActiveSelf();
        return n;
    }
};

TEST_F(TwoDotsPanelTest, OpeningBuildsTheOutlineThenTheDotsAndTakesInput) {
    // Opened directly, since Open() would wait for the dots and so miss the state before them.
    panel = OpenAndShow<TwoDotsPanel>({std::any(hub_test::Entry(2, "TwoDots", 3, 3, 3)), std::any(GameDifficulty::Easy),
                                       std::any(hub::GameModel::None)});
    ASSERT_NE(panel, nullptr);
    grid = panel->Grid_TwodotsGrid.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"Twodots_Easy_1"});
    EXPECT_EQ(panel->gameState, GameState::None) << "not before the dots are there";
    // The level gives four corners; the fifth point repeats the first to close the outline.
    EXPECT_EQ(panel->Board->Points(), (std::vector<Vector2>{{-420, -420}, {420, -420}, {420, 420}, {-420, 420}, {-420, -420}}));
    EXPECT_TRUE(grid->Nodes().empty());
    ASSERT_TRUE(WaitGaming());
    EXPECT_TRUE(Logged("Event:Dots_Gamepage_Level_Start level=1 difficulty=easy"));
    EXPECT_EQ(panel->Title->GetText(), "Level 1");
    EXPECT_TRUE(Shown(panel->Desc.Get()));
    EXPECT_EQ(panel->Difficulty->GetText(), "Easy");
    EXPECT_FALSE(UndoOpen());
    EXPECT_FALSE(panel->Undo->IsInteractable());
    EXPECT_EQ(MarkScale(panel->Wrong), 0);
    EXPECT_EQ(MarkScale(panel->Succeed), 0);

    // The dots, in level order, named by colour id; one colour per id, none repeated.
    ASSERT_EQ(grid->Nodes().size(), 4u);
    EXPECT_EQ(grid->Nodes()[1]->Owner().Name(), "node - 0");
    EXPECT_EQ(grid->Nodes()[1]->GetTransform().LocalPosition(), (engine::Vector3{250, 250, 0}));
    // Nodes 0 and 1 are the pair of colour 0, and node 2 is the first of colour 1.
    EXPECT_EQ(grid->Nodes()[0]->GetColor(), grid->Nodes()[1]->GetColor());
    EXPECT_NE(grid->Nodes()[0]->GetColor(), grid->Nodes()[2]->GetColor());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TwoDotsPanelTest, LinesFinishOrFailWithTheMarkAndUndoFollowsThem) {
    ASSERT_NE(Open(), nullptr);
    // A tap on a dot: the failure mark, no line.
    Press({-250, -250});
    Release();
    EXPECT_EQ(ActiveLines(), 0);
    // The mark swells and shrinks again by itself: it is visible after 0.1 s and back at scale 0
    // by 0.6 s.
    Advance(0.1f);
    EXPECT_GT(MarkScale(panel->Wrong), 0.3f);
    Advance(0.5f);
    EXPECT_EQ(MarkScale(panel->Wrong), 0);

    Draw(kFirst);
    EXPECT_TRUE(grid->Board().HasLine(0));
    ASSERT_EQ(grid->LineRenderers().Count(), 1u);
    EXPECT_EQ(grid->LineRenderers().At(0).lineRenderer->Points().back(), (Vector2{250, 250}));
    EXPECT_EQ(grid->LineRenderers().At(0).lineRenderer->GetColor(), grid->Nodes()[0]->GetColor());
    EXPECT_TRUE(UndoOpen());

    // Colour 1 straight up crosses colour 0: the line goes back to its pool.
    Press({250, -250});
    // Up to (250, -100) the line stays below the diagonal and lives. The next single move to
    // (-250, 250) meets the diagonal near (44, 44), while its end point lies far from it, so the
    // whole segment has to be tested and not just the pointer's position.
    DragTo({250, -100});
    EXPECT_EQ(ActiveLines(), 2);
    DragTo({-250, 250});
    EXPECT_EQ(ActiveLines(), 1);
    EXPECT_FALSE(grid->Board().Drawing());
    Advance(0.1f);
    EXPECT_GT(MarkScale(panel->Wrong), 0.3f);
    Release();

    // Undo takes it back; Reset takes back every line.
    panel->Undo->Press();
    EXPECT_TRUE(Logged("Event:Dots_Gamepage_Click_Undo"));
    // The tap and the crossing left nothing to undo; the one finished line was the only step to
    // take back.
    EXPECT_FALSE(grid->Board().CanUndo());
    EXPECT_EQ(ActiveLines(), 0);
    EXPECT_FALSE(UndoOpen());
    Draw(kFirst);
    Draw({{-250, -250}, {0, -380}, {0, 0}});  // colour 0 has its line: nothing
    EXPECT_EQ(ActiveLines(), 1);
    panel->Reset->Press();
    EXPECT_TRUE(Logged("Event:Dots_Gamepage_Click_Restart"));
    EXPECT_EQ(ActiveLines(), 0);
    EXPECT_FALSE(UndoOpen());
    // Reset keeps the level in play, with no new wait for the dots.
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TwoDotsPanelTest, TheLastLineWinsAfterHalfASecondAndTheBannerOpensTheNextLevel) {
    // Level 4 is opened at the end of this test, and the entry counts five levels so that it is
    // not past the last one.
    TinyLevels(4, 5);
    ASSERT_NE(Open(GameDifficulty::Easy, 5), nullptr);
    Draw(kFirst);
    Draw(kSecond);
    // The state changes with the last line itself, before the pause, and this is what makes the
    // Undo press below do nothing.
    EXPECT_EQ(panel->gameState, GameState::Finished);
    panel->Undo->Press();
    EXPECT_TRUE(grid->Board().IsWon()) << "no undo once the win test has begun";
    // The sequence is sampled at 0.4 s, 0.6 s and 1.1 s after the last line: nothing yet, then the
    // finish event with the mark and the stored level, then the result.
    Advance(0.4f);
    EXPECT_FALSE(Logged("Event:Dots_Gamepage_Level_Finish level=1 difficulty=easy"));
    Advance(0.2f);
    EXPECT_TRUE(Logged("Event:Dots_Gamepage_Level_Finish level=1 difficulty=easy"));
    EXPECT_GT(MarkScale(panel->Succeed), 0);
    // The next level is stored before the result appears, so it does not depend on what the player
    // does with the banner.
    EXPECT_EQ(SaveData::GetTwoDotsGameLevel(GameDifficulty::Easy), 2);
    EXPECT_FALSE(Logged("Finished:TwoDots Win Easy"));
    Advance(0.5f);
    EXPECT_TRUE(Logged("Finished:TwoDots Win Easy"));

    // The banner's next puzzle: level 2 without the hint; no interstitial from 2 to 3.
    NextPuzzle();
    EXPECT_EQ(panel->Title->GetText(), "Level 2");
    EXPECT_FALSE(Shown(panel->Desc.Get()));
    EXPECT_TRUE(grid->LineRenderers().Empty());
    EXPECT_EQ(ActiveLines(), 0);
    EXPECT_TRUE(Logged("Event:Dots_Gamepage_Level_Start level=2 difficulty=easy"));
    // Colour 0 cuts the board along y = 0 from -300 to 300, so the other two go round its ends at
    // x = -380 and x = 380, 80 units clear of the dots and 40 inside the outline.
    Draw({{-300, 0}, {300, 0}});
    Draw({{0, 300}, {-380, 300}, {-380, -300}, {0, -300}});
    Draw({{200, 250}, {380, 250}, {380, -250}, {200, -250}});
    Advance(1.1f);
    // Cleared so that the check for an interstitial sees only the move from level 2 to 3.
    m_Lines.clear();
    NextPuzzle();
    EXPECT_EQ(panel->CurrentLevel(), 3);
    EXPECT_FALSE(Logged("Interstitial"));
    Draw({{-300, 300}, {300, -300}});
    // Goes round the lower end of colour 0 at (300, -300), passing below and to the right of it at
    // 80 units. Colour 2 then fits between this line and the diagonal.
    Draw({{-300, -300}, {0, -380}, {380, -380}, {380, 300}, {300, 300}});
    Draw({{-100, -250}, {-250, -100}});
    Advance(1.1f);
    m_Lines.clear();
    NextPuzzle();
    EXPECT_EQ(panel->CurrentLevel(), 4);
    EXPECT_TRUE(Logged("Interstitial")) << "from level 4 on";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TwoDotsPanelTest, BackInTheWinPauseStoresNothingMoreAndOpensNoResult) {
    ASSERT_NE(Open(), nullptr);
    Draw(kFirst);
    Draw(kSecond);
    // Still inside the half-second pause, so neither the finish event nor the store has happened.
    Advance(0.2f);
    panel->Back->Press();
    EXPECT_TRUE(Logged("Event:Dots_Gamepage_Click_Return"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<TwoDotsPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
    // Runs well past the 1.1 s at which the result would have come, to show that leaving stopped
    // the sequence.
    Advance(1.5f);
    EXPECT_FALSE(Logged("Event:Dots_Gamepage_Level_Finish level=1 difficulty=easy"));
    EXPECT_FALSE(Logged("Finished:TwoDots Win Easy"));
    EXPECT_FALSE(m_Store.HasKey("color_two_dots_with_1"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TwoDotsPanelTest, SkipMovesOnWithoutAnInterstitialAndPastTheLastLevelToTheInfoPage) {
    ASSERT_NE(Open(), nullptr);
    // With no reward ready the press is still logged, but the player gets only the toast.
    m_Links->rewardReady = false;
    panel->Skip->Press();
    EXPECT_TRUE(Logged("Toast:No reward is available right now. Please try again later. 2.5"));
    EXPECT_TRUE(Logged("Event:Dots_Gamepage_Click_Skip"));

    m_Links->rewardReady = true;
    for (int level = 2; level <= 3; ++level) {
        panel->Skip->Press();
        // Checked first because calling an empty std::function throws. The call with true then
        // stands for a watched advertisement.
        ASSERT_TRUE(m_Links->pendingReward);
        m_Links->pendingReward(true);
        EXPECT_TRUE(Logged("Event:Dots_Gamepage_Click_Skip_Reward"));
        ASSERT_TRUE(WaitGaming());
        EXPECT_EQ(panel->CurrentLevel(), level);
        EXPECT_EQ(SaveData::GetTwoDotsGameLevel(GameDifficulty::Easy), level);
    }
    EXPECT_EQ(panel->Title->GetText(), "Level 3");
    EXPECT_FALSE(Logged("Interstitial"));

    // From the last level: stored past the end, the all-levels-passed result, and a second
    // payout arriving afterwards does nothing.
    panel->Skip->Press();
    // Kept in a copy so that the same payout can be fired twice.
    auto payout = m_Links->pendingReward;
    payout(true);
    EXPECT_TRUE(panel->Passed());
    // With three levels, 4 means all passed. The second payout must leave it at 4 rather than
    // count on to 5.
    EXPECT_EQ(SaveData::GetTwoDotsGameLevel(GameDifficulty::Easy), 4);
    EXPECT_TRUE(Logged("Finished:TwoDots Win Easy"));
    payout(true);
    EXPECT_EQ(SaveData::GetTwoDotsGameLevel(GameDifficulty::Easy), 4);
    m_Lines.clear();
    Bus().Send(hub::GameEvent::PassedPuzzle);
    EXPECT_TRUE(Logged("Event:Dots_Level_Finished_Page_Click_Back difficulty=easy"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<TwoDotsPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TwoDotsPanelTest, ALevelThatCannotBePlayedLeavesWithOneErrorAndTheToast) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* fault;
    };
    // In the last case only the first dot of colour 1 is renamed, 12 characters for 12, which
    // leaves colours 1 and 2 with one dot each. Even so, a single error is expected.
    const Case cases[] = {
        {"missing asset", [this] { missing.insert("Twodots_Easy_1"); }, "Twodots_Easy_1 is missing"},
        {"malformed JSON", [this] { files["Twodots_Easy_1"] = "{\"towDotNodeDatas\": ["; }, "Twodots_Easy_1 is malformed"},
        {"one dot of a colour", [this] { files["Twodots_Easy_1"] = std::string(kTinyLevel).replace(std::string(kTinyLevel).find("\"colorId\": 1"), 12, "\"colorId\": 2"); },
         "has only one dot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This drops the hand-made levels too. The missing case still works because the names in
        // `missing` are refused before any text is looked up, the shipped file included.
        files.clear();
        missing.clear();
        c.arrange();
        m_Lines.clear();
        m_Capture.Clear();
        panel = OpenAndShow<TwoDotsPanel>({std::any(hub_test::Entry(2, "TwoDots", 3, 3, 3)), std::any(GameDifficulty::Easy),
                                           std::any(hub::GameModel::None)});
        ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<TwoDotsPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
        // One error in total and one with the expected text: together they show that the fault is
        // reported once and nothing else is.
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_EQ(ErrorsWith(c.fault), 1u);
        EXPECT_TRUE(Logged("Toast:More games coming soon 2.5"));
        EXPECT_FALSE(Logged("Event:Dots_Gamepage_Level_Start level=1 difficulty=easy"));
        EXPECT_FALSE(m_Store.HasKey("color_two_dots_with_1"));
        // Closed so that the next case cannot take this info page for its own when it waits for
        // one.
        Mgr().ClosePanel<hub::GameInfoPanel>();
        Advance(0.2f);
    }
}

TEST_F(TwoDotsPanelTest, ADamagedStoredLevelReadsAsLevelOne) {
    struct Case {
        const char* name;
        std::function<void(engine::PreferenceStore&)> arrange;
        const char* fault;
    };
    // The first case writes raw text past SaveData, so reading it back fails; the second stores -3
    // the regular way, so it can be read but is out of range.
    const Case cases[] = {
        {"not a cipher text", [](engine::PreferenceStore& s) { s.SetString("color_two_dots_with_1", "not a cipher text"); },
         "color_two_dots_with_1"},
        {"below 1", [](engine::PreferenceStore&) { SaveData::SaveTwoDotsGameLevel(GameDifficulty::Easy, -3); }, "-3 is no level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored level is damaged before the panel opens, as opening is when it is read. The
        // log is cleared afterwards, so only errors from opening count.
        c.arrange(m_Store);
        m_Capture.Clear();
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(panel->CurrentLevel(), 1);
        EXPECT_EQ(panel->Title->GetText(), "Level 1");
        EXPECT_EQ(ErrorsWith(c.fault), 1u);
        // Leaves through Back and closes the info page, so that the next case opens a fresh panel
        // that reads the store again.
        panel->Back->Press();
        ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<TwoDotsPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
        Mgr().ClosePanel<hub::GameInfoPanel>();
        Advance(0.2f);
    }
}

}  // namespace
}  // namespace games::twodots::test
