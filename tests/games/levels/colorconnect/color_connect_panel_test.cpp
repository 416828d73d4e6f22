// The colour-connect panel from its shipped templates: a level built and solved by pointer steps,
// the level flow after the banner, hints and their advertisement, levels that cannot be played,
// a damaged store, and leaving at any time.
#include "tests/games/levels/colorconnect/color_connect_world.h"

#include "hub/constants.h"
#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"

namespace games::colorconnect::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

// A null reference counts as hidden, and so does an active object under an inactive parent.
bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

class ColorConnectPanelTest : public ColorConnectWorld {
protected:
    // Levels 1 .. count of Easy are the tiny level.
    void TinyLevels(int count) {
        // These texts take precedence over the shipped ones; a level above count still falls back
        // to the shipped set.
        for (int i = 1; i <= count; ++i) files["ColorConnect_Easy_" + std::to_string(i)] = kTinyLevel;
    }
    // Sends the event that moves the panel on and steps frames until the new board takes input. A
    // failed ASSERT ends only this helper, so the calling test still runs its next lines.
    void NextPuzzle() {
        Bus().Send(hub::GameEvent::ToNextPuzzle);
        ASSERT_TRUE(WaitGaming());
    }
    std::string HintText() const { return panel->HintCount->GetText(); }
};

