// The ludo panel from its shipped templates: turns, rolls and moves with their timings, the
// computer's turn, new games started while steps of the last one wait, the saved game on Back
// (also in the middle of a move) behind the continue prompt, and damaged saves.
#include "games/board/ludo/ludo_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/anim/anim_types.h"
#include "framework/runtime/c_secure_prefs.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::ludo {
namespace {

using hub::GameDifficulty;
using hub::GameModel;
using hub::GameState;

constexpr Pieces kHome{-1, -1, -1, -1};

inline std::filesystem::path SourceRes() { return std::filesystem::path(__FILE__).parent_path() / "../../../../res"; }

class LudoPanelTest : public hub_test::HubFixture {
protected:
    LudoPanelTest() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(SourceRes() / "Resources" / "UI" / "LudoPanel.tpl.json", ui / "LudoPanel.tpl.json");
        // Outside the asset table the tile template loads from the UI folder.
        std::filesystem::copy_file(SourceRes() / "ludo" / "LudoRoadItem.tpl.json", ui / "LudoRoadItem.tpl.json");
        engine::RegisterAnimTypes();
        RegisterLudo();
    }

    LudoPanel* Open(GameModel model = GameModel::Bot, GameDifficulty difficulty = GameDifficulty::Medium) {
        panel = OpenAndShow<LudoPanel>({std::any(hub_test::Entry(28, "Ludo")), std::any(difficulty), std::any(model)});
        board = panel ? panel->GameBoard_LudoBoard.Get() : nullptr;
        return panel;
    }
    // The dice values (and the computer's picks) in the order they are drawn.
    ScriptedRandomDraw& Script(std::vector<int> indices) {
        auto random = std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::move(indices));
        ScriptedRandomDraw& ref = *random;
        board->SetRandomDraw(std::move(random));
        return ref;
    }
    // Red's roll once its button is up (1 s after the turn change) and the face (0.33 s).
    void RedRolls() {
        board->OnRedRollClick();
        Advance(0.4f);
    }
    static fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }
    std::optional<LudoCache> Saved(GameDifficulty d = GameDifficulty::Medium) const { return hub::SaveData::GetLudoCache<LudoCache>(d); }
    void Store(const LudoCache& cache, GameDifficulty d = GameDifficulty::Medium) { hub::SaveData::SaveLudoCache(d, cache); }
    bool AllHome() const { return board->GetGame().GetPieces(true) == kHome && board->GetGame().GetPieces(false) == kHome; }
    std::size_t PieceObjects() const {
        const engine::RectTransform* parent = board->chessParent.Get();
        std::size_t n = 0;
        for (int i = 0; parent && i < parent->ChildCount(); ++i) {
            if (!parent->GetChild(i)->Owner().IsDestroyRequested()) ++n;
        }
        return n;
    }
    std::size_t LudoErrors() const {
        std::size_t n = 0;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("LudoBoard: the saved") != std::string::npos) ++n;
        return n;
    }

    LudoPanel* panel = nullptr;
    LudoBoard* board = nullptr;
};

TEST_F(LudoPanelTest, EnteringOnASixRollsAgainAndAPlainRollPassesTheTurn) {
    ASSERT_TRUE(Open(GameModel::Bot, GameDifficulty::Easy));
    ScriptedRandomDraw& random = Script({6, 2});
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_TRUE(Logged("Event:LUDO_Gamepage_Computer_Start difficulty=easy"));
    EXPECT_EQ(PieceObjects(), 8u);
    EXPECT_EQ(board->grid->BaseNodes().size(), 225u);
    EXPECT_FALSE(board->RollShown(true));
    board->OnRedRollClick();  // before the button is up: refused
    Advance(0.9f);
    EXPECT_FALSE(board->RollShown(true));
    Advance(0.3f);
    EXPECT_TRUE(board->RollShown(true));
    EXPECT_FALSE(board->RollShown(false));
    EXPECT_TRUE(random.Calls().empty());
    RedRolls();
    EXPECT_EQ(board->GetGame().GetPhase(), Phase::Choose);
    EXPECT_EQ(board->GetGame().Movable().size(), 4u);
    EXPECT_TRUE(board->GetChess(true, 2)->CanMove());
    panel->OnResetClick();  // nothing has left home: a new game at once, no prompt
    EXPECT_FALSE(Logged("RestartPrompt:Ludo"));
    EXPECT_EQ(board->GetGame().GetPhase(), Phase::Roll);
    EXPECT_EQ(PieceObjects(), 8u);

    Advance(1.2f);
    Script({6, 2});
    RedRolls();
    board->OnChessTap(2);
    EXPECT_FALSE(board->GetChess(true, 0)->CanMove());
    Advance(0.7f);  // entering takes 0.6 s
    EXPECT_EQ(board->GetChess(true, 2)->Index(), 0);
    EXPECT_EQ(board->PiecesOn({1, 6}).size(), 1u);
    EXPECT_TRUE(board->GetGame().IsRedTurn());  // the six rolls again
    Advance(0.2f);
    RedRolls();  // a 2: the piece is the only one that moves
    ASSERT_EQ(board->GetGame().Movable(), (std::vector<int>{2}));
    board->OnChessTap(2);
    Advance(0.75f);
    EXPECT_EQ(board->GetChess(true, 2)->Index(), 2);
    EXPECT_EQ(board->PiecesOn(RoadCells(true)[2]).size(), 1u);
    EXPECT_TRUE(board->PiecesOn({1, 6}).empty());
    EXPECT_FALSE(board->GetGame().IsRedTurn());
    panel->OnResetClick();  // a piece has left home: asks first
    EXPECT_TRUE(Logged("RestartPrompt:Ludo"));
    EXPECT_TRUE(Logged("Event:LUDO_Gamepage_Click_Restart"));
}

