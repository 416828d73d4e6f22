// The minesweeper page from its shipped templates: presses, long presses and floods on the
// virtual clock, a mine and its revive, the failure cascade, the win sequence, hints by free count
// and by advertisement, the streak rules, Back's saved map and damaged maps.
#include "tests/games/logic/minesweeper/minesweeper_world.h"

namespace games::minesweeper::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

// kEasy with every safe cell open but (6, 0), and the mine at (1, 0) flagged.
std::vector<std::string> OneCellFromTheEnd() {
    std::vector<std::string> board = kEasy;
    for (auto& row : board)
        for (char& c : row)
            if (c == '.') c = 'o';
    board[1][0] = '.';  // (6, 0)
    board[6][0] = 'F';  // (1, 0)
    return board;
}

class MinesweeperPanelTest : public MinesweeperWorld {};

TEST_F(MinesweeperPanelTest, OpeningLaysTheDifficultysBoard) {
    ASSERT_NE(Open(GameDifficulty::Hard), nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(grid->Game().Rows(), 14);
    EXPECT_EQ(grid->Game().Columns(), 9);
    EXPECT_EQ(grid->Game().Mines().size(), 27u);
    EXPECT_EQ(grid->GetItem({13, 8})->Owner().Name(), "13-8");
    EXPECT_EQ(grid->GetItem({13, 8})->Owner().Layer(), panel->Owner().Layer());
    EXPECT_EQ(panel->BombCount->GetText(), "27");
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_EQ(panel->AllTimeScore->GetText(), "0");
    EXPECT_EQ(panel->Difficulty->GetText(), "Hard mode");
    EXPECT_TRUE(Logged("Event:Minesweeper_Gamepage_Start difficulty=hard"));
    EXPECT_FALSE(Logged("Recover:Minesweeper"));
    EXPECT_TRUE(SaveData::GetMinesweeperGaming(GameDifficulty::Hard));
    // No move yet: the hint is off, without badges.
    EXPECT_FALSE(HintOn());
    EXPECT_FALSE(Visible(panel->Count.Get()));
    EXPECT_FALSE(Visible(panel->Ads.Get()));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(MinesweeperPanelTest, LongPressesFlagAndOnlyAReleaseOverThePressedCellTaps) {
    ASSERT_NE(Open(GameDifficulty::Easy, kEasy), nullptr);
    EXPECT_FALSE(HintOn()) << "a restored board of closed cells has no move";
    // Held over 0.8 s: a flag, and the release taps nothing.
    Press({7, 0});
    Advance(0.75f);
    EXPECT_FALSE(grid->Game().At({7, 0})->IsFlag());
    Advance(0.1f);
    EXPECT_TRUE(grid->Game().At({7, 0})->IsFlag());
    EXPECT_EQ(panel->BombCount->GetText(), "7");
    EXPECT_TRUE(HintOn());
    Release({7, 0});
    EXPECT_TRUE(grid->Game().At({7, 0})->IsFlag());
    // Released over another cell, or after leaving the board: nothing.
    Press({6, 0});
    Release({6, 1});
    Press({6, 0});
    grid->OnPointerExit(m_Event);
    Release({6, 0});
    EXPECT_FALSE(grid->Game().At({6, 0})->IsOpened());
    EXPECT_FALSE(grid->Game().At({6, 1})->IsOpened());
    // A tap opens a number; taps on opened cells and open-mode taps on flags do nothing.
    Tap({6, 0});
    EXPECT_TRUE(grid->Game().At({6, 0})->IsOpened());
    EXPECT_TRUE(grid->GetItem({6, 0})->count->Owner().ActiveSelf());
    EXPECT_EQ(grid->GetItem({6, 0})->count->GetText(), "1");
    Tap({6, 0});
    Tap({7, 0});
    EXPECT_TRUE(grid->Game().At({7, 0})->IsFlag());
    // Flag mode: taps toggle flags; more flags than mines keep the label at 0.
    panel->MinesweeperSwitch_MinesweeperSwitch->OnFlagClick();
    EXPECT_TRUE(grid->FlagMode());
    Tap({7, 0});
    EXPECT_FALSE(grid->Game().At({7, 0})->IsFlag());
    for (int column = 1; column < 8; ++column) Tap({4, column});
    Tap({5, 0});
    Tap({5, 1});
    EXPECT_EQ(grid->MineCounter(), -1);
    EXPECT_EQ(panel->BombCount->GetText(), "0");
    panel->MinesweeperSwitch_MinesweeperSwitch->OnShovelClick();
    EXPECT_FALSE(grid->FlagMode());
}

TEST_F(MinesweeperPanelTest, AFloodOpensRingByRingFiveHundredthsApart) {
    ASSERT_NE(Open(GameDifficulty::Easy, kEasy), nullptr);
    Tap({0, 3});
    EXPECT_TRUE(grid->Game().At({0, 3})->IsOpened()) << "ring 0 at once";
    EXPECT_TRUE(HintOn());
    Advance(0.033f);
    EXPECT_FALSE(grid->Game().At({0, 2})->IsOpened());
    Advance(0.033f);  // ring 1 at 0.05 s
    EXPECT_TRUE(grid->Game().At({0, 2})->IsOpened());
    EXPECT_TRUE(grid->Game().At({1, 4})->IsOpened());
    EXPECT_FALSE(grid->Game().At({0, 1})->IsOpened());
    Advance(0.05f);  // ring 2 at 0.1 s
    EXPECT_TRUE(grid->Game().At({0, 1})->IsOpened());
    // A cell flagged before its ring comes stays flagged.
    panel->MinesweeperSwitch_MinesweeperSwitch->OnFlagClick();
    Tap({7, 7});
    Advance(1);
    EXPECT_TRUE(grid->Game().At({7, 7})->IsFlag());
    EXPECT_TRUE(grid->Game().At({7, 6})->IsOpened());
    EXPECT_FALSE(grid->Game().At({7, 0})->IsOpened()) << "floods never reach a mine";
    EXPECT_EQ(panel->gameState, GameState::Gaming);
}

TEST_F(MinesweeperPanelTest, AMineEndsPlayAndTheReviveFlagsIt) {
    ASSERT_NE(Open(GameDifficulty::Easy, kEasy), nullptr);
    m_Lines.clear();
    Tap({7, 0});
    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_TRUE(grid->Game().At({7, 0})->IsOpened());
    EXPECT_TRUE(grid->GetItem({7, 0})->IsSelect());
    Tap({6, 0});
    EXPECT_FALSE(grid->Game().At({6, 0})->IsOpened()) << "no taps after a mine";
    Advance(0.45f);
    EXPECT_FALSE(Logged("Finished:Minesweeper Lost Easy"));
    Advance(0.1f);
    EXPECT_TRUE(Logged("Finished:Minesweeper Lost Easy"));
    EXPECT_TRUE(Logged("Event:Minesweeper_Gamepage_Boom"));
    // The revive: the mine is flagged and play goes on.
    Bus().Send(hub::GameEvent::ReviewGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_TRUE(grid->Game().At({7, 0})->IsFlag());
    EXPECT_EQ(panel->BombCount->GetText(), "7");
    Tap({6, 0});
    EXPECT_TRUE(grid->Game().At({6, 0})->IsOpened());
}

TEST_F(MinesweeperPanelTest, DecliningTheReviveOpensEveryMineThenTheFailedCard) {
    SaveData::UpdateMinesweeperCurrentStreakCount(GameDifficulty::Easy, 3);
    std::vector<std::string> board = kEasy;
    board[6][0] = 'F';  // (1, 0), a right flag
    board[5][0] = 'f';  // (2, 0), a wrong one
    ASSERT_NE(Open(GameDifficulty::Easy, board), nullptr);
    EXPECT_EQ(panel->Score->GetText(), "3");
    Tap({7, 0});
    Advance(0.6f);
    m_Lines.clear();
    Bus().Send(hub::GameEvent::GameFailed);
    EXPECT_TRUE(grid->IsAniming());
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_EQ(SaveData::GetMinesweeperCurrentStreakCount(GameDifficulty::Easy), 0);
    panel->OnBackClick();  // ignored during the cascade
    EXPECT_FALSE(Logged("Event:Minesweeper_Gamepage_Click_Return"));
    // The mines in row order, 0.1 s apart: (0, 0), (0, 7), (1, 0), ...
    Advance(0.067f);
    EXPECT_FALSE(grid->Game().At({0, 0})->IsOpened());
    Advance(0.05f);
    EXPECT_TRUE(grid->Game().At({0, 0})->IsOpened());
    EXPECT_FALSE(grid->Game().At({0, 7})->IsOpened());
    Advance(0.1f);
    EXPECT_TRUE(grid->Game().At({0, 7})->IsOpened());
    Advance(0.6f);  // 0.82 s: the eighth mine opened at 0.8 s
    EXPECT_EQ(States(), (std::vector<std::string>{"x.......", "........", "....x...", "........", "..x.....", "f.......",
                                                   "x.....xx", "x......x"}));
    Advance(0.43f);
    EXPECT_FALSE(Logged("Failed:Minesweeper Easy"));
    Advance(0.1f);
    EXPECT_TRUE(Logged("Failed:Minesweeper Easy"));
    EXPECT_FALSE(grid->IsAniming());
    // Next: a new board.
    Bus().Send(hub::GameEvent::PlayNext);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_FALSE(grid->Game().PlayedGame());
    EXPECT_TRUE(Logged("Interstitial"));
}

TEST_F(MinesweeperPanelTest, AWinFlagsTheRestCountsOnceAndOffersTheNextGame) {
    SaveData::UpdateMinesweeperCurrentStreakCount(GameDifficulty::Easy, 2);
    SaveData::UpdateMinesweeperMaxStreakCount(GameDifficulty::Easy, 2);
    ASSERT_NE(Open(GameDifficulty::Easy, OneCellFromTheEnd()), nullptr);
    EXPECT_EQ(panel->BombCount->GetText(), "7") << "the mines minus the restored flag";
    m_Lines.clear();
    Tap({6, 0});
    // Won: input ends at once.
    EXPECT_EQ(panel->gameState, GameState::Finished);
    panel->OnResetClick();
    panel->OnHintClick();
    EXPECT_EQ(panel->HintsLeft(), 1);
    EXPECT_FALSE(Logged("RestartPrompt:Minesweeper"));
    // The seven unflagged mines get flags 0.1 s apart in row order; the counter stays.
    Advance(0.117f);
    EXPECT_TRUE(grid->Game().At({0, 0})->IsFlag());
    EXPECT_FALSE(grid->Game().At({0, 7})->IsFlag());
    EXPECT_EQ(panel->Score->GetText(), "2");
    Advance(0.6f);  // 0.72 s: the last at 0.7 s, and the win counted
    EXPECT_EQ(grid->Game().UnflaggedMines().size(), 0u);
    EXPECT_EQ(panel->BombCount->GetText(), "7");
    EXPECT_EQ(panel->Score->GetText(), "3");
    EXPECT_EQ(panel->AllTimeScore->GetText(), "3");
    EXPECT_FALSE(SaveData::GetMinesweeperGaming(GameDifficulty::Easy));
    Advance(0.45f);
    EXPECT_FALSE(Logged("Finished:Minesweeper Win Easy"));
    Advance(0.1f);
    EXPECT_EQ(CountOf("Finished:Minesweeper Win Easy"), 1u);
    Advance(1);
    EXPECT_EQ(SaveData::GetMinesweeperCurrentStreakCount(GameDifficulty::Easy), 3);
    // Next keeps the streak; the best only grows.
    Bus().Send(hub::GameEvent::PlayNext);
    EXPECT_EQ(panel->Score->GetText(), "3");
    EXPECT_TRUE(SaveData::GetMinesweeperGaming(GameDifficulty::Easy));
    SaveData::UpdateMinesweeperMaxStreakCount(GameDifficulty::Easy, 9);
    panel->AddWinCount();
    EXPECT_EQ(panel->AllTimeScore->GetText(), "9");
}

TEST_F(MinesweeperPanelTest, TheFirstHintIsFreeAndTheRestCostAnAdvertisement) {
    ASSERT_NE(Open(GameDifficulty::Easy, kEasy), nullptr);
    Tap({6, 0});
    EXPECT_TRUE(HintOn());
    EXPECT_TRUE(Visible(panel->Count.Get()));
    EXPECT_EQ(panel->HintCount->GetText(), "1");
    EXPECT_FALSE(Visible(panel->Ads.Get()));
    m_Lines.clear();
    panel->OnHintClick();  // free: the first unflagged mine drawn (index 0: (0, 0))
    EXPECT_TRUE(grid->Game().At({0, 0})->IsFlag());
    EXPECT_EQ(panel->BombCount->GetText(), "7");
    EXPECT_EQ(SaveData::GetMinesweeperHintCount(GameDifficulty::Easy), 0);
    EXPECT_TRUE(Logged("Event:Minesweeper_Gamepage_Click_Hint"));
    EXPECT_FALSE(Visible(panel->Count.Get()));
    EXPECT_TRUE(Visible(panel->Ads.Get()));
    // Without an advertisement: the toast and nothing else.
    m_Links->rewardReady = false;
    m_Lines.clear();
    panel->OnHintClick();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Toast:No reward is available right now. Please try again later. 2.5",
                                                 "Event:Minesweeper_Gamepage_Click_Hint"}));
    // With one: the hint once it is earned; the stored count stays.
    m_Links->rewardReady = true;
    panel->OnHintClick();
    ASSERT_TRUE(m_Links->pendingReward);
    m_Links->pendingReward(true);
    EXPECT_TRUE(grid->Game().At({0, 7})->IsFlag());
    EXPECT_TRUE(Logged("Event:Minesweeper_Gamepage_Click_Hint_Reward"));
    EXPECT_EQ(SaveData::GetMinesweeperHintCount(GameDifficulty::Easy), 0);
    EXPECT_EQ(SaveData::GetMinesweeperHintCount(GameDifficulty::Medium), 1) << "each difficulty has its own";
}

