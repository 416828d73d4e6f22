// The chess puzzles' page on the hub's page world with the shipped template and levels: the level
// opened from the stored progress and its texts, solving and the next level with its interstitial
// rule, the wrong-move and stalemate card a second later, Try Again, Reset, undo, hints and the
// rewarded advertisement, damaged progress and missing or broken level assets.
#include "games/chess/chess_puzzle_panel.h"

#include "engine/prefs/preference_store.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/json_helper.h"
#include "framework/ui/event_trigger_listener.h"
#include "games/chess/chess_context.h"
#include "games/chess/chess_panel.h"
#include "games/chess/dialogs/chess_game_result.h"
#include "games/chess/views/board_view_item.h"
#include "games/chess/views/pieces_view_item.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/games/chess/chess_fixture.h"
#include "tests/hub/nav/hub_fixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

using hub::GameDifficulty;
using hub::GameEvent;

using hub_test::SourceRes;

// A shipped puzzle's text; none for a name with no file, as the level source reports it.
std::optional<std::string> ReadLevel(const std::string& name) {
    // A name without a file is an expected case: the level after the last shipped one is asked for
    // below.
    const std::filesystem::path file = SourceRes() / "chess" / (name + ".json");
    if (!std::filesystem::exists(file)) return std::nullopt;
    return hub_test::ReadText(file);
}

// Takes chance out of the defender's answers: the value is 0 and a range gives its lower bound.
// The unnamed namespace keeps it apart from a class of the same name in other tests.
class FirstDraw final : public RandomDraw {
public:
    float Value() override { return 0.0f; }
    using RandomDraw::Range;
    int Range(int min, int /*max*/) override { return min; }
};