TEST_F(LudoPanelTest, TheComputerWaitsBeforeEachRollAndMove) {
    ASSERT_TRUE(Open(GameModel::Bot, GameDifficulty::Medium));
    // Red 3; blue 6, brings out the fourth piece, rolls 1 and moves it (its only choice).
    ScriptedRandomDraw& random = Script({3, 6, 3, 1, 0});
    Advance(1.2f);
    RedRolls();
    Advance(0.5f);  // nothing to move: the turn passes
    EXPECT_FALSE(board->GetGame().IsRedTurn());
    Advance(1.18f);  // blue's turn change, and 0.3 s more before the computer rolls
    EXPECT_EQ(random.Calls().size(), 1u);
    Advance(0.22f);
    EXPECT_EQ(random.Calls().size(), 2u);
    Advance(0.35f);  // the face: a six with all at home, the piece is picked ...
    EXPECT_EQ(board->GetGame().GetPhase(), Phase::Choose);
    EXPECT_EQ(random.Calls().size(), 3u);
    EXPECT_EQ(board->GetGame().GetPieces(false), kHome);  // ... and moved 0.3 s later
    Advance(0.45f);
    EXPECT_EQ(board->GetGame().GetPieces(false), (Pieces{-1, -1, -1, 0}));
    Advance(0.8f);  // entering (0.6 s), then the extra roll 0.3 s later
    EXPECT_EQ(random.Calls().size(), 4u);
    Advance(0.9f);
    EXPECT_EQ(board->GetGame().GetPieces(false), (Pieces{-1, -1, -1, 1}));
    EXPECT_TRUE(random.Exhausted());
}

// A new game started while a roll, a choice, a move or the computer's turn of the last one
// waits: nothing of the old game reaches the new one.
TEST_F(LudoPanelTest, NewGamesLeaveTheStepsOfTheLastOneBehind) {
    ASSERT_TRUE(Open(GameModel::Bot, GameDifficulty::Easy));
    const auto clean = [this](const char* stage) {
        EXPECT_TRUE(AllHome()) << stage;
        EXPECT_TRUE(board->GetGame().IsRedTurn()) << stage;
        EXPECT_EQ(board->GetGame().GetPhase(), Phase::Roll) << stage;
        EXPECT_EQ(PieceObjects(), 8u) << stage;
        EXPECT_FALSE(board->Moving()) << stage;
        for (int k = 0; k < kPiecesPerSide; ++k) EXPECT_EQ(board->GetChess(false, k)->Index(), -1) << stage;
    };
    // During a roll.
    Script({6});
    Advance(1.2f);
    board->OnRedRollClick();
    Advance(0.1f);
    panel->OnResetClick();
    Advance(2.0f);
    clean("roll");
    EXPECT_TRUE(board->RollShown(true));
    // During the choice: a tap on an old piece does nothing.
    Script({6});
    RedRolls();
    panel->OnResetClick();
    board->OnChessTap(0);
    Advance(2.0f);
    clean("choice");
    // During a move (the game is played, so through the restart prompt).
    Script({6});
    RedRolls();
    board->OnChessTap(1);
    Advance(0.2f);
    panel->OnResetClick();
    Bus().Send(hub::GameEvent::ReStart);
    Advance(2.0f);
    clean("move");
    // During the computer's turn.
    Script({2, 6});
    RedRolls();
    Advance(0.5f + 1.0f + 0.35f);  // the computer has rolled
    ASSERT_FALSE(board->GetGame().IsRedTurn());
    panel->OnResetClick();
    Advance(3.0f);
    clean("computer");
}