TEST_F(MinesweeperPanelTest, BackSavesAPlayedBoardAndTheNextOpeningOffersIt) {
    ASSERT_NE(Open(GameDifficulty::Easy, kEasy), nullptr);
    panel->MinesweeperSwitch_MinesweeperSwitch->OnFlagClick();
    Tap({7, 0});
    Tap({3, 3});
    panel->MinesweeperSwitch_MinesweeperSwitch->OnShovelClick();
    Tap({6, 0});
    const std::vector<std::string> played = States();
    panel->OnBackClick();
    EXPECT_TRUE(Logged("Event:Minesweeper_Gamepage_Click_Return"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<MinesweeperPanel>() == nullptr; }));
    ASSERT_TRUE(SaveData::GetMinesweeperMap<SavedMap>(GameDifficulty::Easy).has_value());

    m_Lines.clear();
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Logged("Recover:Minesweeper"));
    EXPECT_TRUE(panel->HasCache());
    EXPECT_FALSE(SaveData::GetMinesweeperMap<SavedMap>(GameDifficulty::Easy).has_value()) << "read and deleted";
    EXPECT_EQ(States(), played);
    EXPECT_EQ(panel->BombCount->GetText(), "6");
    EXPECT_TRUE(HintOn());
    // Back while a mine's result is on its way saves nothing.
    Bus().Send(hub::GameEvent::ContinueGame);
    Tap({0, 0});
    panel->OnBackClick();
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<MinesweeperPanel>() == nullptr; }));
    EXPECT_FALSE(SaveData::GetMinesweeperMap<SavedMap>(GameDifficulty::Easy).has_value());
}

