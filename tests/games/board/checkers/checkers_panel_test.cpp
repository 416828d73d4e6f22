// The checkers panel from its shipped templates: a new game, the computer's timed reply, undo and
// its counts, the draw offer, restarts, the saved game behind the continue prompt, damaged saves
// and leaving during the computer's turn.
#include "games/board/checkers/checkers_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "framework/runtime/c_secure_prefs.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/games/board/checkers/map_text.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::checkers::test {
namespace {

using hub::GameDifficulty;
using hub::GameModel;
using hub::GameState;

// Red steps (0,0)-(1,1); blue's man on (6,2) then takes three pieces, the second a king, and is
// crowned on (0,4).
constexpr std::array<std::string_view, 8> kReply{
    "........", "..b.....", "...r....", "........", ".....R..", "........", ".....r..", "r......."};

CheckersCache CacheOf(const std::array<std::string_view, 8>& rows, bool redTurn, int turnCount = 5) {
    CheckersCache cache = CheckersGame::FromMap(MapOf(rows), redTurn, turnCount).ToCache(true);
    return cache;
}

class CheckersPanelTest : public hub_test::HubFixture {
protected:
    CheckersPanelTest() {
        UseTemplate("Resources/UI/CheckersPanel.tpl.json");
        // Outside the asset table the cell template loads from the UI folder.
        UseTemplate("checkers/CheckersItem.tpl.json");
        RegisterCheckers();
    }

    CheckersPanel* Open(GameModel model = GameModel::Bot, GameDifficulty difficulty = GameDifficulty::Medium) {
        panel = OpenAndShow<CheckersPanel>(
            {std::any(hub_test::Entry(29, "Checkers")), std::any(difficulty), std::any(model)});
        board = panel ? panel->GameBoard_CheckersBoard.Get() : nullptr;
        Advance(0.7f);  // set up
        return panel;
    }
    // Opens on `cache` stored for the difficulty and continues it.
    void OpenOn(const CheckersCache& cache, GameDifficulty difficulty = GameDifficulty::Medium) {
        hub::SaveData::SaveCheckersCache(difficulty, cache);
        ASSERT_TRUE(Open(GameModel::Bot, difficulty));
        ASSERT_TRUE(Logged("Recover:Checkers"));
        ASSERT_EQ(panel->gameState, GameState::Pause);
        Bus().Send(hub::GameEvent::ContinueGame);
        ASSERT_EQ(panel->gameState, GameState::Gaming);
    }
    static fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }
    void Script(std::vector<float> values, std::vector<int> indices) {
        board->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::move(values), std::move(indices)));
    }
    // A tap on the piece, then on the target, and the glide.
    void Move(Point from, Point to) {
        board->OnChessClick(board->GetChess(from.x, from.y));
        board->OnGridItemClick(to);
        Advance(0.35f);
    }
    std::size_t PieceCount() const { return board->Pieces().size(); }
    std::optional<CheckersCache> Saved(GameDifficulty d = GameDifficulty::Medium) const {
        return hub::SaveData::GetCheckersCache<CheckersCache>(d);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("Checkers") != std::string::npos) out.push_back(line.text);
        return out;
    }

    CheckersPanel* panel = nullptr;
    CheckersBoard* board = nullptr;
};

TEST_F(CheckersPanelTest, NewGameAndTwoQuickRestarts) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(PieceCount(), 24u);
    EXPECT_TRUE(board->GetGame().IsRedTurn());
    EXPECT_EQ(board->GetGame().TurnCount(), 1);
    EXPECT_FALSE(board->DrawShown());
    EXPECT_TRUE(Logged("Event:CHECKERS_Gamepage_Computer_Start difficulty=medium"));
    EXPECT_EQ(panel->YouScore->GetText(), "12");
    EXPECT_FALSE(panel->Undo->Interactable());

    // Before any move Reset starts at once; twice in a row still leaves one set of pieces.
    panel->OnResetClick();
    panel->OnResetClick();
    EXPECT_FALSE(Logged("RestartPrompt:Checkers"));
    Advance(0.7f);
    EXPECT_EQ(PieceCount(), 24u);
    EXPECT_EQ(panel->gameState, GameState::Gaming);

    // After a move it asks first.
    Script({0.0f}, {0, 0});
    Move({2, 2}, {3, 3});
    panel->OnResetClick();
    EXPECT_TRUE(Logged("RestartPrompt:Checkers"));
}