TEST_F(ColorConnectPanelTest, OpeningBuildsTheStoredLevelAndTakesInputOnceBuilt) {
    // Opened directly rather than through Open(), which waits for Gaming and would step past the
    // None state checked below.
    panel = OpenAndShow<ColorConnectPanel>({std::any(hub_test::Entry(1, "ColorConnect", 3, 3, 3)),
                                            std::any(GameDifficulty::Easy), std::any(hub::GameModel::None)});
    ASSERT_NE(panel, nullptr);
    grid = panel->Grid.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(panel->gameState, GameState::None) << "not while the background appears";
    EXPECT_EQ(loaded, std::vector<std::string>{"ColorConnect_Easy_1"});
    ASSERT_TRUE(WaitGaming());
    EXPECT_TRUE(Logged("Event:Connect_Gamepage_Level_Start level=1 difficulty=easy"));
    EXPECT_EQ(panel->Title->GetText(), "Level 1");
    EXPECT_TRUE(Shown(panel->Desc.Get()));
    EXPECT_EQ(panel->DescText->GetText(), "Connect the dots of the same color and fill the whole board.");
    EXPECT_EQ(panel->Difficulty->GetText(), "Easy");
    EXPECT_EQ(panel->Difficulty->GetColor(), panel->easy);
    EXPECT_EQ(HintText(), "3");
    EXPECT_TRUE(Shown(panel->Count.Get()));
    EXPECT_FALSE(Shown(panel->Ads.Get()));

    // Cells are named by row and column, tiles below them by "r-c-bg"; the dots show their colours.
    const int n = grid->Board().Size();
    ASSERT_EQ(n, 5);
    engine::SceneObject* bgs = grid->Owner().Find("BgConnect");
    ASSERT_NE(bgs, nullptr);
    EXPECT_NE(bgs->Find("4-0-bg"), nullptr);
    EXPECT_EQ(grid->CellAt(3, 2)->Owner().Name(), "32");
    // In a CellPoint x is the row and y the column, the same order as in CellAt and the cell
    // names.
    const CellPoint head = panel->edges[1].StartPoint();
    EXPECT_TRUE(grid->CellAt(head.x, head.y)->IsHead());
    EXPECT_EQ(grid->CellAt(head.x, head.y)->_point->GetColor(), panel->NodeColor(1));
    // Colour ids count from zero, so id 13 wraps round to 13 - 12 = 1.
    EXPECT_EQ(panel->NodeColor(13), panel->NodeColor(1)) << "colours repeat after twelve";

    // A drag lights the cells it links and the release leaves a cell empty: nothing yet.
    const std::vector<CellPoint>& path = panel->edges[0].tipPath;
    Draw({path[0], path[1]});
    EXPECT_EQ(grid->BgAt(path[1].x, path[1].y)->_bg->GetColor(), panel->HighLightColor(0));
    EXPECT_TRUE(Shown(grid->CellAt(path[1].x, path[1].y)->_displayPoint.Get())) << "the tip's dot";
    // The tip has a single link, back to the dot; a cell in the middle of a path would have two.
    EXPECT_EQ(grid->Board().At(path[1]).links.size(), 1u);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ColorConnectPanelTest, ASolvedLevelStoresTheNextBeforeTheBannerWhichOpensIt) {
    TinyLevels(5);
    ASSERT_NE(Open(GameDifficulty::Easy, 5), nullptr);
    // This fills the left column, (0, 0) to (1, 0). All four cells of the tiny level are end dots,
    // so only the right column is left to join.
    Draw(panel->edges[0].tipPath);
    // (0, 0) is diagonal to (1, 1) and belongs to the first colour, so the drag links nothing. The
    // cover toast needs each dot linked, and the second colour's dots are still bare.
    Draw({{1, 1}, {0, 0}});  // not a neighbour: the second colour's dot alone
    EXPECT_FALSE(Logged("Toast:Remember, you need to cover the entire board 2.5"));
    Draw({{1, 1}, {0, 1}});
    EXPECT_TRUE(Logged("Event:Connect_Gamepage_Level_Finish level=1 difficulty=easy"));
    EXPECT_TRUE(Logged("Finished:ColorConnect Win Easy"));
    // The winning release itself stores level 2, before ToNextPuzzle is sent, so the progress does
    // not depend on the banner being answered.
    EXPECT_EQ(SaveData::GetColorConnectGameLevel(GameDifficulty::Easy), 2);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_EQ(panel->CurrentLevel(), 2);
    // A press on an end dot normally clears its colour, so the link that survives at (0, 0) shows
    // that the press never reached the board.
    Press({0, 0});
    EXPECT_TRUE(grid->Board().At(CellPoint{0, 0}).links.size() == 1) << "no input after the win";

    // The banner's next puzzle: level 2, no tip box, no interstitial before level 4.
    m_Lines.clear();
    NextPuzzle();
    EXPECT_EQ(panel->Title->GetText(), "Level 2");
    EXPECT_FALSE(Shown(panel->Desc.Get()));
    EXPECT_FALSE(Logged("Interstitial"));
    EXPECT_TRUE(Logged("Event:Connect_Gamepage_Level_Start level=2 difficulty=easy"));
    // Solving 2 opens 3 and solving 3 opens 4. The log is emptied before each move, so the
    // interstitial found after the loop belongs to the opening of level 4.
    for (int level = 2; level <= 3; ++level) {
        Solve();
        m_Lines.clear();
        NextPuzzle();
    }
    EXPECT_EQ(panel->CurrentLevel(), 4);
    EXPECT_TRUE(Logged("Interstitial")) << "from level 4 on";
    EXPECT_EQ(HintText(), "3");

    // Level 5 through the banner brings a hint and the rings.
    Solve();
    NextPuzzle();
    EXPECT_EQ(panel->CurrentLevel(), 5);
    EXPECT_EQ(HintText(), "4");
    EXPECT_EQ(SaveData::GetColorConnectHintCount(), 4);
    // Samples the ring partway through its animation, when it is already wider than 100 and no
    // longer fully opaque.
    Advance(0.45f);
    EXPECT_GT(panel->HintCircle1_Image->GetRectTransform().SizeDelta().x, 100);
    EXPECT_LT(panel->HintCircle1_CanvasGroup->Alpha(), 1);
}

TEST_F(ColorConnectPanelTest, OpeningOnAFifthLevelAddsNoHint) {
    TinyLevels(6);
    // Level 5 is stored before the panel opens, so it is reached without the banner. The count
    // stays at 3 here, while the same level through the banner gives 4.
    SaveData::SaveColorConnectGameLevel(GameDifficulty::Easy, 5);
    ASSERT_NE(Open(GameDifficulty::Easy, 6), nullptr);
    EXPECT_EQ(panel->Title->GetText(), "Level 5");
    EXPECT_FALSE(Shown(panel->Desc.Get()));
    EXPECT_EQ(HintText(), "3");
}