TEST_F(MinesweeperPanelTest, StreakRulesOfNewGamesRestartsAndTheContinuePrompt) {
    auto streak = [] { return SaveData::GetMinesweeperCurrentStreakCount(GameDifficulty::Easy); };
    auto reopen = [this](const std::vector<std::string>& board = {}) {
        if (Mgr().FindPanel<MinesweeperPanel>()) {
            Mgr().ClosePanel<MinesweeperPanel>();
            Advance(0.1f);
        }
        if (!board.empty()) Store(GameDifficulty::Easy, board);
        panel = OpenAndShow<MinesweeperPanel>({std::any(hub_test::Entry(7, "Minesweeper")), std::any(GameDifficulty::Easy),
                                               std::any(hub::GameModel::None)});
        grid = panel->Grid.Get();
    };
    // A board left untouched saves nothing; the next new board finds it unfinished: streak 0.
    SaveData::UpdateMinesweeperCurrentStreakCount(GameDifficulty::Easy, 4);
    reopen();
    EXPECT_EQ(streak(), 4);
    panel->OnBackClick();
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<MinesweeperPanel>() == nullptr; }));
    EXPECT_FALSE(SaveData::GetMinesweeperMap<SavedMap>(GameDifficulty::Easy).has_value());
    reopen();
    EXPECT_EQ(streak(), 0);
    // Restart on an untouched board: streak 0 at once, no prompt.
    SaveData::UpdateMinesweeperCurrentStreakCount(GameDifficulty::Easy, 2);
    m_Lines.clear();
    panel->OnResetClick();
    EXPECT_EQ(streak(), 0);
    EXPECT_FALSE(Logged("RestartPrompt:Minesweeper"));
    EXPECT_TRUE(Logged("Event:Minesweeper_Gamepage_Start difficulty=easy"));
    EXPECT_TRUE(Logged("Interstitial"));
    // With a move it asks first; its Restart resets.
    SaveData::UpdateMinesweeperCurrentStreakCount(GameDifficulty::Easy, 2);
    reopen(kEasy);
    Bus().Send(hub::GameEvent::ContinueGame);
    EXPECT_EQ(streak(), 2) << "a restored board keeps the streak";
    Tap({6, 0});
    m_Lines.clear();
    panel->OnResetClick();
    EXPECT_TRUE(Logged("RestartPrompt:Minesweeper"));
    EXPECT_EQ(streak(), 2);
    Bus().Send(hub::GameEvent::ReStart);
    EXPECT_EQ(streak(), 0);
    // New game at the continue prompt resets; Continue keeps (above).
    SaveData::UpdateMinesweeperCurrentStreakCount(GameDifficulty::Easy, 5);
    reopen(kEasy);
    EXPECT_TRUE(panel->HasCache());
    Bus().Send(hub::GameEvent::NewPuzzle);
    EXPECT_EQ(streak(), 0);
    EXPECT_FALSE(panel->HasCache());
    EXPECT_TRUE(Logged("Event:Minesweeper_Continue_Page_Click_New"));
}