TEST_F(LudoPanelTest, BackDuringAMoveStoresItFinishedWithItsCapture) {
    // Red at 10 rolls 4 onto red 14, where blue's piece 1 stands (blue 40).
    Store({true, 0, {10, -1, -1, -1}, {-1, 40, 5, -1}});
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Logged("Recover:Ludo"));
    EXPECT_FALSE(Saved());  // deleted as it was read
    EXPECT_EQ(panel->gameState, GameState::Pause);
    EXPECT_EQ(board->PiecesOn(RoadCells(true)[10]).size(), 1u);
    Bus().Send(hub::GameEvent::ContinueGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    Script({4});
    Advance(1.2f);
    RedRolls();
    board->OnChessTap(0);
    Advance(0.35f);  // one step of four
    ASSERT_TRUE(board->Moving());
    panel->OnBackClick();
    ASSERT_TRUE(Saved());
    EXPECT_FALSE(Saved()->isRed);  // blue rolls next
    EXPECT_EQ(Saved()->red, (std::vector<int>{14, -1, -1, -1}));
    EXPECT_EQ(Saved()->blue, (std::vector<int>{-1, -1, 5, -1}));
    EXPECT_TRUE(Logged("Event:LUDO_Gamepage_Click_Return"));
    Advance(1.0f);
    EXPECT_EQ(Mgr().FindPanel<LudoPanel>(), nullptr);

    // Reopened: the position, tinted for blue, behind the prompt; Continue gives blue the roll.
    m_Lines.clear();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Logged("Recover:Ludo"));
    EXPECT_FALSE(board->GetGame().IsRedTurn());
    EXPECT_EQ(board->GetGame().GetPieces(true), (Pieces{14, -1, -1, -1}));
    Advance(0.4f);
    const engine::Color tint = panel->Background->GetColor();
    EXPECT_NEAR(tint.r, panel->blue.r, 1e-4);
    EXPECT_NEAR(tint.b, panel->blue.b, 1e-4);
    Script({1, 0});
    Bus().Send(hub::GameEvent::ContinueGame);
    Advance(2.3f);  // the turn change, the roll, the pick and the step
    EXPECT_EQ(board->GetGame().Dice(), 1);
    EXPECT_EQ(board->GetGame().GetPieces(false), (Pieces{-1, -1, 6, -1}));
}

TEST_F(LudoPanelTest, FriendGamesAndUnplayedGamesAreNotStored) {
    ASSERT_TRUE(Open(GameModel::Bot));
    panel->OnBackClick();
    Advance(0.5f);
    EXPECT_FALSE(Saved());
    ASSERT_TRUE(Open(GameModel::Friend));
    EXPECT_TRUE(Logged("Event:LUDO_Gamepage_Friend_Start"));
    EXPECT_FALSE(panel->Back->Owner().ActiveSelf());
    EXPECT_TRUE(panel->Exit_CircelExit->Owner().ActiveSelf());
    Script({6});
    Advance(1.2f);
    RedRolls();
    board->OnChessTap(0);
    Advance(0.7f);
    ASSERT_TRUE(board->IsGamePlayed());
    board->SaveGame();
    panel->OnExitClick();
    Advance(0.5f);
    EXPECT_FALSE(Saved());
}

TEST_F(LudoPanelTest, DamagedSavesStartANewGame) {
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"bad JSON", [] { fw::CSecurePrefs::SetString("ludo_cache_with_2", "{\"red\": [", true); }},
        {"an index of 57", [this] { Store({true, 0, {57, -1, -1, -1}, {-1, -1, -1, -1}}); }},
        {"four red pieces at 56", [this] { Store({false, 0, {56, 56, 56, 56}, {3, -1, -1, -1}}); }},
    };
    for (const Case& c : cases) {
        c.store();
        m_Lines.clear();
        ASSERT_TRUE(Open()) << c.name;
        EXPECT_FALSE(Logged("Recover:Ludo")) << c.name;
        EXPECT_EQ(panel->gameState, GameState::Gaming) << c.name;
        EXPECT_TRUE(AllHome()) << c.name;
        EXPECT_FALSE(Saved()) << c.name;
        panel->OnBackClick();
        Advance(0.5f);
    }
    EXPECT_EQ(LudoErrors(), 2u);  // the bad JSON is reported by the store
}

}  // namespace
}  // namespace games::ludo