// Puts the puzzle page on a level source that the test controls. A text in levels wins over the
// shipped file of that name, and asked records each request, so a test can plant a level and also
// see which one the page wanted. The shared chess context, the preferences and the data folder are
// renewed for each test.
class ChessPuzzlePanelTest : public hub_test::HubFixture {
protected:
    ChessPuzzlePanelTest() {
        engine::folders::SetDataFolder(m_Dir / "data");
        engine::ClosePreferences();
        ChessContext::S().Reset();
        UseTemplate("Resources/UI/ChessPuzzlePanel.tpl.json");
        RegisterChess();
        // The source uses this fixture's members, so the destructor has to take it away before
        // they are gone.
        ChessPuzzlePanel::UseLevelSource([this](std::string_view name) -> std::optional<std::string> {
            asked.emplace_back(name);
            if (const auto it = levels.find(std::string(name)); it != levels.end()) return it->second;
            return ReadLevel(std::string(name));
        });
        // The sprites are made in memory, so the pieces need no picture files.
        ChessContext::S().dataHandle.SetSpriteSource([](const std::string& name) -> engine::SpritePtr {
            auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(10, 10));
            sprite->SetName(name);
            return sprite;
        });
        UseShippedTexts();
    }
    ~ChessPuzzlePanelTest() override {
        ChessPuzzlePanel::UseLevelSource(nullptr);
        ChessContext::S().Reset();
        engine::ClosePreferences();
        engine::folders::SetDataFolder({});
    }

    // Returns null when the page did not open. A later call points panel and board at the new
    // page, which is how a loop of cases moves on from one that has closed.
    ChessPuzzlePanel* Open(GameDifficulty difficulty = GameDifficulty::Easy) {
        panel = OpenAndShow<ChessPuzzlePanel>(
            {std::any(hub_test::Entry(18, "ChessPuzzle", 30, 30, 30)), std::any(difficulty), std::any(hub::GameModel::None)});
        board = panel ? panel->GameBoard_ChessGameBoard.Get() : nullptr;
        if (ChessAI* ai = panel ? panel->GameBoard_ChessAI.Get() : nullptr) {
            ai->SetShuffleDraw(std::make_unique<FirstDraw>());
            ai->SetRandomDraw(std::make_unique<FirstDraw>());
        }
        return panel;
    }
    // Closing takes some frames. Tells whether the page went in time; panel and board must not be
    // used after that.
    bool Gone() { return PumpUntil([this] { return Mgr().FindPanel<ChessPuzzlePanel>() == nullptr; }); }
    static void Click(engine::SceneObject& object) { object.GetComponent<fw::EventTriggerListener>()->onClick(object); }
    // A piece lies over its cell, so it takes the tap when there is one.
    void Tap(int x, int y) {
        if (PiecesViewItem* view = board->PosisItem(x, y)) Click(view->Owner());
        else Click(*board->Rect(x, y));
    }
    // A player move and the defender's answer, if any: 1.2 s.
    void Play(int fx, int fy, int tx, int ty) {
        // Selects, moves and lets the defender answer. After a wrong move the card is still due
        // when this returns, because its second starts once the move has landed.
        Tap(fx, fy);
        Tap(tx, ty);
        Advance(1.2f);
    }
    // Reads the solution from the open level, so the tests need not know the shipped moves. The
    // steps count the player's moves alone: step 1 is the move after the defender's first answer.
    void PlayHint(int step) {
        const HintMovesItem& move = board->Level().HintMoves.at(static_cast<std::size_t>(step));
        Play(move.Start.x, move.Start.y, move.End.x, move.End.y);
    }
    void Reward() {
        ASSERT_TRUE(m_Links->pendingReward);
        m_Links->pendingReward(true);
        // Cleared after use, so that a later Reward fails unless the page has asked again.
        m_Links->pendingReward = nullptr;
        Advance(0.1f);
    }
    static bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }
    // A label that is not there gives a text that no expected value matches, so the test fails
    // with a readable message.
    static std::string Label(const engine::Ref<fw::MyTMP>& text) { return text ? text->GetText() : "<none>"; }
    // The card lies in the dialogs' layer, and both have to be active for it to count as shown.
    bool CardShown() const { return Shown(panel->GameResult_ChessGameResult.Get()) && Shown(panel->Dialogs.Get()); }
    UserData& State() { return ChessContext::S().userData; }
    static void StoreLevel(GameDifficulty d, int level) { hub::SaveData::SaveChessLevel(d, level); }
    static std::string LevelText(const ChessGameData& level) { return fw::JsonHelper::ToJson(level); }

    ChessPuzzlePanel* panel = nullptr;
    ChessGameBoard* board = nullptr;
    std::vector<std::string> asked;              // level assets in the order asked for
    std::map<std::string, std::string> levels;  // level texts in place of the shipped ones
};