TEST_F(MinesweeperPanelTest, ADamagedSavedMapIsLoggedDeletedAndReplaced) {
    SavedMap wrongSize = Board(kEasy).ToSavedMap();
    wrongSize.pop_back();
    SavedMap badNumber = Board(kEasy).ToSavedMap();
    badNumber[3][3].x = 9;
    SavedMap disagrees = Board(kEasy).ToSavedMap();
    disagrees[0][3].x = 2;
    for (const SavedMap& map : {wrongSize, badNumber, disagrees}) {
        SaveData::UpdateMinesweeperMap(GameDifficulty::Easy, map);
        m_Capture.Clear();
        m_Lines.clear();
        ASSERT_NE(Open(), nullptr);
        EXPECT_FALSE(Logged("Recover:Minesweeper"));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("damaged"), std::string::npos) << Errors()[0];
        EXPECT_FALSE(SaveData::GetMinesweeperMap<SavedMap>(GameDifficulty::Easy).has_value());
        EXPECT_EQ(grid->Game().Mines().size(), 8u);
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        Mgr().ClosePanel<MinesweeperPanel>();
        Advance(0.1f);
    }
    // An empty list of rows is no saved game, and no fault.
    SaveData::UpdateMinesweeperMap(GameDifficulty::Easy, SavedMap{});
    m_Capture.Clear();
    m_Lines.clear();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Logged("Recover:Minesweeper"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace games::minesweeper::test