TEST_F(CheckersPanelTest, ComputersThreeJumpReplyIsTimedAndOneUndoTakesItBack) {
    OpenOn(CacheOf(kReply, true));
    Script({0.0f, 0.0f, 0.0f}, {0, 0, 0, 0});
    Move({0, 0}, {1, 1});
    ASSERT_EQ(board->GetGame().History().size(), 1u);
    EXPECT_FALSE(board->CanUndo());  // the computer's turn
    panel->OnUndoClick();
    EXPECT_EQ(hub::SaveData::GetCheckersHintCount(), 1);
    // 0.5 s of thought, then each jump counts after its 0.3 s glide and is followed by 0.5 s.
    auto historyAt = [this](float seconds) {
        Advance(seconds);
        return board->GetGame().History().size();
    };
    EXPECT_EQ(historyAt(0.65f), 1u);
    EXPECT_EQ(historyAt(0.2f), 2u);
    EXPECT_EQ(historyAt(0.3f), 2u);
    EXPECT_EQ(historyAt(0.2f), 3u);
    EXPECT_EQ(historyAt(0.3f), 3u);
    EXPECT_EQ(historyAt(0.2f), 4u);
    Advance(0.6f);
    ASSERT_TRUE(board->GetGame().IsRedTurn());
    EXPECT_EQ(PieceCount(), 2u);
    EXPECT_TRUE(board->GetChess(0, 4)->IsKing());

    // The first undo is free and spent for good; a second tap meanwhile undoes nothing more.
    ASSERT_TRUE(board->CanUndo());
    panel->OnUndoClick();
    panel->OnUndoClick();
    EXPECT_EQ(hub::SaveData::GetCheckersHintCount(), 0);
    Advance(1.6f);
    EXPECT_FALSE(board->Undoing());
    EXPECT_EQ(board->GetGame().GetMap(), MapOf(kReply));
    EXPECT_TRUE(board->GetGame().History().empty());
    EXPECT_EQ(PieceCount(), 5u);
    ASSERT_TRUE(board->GetChess(3, 5));
    EXPECT_TRUE(board->GetChess(3, 5)->IsKing());
    EXPECT_TRUE(board->GetChess(3, 5)->CrownShown());
    EXPECT_FALSE(board->GetChess(6, 2)->IsKing());
    EXPECT_EQ(panel->YouScore->GetText(), "4");

    // The next undo needs an advertisement: none ready changes nothing, a watched one undoes.
    Script({0.0f, 0.0f, 0.0f}, {0, 0, 0, 0});
    Move({0, 0}, {1, 1});
    Advance(3.0f);
    ASSERT_TRUE(board->CanUndo());
    EXPECT_TRUE(panel->Ads->Owner().ActiveSelf());
    m_Links->rewardReady = false;
    panel->OnUndoClick();
    Advance(0.1f);
    EXPECT_EQ(board->GetGame().History().size(), 4u);
    m_Links->rewardReady = true;
    panel->OnUndoClick();
    ASSERT_TRUE(m_Links->pendingReward);
    m_Links->pendingReward(true);
    Advance(1.6f);
    EXPECT_TRUE(board->GetGame().History().empty());
    EXPECT_EQ(hub::SaveData::GetCheckersHintCount(), 0);
}

TEST_F(CheckersPanelTest, DrawOfferAfterTwentyTurnsAndDrawDuringTheComputersPause) {
    // Blue's two men on row 7, far from red's two on row 0: no capture for a while.
    constexpr std::array<std::string_view, 8> kQuiet{
        ".b.b....", "........", "........", "........", "........", "........", "........", "r.r....."};
    OpenOn(CacheOf(kQuiet, true, 20));
    EXPECT_FALSE(board->DrawShown());
    Script({0.0f}, {0, 0});
    Move({0, 0}, {1, 1});
    EXPECT_EQ(board->GetGame().TurnCount(), 21);
    EXPECT_TRUE(board->DrawShown());
    EXPECT_EQ(CountOf("Event:CHECKERS_Gamepage_Draw_Show"), 1u);
    Advance(1.5f);  // the computer's step, then red's turn 22: still shown, reported once
    EXPECT_TRUE(board->GetGame().IsRedTurn());
    EXPECT_TRUE(board->DrawShown());
    EXPECT_EQ(CountOf("Event:CHECKERS_Gamepage_Draw_Show"), 1u);

    // Draw while the computer thinks: one dialog, and the computer never moves.
    Script({0.0f}, {0, 0});
    Move({0, 2}, {1, 3});
    ASSERT_FALSE(board->GetGame().IsRedTurn());
    board->OnDrawClick();
    board->OnDrawClick();
    Advance(2.0f);
    EXPECT_EQ(CountOf("Finished:Checkers Draw Medium"), 1u);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_EQ(board->GetGame().History().size(), 3u);
    EXPECT_TRUE(Logged("Event:CHECKERS_Gamepage_Click_Draw"));
}

TEST_F(CheckersPanelTest, FriendGamesShowNoDrawAndAreNeverStored) {
    ASSERT_TRUE(Open(GameModel::Friend));
    EXPECT_TRUE(Logged("Event:CHECKERS_Gamepage_Friend_Start"));
    EXPECT_FALSE(panel->Undo->Owner().ActiveSelf());
    EXPECT_TRUE(panel->Exit_CircelExit->Owner().ActiveSelf());
    Move({2, 2}, {3, 3});
    Move({5, 1}, {4, 0});
    EXPECT_TRUE(board->GetGame().IsRedTurn());
    panel->OnExitClick();
    Advance(0.5f);
    EXPECT_FALSE(Saved());
}