TEST_F(ColorConnectPanelTest, HintsAreSharedAndAnEmptyCountAsksForAnAdvertisement) {
    // A shipped level of four colours: three hints, then one by advertisement.
    files["ColorConnect_Easy_1"] = hub_test::ReadText(SourceBundle() / "ColorConnect_Easy_31.json");
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(panel->edges.size(), 4u);
    // Each hint draws one whole colour and takes one from the stored count, which goes 2, 1, 0.
    // With four colours one is still undrawn afterwards, so the level cannot be won yet.
    for (int used = 1; used <= 3; ++used) {
        panel->Hint->Press();
        EXPECT_EQ(SaveData::GetColorConnectHintCount(), 3 - used);
    }
    EXPECT_EQ(CountOf("Event:Connect_Gamepage_Click_Hint"), 3u);
    EXPECT_TRUE(Shown(panel->Ads.Get()));
    EXPECT_FALSE(Shown(panel->Count.Get()));
    EXPECT_EQ(panel->gameState, GameState::Gaming);

    // No advertisement ready: the toast, nothing drawn.
    m_Links->rewardReady = false;
    panel->Hint->Press();
    EXPECT_TRUE(Logged("Toast:No reward is available right now. Please try again later. 2.5"));
    // One ready: its payout draws the last colour without using a hint, which wins.
    m_Links->rewardReady = true;
    panel->Hint->Press();
    // The advertisement is still open at this point: pendingReward holds the callback, and neither
    // the reward event nor the hint may come before it is called with true.
    ASSERT_TRUE(m_Links->pendingReward);
    EXPECT_FALSE(Logged("Event:Connect_Gamepage_Click_Hint_Reward"));
    m_Links->pendingReward(true);
    EXPECT_TRUE(Logged("Event:Connect_Gamepage_Click_Hint_Reward"));
    // The stored count is still 0, so the reward drew its colour directly and did not pass through
    // the counter.
    EXPECT_EQ(SaveData::GetColorConnectHintCount(), 0);
    EXPECT_TRUE(Logged("Finished:ColorConnect Win Easy"));
}

TEST_F(ColorConnectPanelTest, ALevelThatCannotBePlayedLeavesWithOneErrorAndTheToast) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* fault;
    };
    // The cases fail at successive stages: no text at all, JSON cut off in the middle, and valid
    // JSON with an unreadable coordinate. The last one changes the first "1_0", which is the tail
    // of the first pair.
    const Case cases[] = {
        {"missing asset", [this] { missing.insert("ColorConnect_Easy_1"); }, "ColorConnect_Easy_1 is missing"},
        {"malformed JSON", [this] { files["ColorConnect_Easy_1"] = "{\"rowcols\": 2,"; }, "ColorConnect_Easy_1 is malformed"},
        {"bad r_c", [this] { files["ColorConnect_Easy_1"] = std::string(kTinyLevel).replace(std::string(kTinyLevel).find("\"1_0\""), 5, "\"1.0\""); },
         "\"1.0\" is no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sources and both logs start empty for each case, so the single error counted below
        // cannot come from the case before.
        files.clear();
        missing.clear();
        c.arrange();
        m_Lines.clear();
        m_Capture.Clear();
        // Open() does not fit here: it goes on reading the panel while waiting for Gaming, and
        // this panel closes itself. For the same reason the wait below looks the panel up by type
        // instead of using the pointer.
        panel = OpenAndShow<ColorConnectPanel>({std::any(hub_test::Entry(1, "ColorConnect", 3, 3, 3)),
                                                std::any(GameDifficulty::Easy), std::any(hub::GameModel::None)});
        ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<ColorConnectPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_EQ(ErrorsWith(c.fault), 1u);
        EXPECT_TRUE(Logged("Toast:More games coming soon 2.5"));
        EXPECT_FALSE(Logged("Event:Connect_Gamepage_Level_Start level=1 difficulty=easy"));
        // The store is not cleared between cases, so this also shows that none of the earlier
        // failures saved any progress.
        EXPECT_FALSE(m_Store.HasKey("color_connect_level_with_1"));
        // The info page has to go before the next case, or that case's wait would find this one
        // already open.
        Mgr().ClosePanel<hub::GameInfoPanel>();
        Advance(0.2f);
    }
}