TEST_F(ChessPuzzlePanelTest, EachDifficultyOpensItsStoredLevelWithItsTexts) {
    // The expected texts come from the shipped levels: the stored number picks the asset, and the
    // level gives the player's side and the number of moves.
    const struct {
        GameDifficulty difficulty;
        int stored;
        const char* asset;
        const char* player;
        const char* moves;
    } cases[] = {
        {GameDifficulty::Easy, 1, "chess_easy_1", "You play White", "1 moves left"},
        {GameDifficulty::Medium, 2, "chess_medium_2", "You play Black", "2 moves left"},
        {GameDifficulty::Hard, 4, "chess_hard_4", "You play White", "3 moves left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        // Level 1 is not stored, so the first case also shows that a player without progress
        // starts there.
        if (c.stored > 1) StoreLevel(c.difficulty, c.stored);
        asked.clear();
        ASSERT_TRUE(Open(c.difficulty));
        // Comparing the whole list shows that one level was asked for, with no other request
        // before or after it.
        EXPECT_EQ(asked, std::vector<std::string>{c.asset});
        EXPECT_EQ(Label(panel->Title), "Level " + std::to_string(c.stored));
        EXPECT_EQ(Label(panel->Player), c.player);
        EXPECT_EQ(Label(panel->MadeIn), c.moves);
        EXPECT_TRUE(Shown(panel->Ads.Get())) << "no free hint: the advertisement icon";
        EXPECT_FALSE(Shown(panel->Count.Get()));
        EXPECT_FALSE(panel->Undo->Enabled());
        EXPECT_FALSE(Shown(panel->Dialogs.Get()));
        EXPECT_EQ(panel->gameState, hub::GameState::Gaming);
        // Views left from the level of the case before would make these counts differ.
        EXPECT_EQ(ChessContext::S().View_Items.size(), board->Level().Pieces.size());
        panel->Back->Press();
        EXPECT_TRUE(Gone());
        EXPECT_TRUE(Logged("Event:ChessPuzzle_Game_Click_Return"));
        EXPECT_EQ(hub::SaveData::GetChessLevel(c.difficulty), c.stored) << "leaving stores nothing";
    }
}

TEST_F(ChessPuzzlePanelTest, SolvingStoresTheNextLevelAndOnlyFromLevelFourAsksForAnInterstitial) {
    ASSERT_TRUE(Open());
    // The page stays open over all three levels, and the last round moves on to level 4.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        m_Lines.clear();
        // One hint move is enough, since each of these levels is a mate in one. The next level is
        // stored at this moment and not when the player goes on.
        PlayHint(0);
        EXPECT_EQ(hub::SaveData::GetChessLevel(GameDifficulty::Easy), level + 1);
        EXPECT_TRUE(Logged("Finished:ChessPuzzle Win Easy"));
        EXPECT_TRUE(Logged("Event:User_Game_Finish"));
        EXPECT_EQ(panel->gameState, hub::GameState::Gaming) << "a result leaves the state";
        // Stands for the result dialog's button that leads to the next puzzle.
        fw::EnumEventSystem::S().Send(GameEvent::ToNextPuzzle);
        EXPECT_EQ(Label(panel->Title), "Level " + std::to_string(level + 1));
        EXPECT_EQ(asked.back(), "chess_easy_" + std::to_string(level + 1));
        // The level being entered decides: going on to 2 or 3 asks for nothing, going on to 4
        // does.
        EXPECT_EQ(CountOf("Interstitial"), level == 3 ? 1u : 0u);
        EXPECT_FALSE(panel->Undo->Enabled());
    }
    // Drops the line of the round before, so that the count below is Back's own.
    m_Lines.clear();
    panel->Back->Press();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(CountOf("Interstitial"), 1u) << "Back from level 4 asks too";
}

TEST_F(ChessPuzzlePanelTest, AWrongMoveShowsTheCardASecondLaterAndTryAgainKeepsTheHints) {
    ASSERT_TRUE(Open());
    // There is no free hint in a puzzle, so this press asks for an advertisement, and the reward
    // gives the hint that has to survive the failure.
    panel->Hint->Press();
    Reward();
    ASSERT_EQ(panel->Progress().hints, 1);
    // Separate taps in place of Play, whose 1.2 s would run into the card's delay. The wait below
    // stops as soon as the level has failed, and the delay is measured from there.
    Tap(0, 0);
    Tap(1, 0);  // the king steps aside: no mate
    PumpUntil([this] { return State().CheckChessGameState(ChessGameState::Failed); });
    EXPECT_FALSE(CardShown());
    // The level is already lost although no card shows it yet, so the press must cost nothing.
    panel->Hint->Press();
    EXPECT_EQ(panel->Progress().hints, 1) << "no hint is spent before the card";
    EXPECT_FALSE(board->TipsShowing());
    // 0.9 s after the failure the card is still hidden, and at 1.1 s it is shown, which places it
    // at about one second.
    Advance(0.9f);
    EXPECT_FALSE(CardShown());
    Advance(0.2f);
    ASSERT_TRUE(CardShown());
    EXPECT_TRUE(panel->GameResult_ChessGameResult->IsLost());
    EXPECT_EQ(Label(panel->GameResult_ChessGameResult->title), "Wrong move");
    EXPECT_EQ(Label(panel->GameResult_ChessGameResult->message), "That move does not solve the puzzle.");
    EXPECT_TRUE(Logged("Event:ChessPuzzle_WrongMove_Show"));
    panel->GameResult_ChessGameResult->tryAgain->Press();
    EXPECT_TRUE(Logged("Event:ChessPuzzle_WrongMove_Click_TryAgain"));
    EXPECT_FALSE(Shown(panel->Dialogs.Get()));
    // The king had stepped to (1, 0), so finding a piece on (0, 0) shows that the move was taken
    // back.
    EXPECT_NE(board->PosisItem(0, 0), nullptr) << "the level from its start";
    EXPECT_EQ(Label(panel->MadeIn), "1 moves left");
    EXPECT_EQ(panel->Progress().hints, 1);
    EXPECT_TRUE(Shown(panel->Count.Get()));
    EXPECT_FALSE(panel->Undo->Enabled());
    panel->Hint->Press();
    EXPECT_EQ(panel->Progress().hints, 0);
    EXPECT_TRUE(board->TipsShowing());
    // The two logged presses are the one that led to the reward and the last one, which spent it.
    EXPECT_EQ(CountOf("Event:ChessPuzzle_Game_Click_Hint"), 2u) << "the refused tap logs nothing";
}