TEST_F(CheckersPanelTest, LeavingAfterAMoveStoresTheGameAndReopeningOffersIt) {
    ASSERT_TRUE(Open());
    panel->OnBackClick();  // before any move: nothing stored
    Advance(0.5f);
    EXPECT_FALSE(Saved());

    ASSERT_TRUE(Open());
    Script({0.0f}, {0, 0});
    Move({2, 2}, {3, 3});
    Advance(1.5f);  // the computer's reply
    ASSERT_TRUE(board->GetGame().IsRedTurn());
    const Map played = board->GetGame().GetMap();
    panel->OnBackClick();
    Advance(0.5f);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->histories.size(), 2u);
    EXPECT_TRUE(Logged("Event:CHECKERS_Gamepage_Click_Return"));

    m_Lines.clear();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Logged("Recover:Checkers"));
    EXPECT_FALSE(Saved());  // deleted as it was read
    EXPECT_EQ(panel->gameState, GameState::Pause);
    EXPECT_EQ(board->GetGame().GetMap(), played);
    EXPECT_EQ(PieceCount(), 24u);
    EXPECT_TRUE(panel->Undo->Interactable());
    // New game from the prompt.
    Bus().Send(hub::GameEvent::NewPuzzle);
    Advance(0.7f);
    EXPECT_EQ(board->GetGame().GetMap(), CheckersGame::New().GetMap());
    EXPECT_EQ(panel->gameState, GameState::Gaming);
}

TEST_F(CheckersPanelTest, RestoredGamesResumeWithTheRightSide) {
    // Saved inside red's continued capture: blue moves next, the computer once continued.
    constexpr std::array<std::string_view, 8> kChain{
        "........", "b.......", ".....b..", "........", "...b....", "........", ".b......", "r.....r."};
    CheckersGame inside = *CheckersGame::FromMap(MapOf(kChain), true).Play({0, 0}, {2, 2});
    ASSERT_TRUE(inside.Continuing());
    OpenOn(inside.ToCache(true));
    EXPECT_FALSE(board->GetGame().IsRedTurn());
    Script({0.0f}, {0, 0, 0});
    Advance(1.0f);
    EXPECT_TRUE(board->GetGame().IsRedTurn());
    EXPECT_EQ(board->GetGame().History().size(), 2u);
    panel->OnBackClick();
    Advance(0.3f);

    // Saved during the computer's turn after some of its jumps: red moves next.
    CheckersGame blue = *CheckersGame::FromMap(MapOf(kReply), true).Play({0, 0}, {1, 1});
    blue = *blue.Play({6, 2}, {4, 4});
    ASSERT_TRUE(blue.Continuing());
    m_Lines.clear();
    OpenOn(blue.ToCache(true));
    EXPECT_TRUE(board->GetGame().IsRedTurn());
    Advance(1.0f);
    EXPECT_EQ(board->GetGame().History().size(), 2u);  // the computer does not move
}

TEST_F(CheckersPanelTest, DamagedSavesStartANewGame) {
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"bad JSON", [] { fw::CSecurePrefs::SetString("checkers_cache_with_2", "{\"chesses\": [", true); }},
        {"a piece on (0, 1)",
         [] {
             CheckersCache c = CheckersGame::New().ToCache(true);
             c.chesses[0].y = 1;
             hub::SaveData::SaveCheckersCache(GameDifficulty::Medium, c);
         }},
        {"13 red pieces",
         [] {
             CheckersCache c = CheckersGame::New().ToCache(true);
             c.chesses.push_back({4, 4, true, false});
             hub::SaveData::SaveCheckersCache(GameDifficulty::Medium, c);
         }},
    };
    for (const Case& c : cases) {
        c.store();
        m_Lines.clear();
        ASSERT_TRUE(Open()) << c.name;
        EXPECT_FALSE(Logged("Recover:Checkers")) << c.name;
        EXPECT_EQ(panel->gameState, GameState::Gaming) << c.name;
        EXPECT_EQ(PieceCount(), 24u) << c.name;
        EXPECT_FALSE(Saved()) << c.name;
        panel->OnBackClick();
        Advance(0.5f);
    }
    EXPECT_GE(Errors().size(), 2u);
}

TEST_F(CheckersPanelTest, BackDuringTheComputersTurn) {
    ASSERT_TRUE(Open(GameModel::Bot, GameDifficulty::Hard));
    Move({2, 2}, {3, 3});
    Advance(0.6f);  // the computer's glide is under way
    panel->OnBackClick();
    Advance(2.0f);
    EXPECT_EQ(Mgr().FindPanel<CheckersPanel>(), nullptr);
    ASSERT_TRUE(Saved(GameDifficulty::Hard));
}

}  // namespace
}  // namespace games::checkers::test