TEST_F(ColorConnectPanelTest, ADamagedStoreOpensLevelOneWithThreeHints) {
    // Neither text can be decoded. Each key must report its own error once and fall back to its
    // default, without stopping the panel from opening.
    m_Store.SetString("color_connect_level_with_1", "not a cipher text");
    m_Store.SetString("color_connect_hint_count", "not a cipher text");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->CurrentLevel(), 1);
    EXPECT_EQ(HintText(), "3");
    EXPECT_EQ(ErrorsWith("color_connect_level_with_1"), 1u);
    EXPECT_EQ(ErrorsWith("color_connect_hint_count"), 1u);
}

TEST_F(ColorConnectPanelTest, PassedPuzzleBackAndResetLeaveOrClearInAnyState) {
    // Back while the background is still appearing.
    panel = OpenAndShow<ColorConnectPanel>({std::any(hub_test::Entry(1, "ColorConnect", 3, 3, 3)),
                                            std::any(GameDifficulty::Easy), std::any(hub::GameModel::None)});
    ASSERT_NE(panel, nullptr);
    // Long enough for the build to have placed some tiles but not to have finished, so both
    // buttons are pressed in the middle of it.
    Advance(0.1f);
    panel->Reset->Press();
    EXPECT_TRUE(Logged("Event:Connect_Gamepage_Click_Restart"));
    // Leaving ends the half-done build at once: the closing page drops its pools before it goes.
    const engine::SceneObject* bgs = panel->Grid->Owner().Find("BgConnect");
    ASSERT_NE(bgs, nullptr);
    const int tiles = bgs->ChildCount();
    EXPECT_GT(tiles, 0);
    panel->Back->Press();
    // A short wait, because bgs is a raw pointer into the closing page and is read once more. An
    // unchanged tile count shows that the build has stopped.
    Advance(0.05f);
    EXPECT_EQ(bgs->ChildCount(), tiles);
    EXPECT_TRUE(Logged("Event:Connect_Gamepage_Click_Return"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<ColorConnectPanel>() == nullptr; }));
    // Leaves time for any remaining build step to run; one that survived the page would log the
    // level start.
    Advance(1);
    EXPECT_FALSE(Logged("Event:Connect_Gamepage_Level_Start level=1 difficulty=easy"));
    // Closes the info page that Back led to, so that the second half has to bring it up again by
    // itself.
    Mgr().ClosePanel<hub::GameInfoPanel>();
    Advance(0.2f);

    // Reset clears the drawn paths; the all-levels-passed card's back leads to the info page.
    ASSERT_NE(Open(), nullptr);
    Draw(panel->edges[0].tipPath);
    panel->Reset->Press();
    // Walks the whole board rather than the drawn path, so a link left on either side of a cut
    // would be noticed.
    for (int i = 0; i < grid->Board().CellCount(); ++i) EXPECT_TRUE(grid->Board().At(i).links.empty());
    m_Lines.clear();
    // Sent with level 1 unsolved: the handler leaves for the info page whatever state the board is
    // in.
    Bus().Send(hub::GameEvent::PassedPuzzle);
    EXPECT_TRUE(Logged("Event:Connect_Level_Finished_Page_Click_Back difficulty=easy"));
    EXPECT_FALSE(Logged("Interstitial")) << "ToHome asks, but level 1 is below 4";
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<ColorConnectPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace games::colorconnect::test