TEST_F(ChessPuzzlePanelTest, AStalematedDefenderFailsWithTheWrongMoveCard) {
    // Black has a king on a8; White has a king on c7 and a queen on b1. The listed solution is the
    // queen to b7, guarded by the king, which is mate.
    ChessGameData level = LevelFromFen("k7/2K5/8/8/8/8/8/1Q6");
    // The position text gives no move count or solution. Both are set here, as a puzzle needs one
    // hint move for each counted move.
    level.MoveCount = 1;
    level.HintMoves = {{Item(1, 0), Item(1, 6)}};
    levels["chess_easy_1"] = LevelText(level);
    ASSERT_TRUE(Open());
    // The queen goes to b6 and not to b7. The black king is not attacked, but a7, b7 and b8 all
    // are, so Black has no move left.
    Play(1, 0, 1, 5);
    Advance(1.0f);
    ASSERT_TRUE(CardShown());
    EXPECT_TRUE(board->IsStalemate());
    // Stalemate is a failure for a puzzle, so the card is the lost one and not the draw card.
    EXPECT_TRUE(panel->GameResult_ChessGameResult->IsLost());
    EXPECT_TRUE(Logged("Event:ChessPuzzle_WrongMove_Show"));
    EXPECT_FALSE(Logged("Event:ChessPuzzle_Stalemate_Show"));
}

TEST_F(ChessPuzzlePanelTest, TheCardDueWhenThePanelClosesOrTheLevelRestartsNeverShows) {
    ASSERT_TRUE(Open());
    Play(0, 0, 1, 0);
    // The level has failed and the card is due, which is the moment that both halves of this test
    // need.
    ASSERT_TRUE(State().CheckChessGameState(ChessGameState::Failed));
    fw::EnumEventSystem::S().Send(GameEvent::ReStart);
    // Longer than the card's second, so a card that outlived the restart would be visible by now.
    Advance(1.2f);
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(Logged("Event:ChessPuzzle_WrongMove_Show"));

    // The restart has put the king back on (0, 0), so the same wrong move can be made again, this
    // time with the page closing during the wait.
    Play(0, 0, 1, 0);
    panel->CloseSelfPanel();
    EXPECT_TRUE(Gone());
    Advance(1.2f);
    EXPECT_FALSE(Logged("Event:ChessPuzzle_WrongMove_Show"));
}

TEST_F(ChessPuzzlePanelTest, ResetRestartsAtOnceBeforeAMoveAndAsksAfterOne) {
    // A medium level takes two moves, so one right move leaves it unfinished and there is
    // something to lose by a reset.
    ASSERT_TRUE(Open(GameDifficulty::Medium));
    panel->Reset->Press();
    EXPECT_FALSE(Logged("RestartPrompt:ChessPuzzle"));
    PlayHint(0);
    ASSERT_EQ(Label(panel->MadeIn), "1 moves left");
    panel->Reset->Press();
    EXPECT_TRUE(Logged("RestartPrompt:ChessPuzzle"));
    EXPECT_EQ(Label(panel->MadeIn), "1 moves left") << "not before the answer";
    // Answers the prompt by hand with the event that restarts the level.
    fw::EnumEventSystem::S().Send(GameEvent::ReStart);
    EXPECT_EQ(Label(panel->MadeIn), "2 moves left");
    // The solution's first move starts from a piece, so that square is occupied again once the
    // level is back at its start.
    const HintMovesItem& first = board->Level().HintMoves[0];
    EXPECT_NE(board->PosisItem(first.Start.x, first.Start.y), nullptr);
}

TEST_F(ChessPuzzlePanelTest, UndoGivesBackTheMoveAndItsCount) {
    ASSERT_TRUE(Open(GameDifficulty::Medium));
    PlayHint(0);
    ASSERT_EQ(Label(panel->MadeIn), "1 moves left");
    ASSERT_TRUE(panel->Undo->Enabled());
    panel->Undo->Press();
    // Time for the undo to run. It takes back the defender's answer as well, so the button has
    // nothing left to undo.
    Advance(0.7f);
    EXPECT_TRUE(Logged("Event:ChessPuzzle_Game_Click_WithDraw"));
    EXPECT_EQ(Label(panel->MadeIn), "2 moves left");
    EXPECT_FALSE(panel->Undo->Enabled());
    EXPECT_NE(panel->Undo->Owner().GetComponent<engine::Image>()->GetMaterial(), nullptr) << "greyed";
    // Plays the whole solution again. A piece, a turn or a count left wrong by the undo would keep
    // the second move from ending in mate.
    PlayHint(0);
    PlayHint(1);
    EXPECT_TRUE(Logged("Finished:ChessPuzzle Win Medium")) << "the line still mates";
}

TEST_F(ChessPuzzlePanelTest, HintsComeFromRewardsAndLastForTheVisit) {
    ASSERT_TRUE(Open());
    // With no advertisement ready, the press ends in the toast and gives nothing.
    m_Links->rewardReady = false;
    panel->Hint->Press();
    EXPECT_TRUE(Logged("Toast:" + fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward) + " 2.5"));
    EXPECT_FALSE(board->TipsShowing());
    m_Links->rewardReady = true;
    panel->Hint->Press();
    Reward();
    EXPECT_EQ(Label(panel->HintCount), "1");
    EXPECT_TRUE(Shown(panel->Count.Get()));
    EXPECT_FALSE(board->TipsShowing()) << "a bought hint waits for its tap";
    // Solving by the known move needs no hint, so the bought one is still unspent when the next
    // level opens.
    PlayHint(0);
    fw::EnumEventSystem::S().Send(GameEvent::ToNextPuzzle);
    EXPECT_EQ(panel->Progress().hints, 1) << "the next level keeps the bought hint";
    panel->Hint->Press();
    EXPECT_EQ(panel->Progress().hints, 0);
    EXPECT_TRUE(Shown(panel->Ads.Get()));
    const HintMovesItem& step = board->Level().HintMoves[0];
    // The hint marks the cell to move from as well as the cell to move to.
    EXPECT_TRUE(ChessContext::S().CellView(step.Start.x, step.Start.y)->IsTips());
    EXPECT_TRUE(ChessContext::S().CellView(step.End.x, step.End.y)->IsTips());
    // Each of the three presses is logged: the one refused for want of an advertisement, the one
    // that led to the reward and the one that spent the hint.
    EXPECT_EQ(CountOf("Event:ChessPuzzle_Game_Click_Hint"), 3u);
    panel->Back->Press();
    EXPECT_TRUE(Gone());
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->Progress().hints, 0) << "a new visit starts without";
}

TEST_F(ChessPuzzlePanelTest, DamagedProgressIsLoggedAndOpensLevelOne) {
    // The first two cases are readable numbers below the lowest level. The third puts plain words
    // under the key of the Easy progress, so the reading itself fails and the log names the key.
    const struct {
        const char* what;
        std::function<void()> store;
        const char* logged;
    } cases[] = {
        {"0", [] { StoreLevel(GameDifficulty::Easy, 0); }, "level 0 is below 1"},
        {"negative", [] { StoreLevel(GameDifficulty::Easy, -3); }, "level -3 is below 1"},
        {"garbled", [] { fw::CSecurePrefs::SetString("chess_level_with_1", "not a level", true); }, "chess_level_with_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites what the case before left, under the same difficulty.
        c.store();
        asked.clear();
        m_Capture.Clear();
        ASSERT_TRUE(Open());
        EXPECT_EQ(asked, std::vector<std::string>{"chess_easy_1"});
        EXPECT_EQ(Label(panel->Title), "Level 1");
        EXPECT_TRUE(m_Capture.Contains(c.logged));
        panel->Back->Press();
        EXPECT_TRUE(Gone());
    }
}

TEST_F(ChessPuzzlePanelTest, AMissingOrBrokenLevelIsLoggedByNameAndLeadsBackToTheInfoPage) {
    // The rook goes from h1 to h8 and mates the king on a8, with the white king on b6 covering its
    // way out. The puzzle is sound until its board is changed below.
    ChessGameData offBoard = LevelFromFen("k7/8/1K6/8/8/8/8/7R");
    offBoard.MoveCount = 1;
    offBoard.HintMoves = {{Item(7, 0), Item(7, 7)}};
    // The cells are listed column by column, eight to a column, so index 56 is (7, 0). The rook is
    // left on a square that is no longer part of the board.
    offBoard.Board.erase(offBoard.Board.begin() + 7 * 8);  // h1, under the rook
    levels["chess_easy_6"] = LevelText(offBoard);
    levels["chess_easy_7"] = "{ not json";
    const struct {
        int stored;
        const char* name;
    } cases[] = {{31, "chess_easy_31"}, {6, "chess_easy_6"}, {7, "chess_easy_7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLevel(GameDifficulty::Easy, c.stored);
        m_Capture.Clear();
        m_Lines.clear();
        // Not through Open, which waits for a page to be shown; this one gives up and leads back
        // by itself.
        Mgr().OpenPanel<ChessPuzzlePanel>(
            {std::any(hub_test::Entry(18, "ChessPuzzle", 30, 30, 30)), std::any(GameDifficulty::Easy), std::any(hub::GameModel::None)});
        EXPECT_TRUE(PumpUntil([this] { return Logged("Transition:auto"); }));
        EXPECT_TRUE(Gone());
        EXPECT_TRUE(m_Capture.Contains(c.name));
        EXPECT_TRUE(Logged("Toast:More games coming soon 2.5"));
        // These level numbers are all above 3, where leaving would otherwise ask for an
        // interstitial. A level that never opened must not.
        EXPECT_FALSE(Logged("Interstitial"));
    }
}

TEST_F(ChessPuzzlePanelTest, TheAllPassedDialogsBackLeavesWithTheDifficulty) {
    // The number after the last shipped level. The text of level 30 is planted under its name so
    // that the page can open there.
    StoreLevel(GameDifficulty::Hard, 31);
    levels["chess_hard_31"] = *ReadLevel("chess_hard_30");
    ASSERT_TRUE(Open(GameDifficulty::Hard));
    // Stands for the Back button of the dialog shown once all the levels are passed.
    fw::EnumEventSystem::S().Send(GameEvent::PassedPuzzle);
    EXPECT_TRUE(Gone());
    EXPECT_TRUE(Logged("Event:ChessPuzzle_Level_Finished_Back difficulty=hard"));
    // Level 31 lies above the first three, so leaving asks for an interstitial, and does so once.
    EXPECT_EQ(CountOf("Interstitial"), 1u);
}

}  // namespace
}  // namespace games::chess::test
