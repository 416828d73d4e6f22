// The sudoku page from its shipped templates: a puzzle made on the thread pool behind the cover,
// hearts, the revive and its refusal, the win and its wait, Back's saved game behind the continue
// prompt, the streak rules, hints by advertisement, Reset, and damaged saved games.
#include "tests/games/logic/sudoku/sudoku_world.h"

namespace games::sudoku::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

// kTwoSolutions with its open cells filled but the four of its two solutions, (0, 1), (0, 8),
// (1, 1) and (1, 8); a note of 4 on (0, 8); (0, 1) selected.
SudokuGame FourFromTheEnd() {
    // A board close to winning: 27 of the 31 open cells are entered rightly, without an error.
    SudokuGame game(kSolution, kTwoSolutions, 3);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            const Position p{x, y};
            // Skips the givens and the four cells in which the two solutions differ.
            if (!game.At(p).empty || (x < 2 && (y == 1 || y == 8))) continue;
            game.Select(p);
            game.InputNumber(kSolution[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
        }
    // The note comes after the filling, so no right entry can clear it. Selecting (0, 1)
    // afterwards also returns the game to digits mode.
    game.Select({0, 8});
    game.UpdateToNoteMode();
    game.InputNumber(4);
    game.Select({0, 1});
    return game;
}

class SudokuPanelThreadedTest : public SudokuWorld {};

TEST_F(SudokuPanelThreadedTest, ANewPuzzleComesBehindTheCoverForAtLeastSevenTenths) {
    ASSERT_NE(Open(GameDifficulty::Hard), nullptr);
    ASSERT_TRUE(grid->HasTiles());
    EXPECT_TRUE(Logged("Transition:wait"));
    EXPECT_TRUE(Logged("Event:Sudoku_Gamepage_Start difficulty=hard"));
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(panel->Hearts(), 3);
    EXPECT_EQ(FullHearts(), 3);
    // This mark stays set while a game is in progress, and the next opening uses it to tell that a
    // game was abandoned.
    EXPECT_TRUE(SaveData::GetSudokuGaming(GameDifficulty::Hard));
    int open = 0;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) open += grid->Game().At({x, y}).empty;
    EXPECT_GE(open, 51);
    EXPECT_LE(open, 55);
    // The real generator made this puzzle, so its uniqueness is checked and not its digits.
    EXPECT_EQ(CountSolutions(grid->Game().PuzzleGrid()), 1);
    Advance(0.8f);
    // Zero means the cover has not closed. The times are in milliseconds, so 700 below is the
    // seven tenths, held even if the puzzle was ready sooner.
    ASSERT_NE(coverClosedAt, 0);
    EXPECT_GE(coverClosedAt - openedAt, 700);
    // Nothing selected: the pad and the tools are off.
    EXPECT_FALSE(panel->Undo_MyButton->IsInteractable());
    EXPECT_FALSE(panel->Hint_MyButton->IsInteractable());
    EXPECT_FALSE(panel->Numbers_SudukuInput->Number(5)->Enabled());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SudokuPanelThreadedTest, TheThirdWrongDigitOffersTheReviveAndRefusingItShowsTheFailedCard) {
    // Different values for the current and the best streak show which of them a lost game resets.
    SaveData::UpdateSudokuCurrentStreakCount(GameDifficulty::Easy, 4);
    SaveData::UpdateSudokuMaxStreakCount(GameDifficulty::Easy, 6);
    ASSERT_NE(Open(GameDifficulty::Easy), nullptr);
    EXPECT_EQ(panel->Score->GetText(), "4");
    EXPECT_EQ(panel->AllTimeScore->GetText(), "6");
    const Position cell = OpenCell();
    Tap(cell);
    EXPECT_TRUE(panel->Numbers_SudukuInput->Number(WrongDigit(cell))->Enabled());
    // The same wrong digit three times on one cell costs three hearts.
    for (int i = 0; i < 3; ++i) grid->InputNumber(WrongDigit(cell));
    EXPECT_EQ(panel->Hearts(), 0);
    EXPECT_EQ(FullHearts(), 0);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    grid->InputNumber(WrongDigit(cell));
    EXPECT_EQ(grid->ErrorCount(), 3) << "no entry after the last heart";
    // The lost card waits about half a second: it is absent after 0.45 s and there after 0.55 s.
    Advance(0.45f);
    EXPECT_FALSE(Logged("Finished:Sudoku Lost Easy"));
    Advance(0.1f);
    EXPECT_TRUE(Logged("Finished:Sudoku Lost Easy"));

    // The revive: one heart back, play goes on.
    hub::Bus().Send(hub::GameEvent::ReviewGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(grid->Game().MaxError(), 4);
    EXPECT_EQ(FullHearts(), 1);
    grid->InputNumber(WrongDigit(cell));
    EXPECT_EQ(panel->gameState, GameState::Finished);
    // Back after the last heart keeps nothing.
    Advance(0.6f);
    // Refusing resets the current streak at once, while the failed card follows only between 0.15
    // s and 0.25 s later. The best streak stays.
    hub::Bus().Send(hub::GameEvent::GameFailed);
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_EQ(SaveData::GetSudokuCurrentStreakCount(GameDifficulty::Easy), 0);
    EXPECT_EQ(SaveData::GetSudokuMaxStreakCount(GameDifficulty::Easy), 6);
    Advance(0.15f);
    EXPECT_FALSE(Logged("Failed:Sudoku Easy"));
    Advance(0.1f);
    EXPECT_TRUE(Logged("Failed:Sudoku Easy"));
    panel->OnBackClick();
    EXPECT_FALSE(SaveData::GetSudokuCache<SudokuCache>(GameDifficulty::Easy));
}

TEST_F(SudokuPanelThreadedTest, BackSavesAndTheNextOpeningRestoresBehindTheContinuePrompt) {
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    const Position cell = OpenCell();
    Tap(cell);
    grid->InputNumber(WrongDigit(cell));
    grid->UpdateToNoteMode();
    // The note replaces the wrong digit, so the saved game holds an error, a note and two undo
    // steps.
    grid->InputNumber(grid->Game().At(cell).number);
    const SudokuCache before = grid->Game().ToCache();
    panel->OnBackClick();
    EXPECT_TRUE(SaveData::GetSudokuCache<SudokuCache>(GameDifficulty::Medium));
    // Gives the page time to close before it is opened again.
    Advance(0.5f);
    m_Lines.clear();

    // The saved game is restored during the opening itself, so there is no generation to wait for.
    panel = OpenAndShow<SudokuPanel>({std::any(hub_test::Entry(8, "Sudoku")), std::any(GameDifficulty::Medium), std::any(hub::GameModel::None)});
    ASSERT_NE(panel, nullptr);
    // The reopened page has its own grid; the old pointer must not be used any more.
    grid = panel->TileGrid_SudokuGrid.Get();
    EXPECT_TRUE(Logged("Recover:Sudoku"));
    EXPECT_FALSE(Logged("Transition:wait"));
    EXPECT_FALSE(SaveData::GetSudokuCache<SudokuCache>(GameDifficulty::Medium)) << "deleted once read";
    EXPECT_EQ(grid->Game().ToCache(), before);
    // The error made before Back still counts after restoring: 3 - 1 = 2 hearts.
    EXPECT_EQ(FullHearts(), 2);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    // The first undo reverts the last change: the note goes, the wrong digit is back.
    grid->Undo();
    EXPECT_TRUE(grid->Game().At(cell).IsWrong());
    EXPECT_EQ(grid->Tile(cell)->number->GetText(), std::to_string(WrongDigit(cell)));

    // New game: a generation with three hearts, the streak as it was.
    SaveData::UpdateSudokuCurrentStreakCount(GameDifficulty::Medium, 2);
    hub::Bus().Send(hub::GameEvent::NewPuzzle);
    EXPECT_TRUE(Logged("Transition:wait"));
    WaitForBoard();
    EXPECT_EQ(grid->ErrorCount(), 0);
    EXPECT_EQ(FullHearts(), 3);
    // The cells of the restored board come back from the pool for the new one, still shown.
    for (Position p : {Position{0, 0}, Position{8, 8}}) {
        const auto* fade = grid->Tile(p)->Owner().GetComponent<engine::CanvasGroup>();
        // A tile without a fade component counts as shown; one that has it must be back at full
        // opacity.
        EXPECT_TRUE(!fade || fade->Alpha() == 1.0f) << p.x << "-" << p.y;
    }
    EXPECT_EQ(SaveData::GetSudokuCurrentStreakCount(GameDifficulty::Medium), 2);
}

TEST_F(SudokuPanelThreadedTest, AGameLeftWithoutBackCostsTheStreakAtTheNextOpening) {
    SaveData::UpdateSudokuCurrentStreakCount(GameDifficulty::Easy, 5);
    // Marked as in progress but with no saved game: the state left when the page ends without
    // Back.
    SaveData::UpdateSudokuGaming(GameDifficulty::Easy, true);
    ASSERT_NE(Open(GameDifficulty::Easy), nullptr);
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_EQ(SaveData::GetSudokuCurrentStreakCount(GameDifficulty::Easy), 0);
}

TEST_F(SudokuPanelThreadedTest, TheWinningDigitEndsPlayCountsOnceAndAsksForTheResultASecondLater) {
    SaveData::UpdateSudokuCurrentStreakCount(GameDifficulty::Easy, 2);
    SaveData::UpdateSudokuMaxStreakCount(GameDifficulty::Easy, 2);
    // The same mark as for an abandoned game, but here a saved game exists, and that protects the
    // streak.
    SaveData::UpdateSudokuGaming(GameDifficulty::Easy, true);
    const SudokuGame saved = FourFromTheEnd();
    ASSERT_NE(Open(GameDifficulty::Easy, &saved), nullptr);
    EXPECT_EQ(panel->Score->GetText(), "2") << "a saved game keeps the streak";
    EXPECT_EQ(grid->Game().Selected(), (Position{0, 1}));
    // 5 would fit by the rules (the other solution), yet 4 is the stored one.
    grid->InputNumber(5);
    EXPECT_EQ(FullHearts(), 2);
    grid->Erase();
    grid->InputNumber(4);
    // The 4 just entered at (0, 1) decides the rest: 5 at (0, 8), 5 at (1, 1) and finally 4 at (1,
    // 8).
    Tap({0, 8});
    grid->InputNumber(5);
    Tap({1, 1});
    grid->InputNumber(5);
    Tap({1, 8});
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    // Nothing is counted before the last cell is filled.
    EXPECT_EQ(SaveData::GetSudokuCurrentStreakCount(GameDifficulty::Easy), 2);
    grid->InputNumber(4);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    // The win is counted with the digit itself, not when the result card appears, so leaving
    // during the wait cannot lose it.
    EXPECT_EQ(SaveData::GetSudokuCurrentStreakCount(GameDifficulty::Easy), 3);
    EXPECT_EQ(SaveData::GetSudokuMaxStreakCount(GameDifficulty::Easy), 3);
    EXPECT_FALSE(SaveData::GetSudokuGaming(GameDifficulty::Easy));
    // The wait: nothing changes the board, and Back keeps no won board.
    const SudokuCache won = grid->Game().ToCache();
    // Undo, erase, tap, entry and hint are tried in turn; a single change to digits, notes,
    // selection or history would make the caches differ.
    grid->Undo();
    grid->Erase();
    Tap({0, 0});
    grid->InputNumber(3);
    grid->Hint();
    EXPECT_EQ(grid->Game().ToCache(), won);
    // The result is asked for about a second after the win: not after 0.9 s, but once by 1.05 s.
    Advance(0.9f);
    EXPECT_FALSE(Logged("Finished:Sudoku Win Easy"));
    Advance(0.15f);
    EXPECT_EQ(CountOf("Finished:Sudoku Win Easy"), 1u);
    panel->OnBackClick();
    EXPECT_FALSE(SaveData::GetSudokuCache<SudokuCache>(GameDifficulty::Easy));
    // Back after the result leaves the streak at 3, so the win is not counted a second time.
    EXPECT_EQ(SaveData::GetSudokuCurrentStreakCount(GameDifficulty::Easy), 3);
}

TEST_F(SudokuPanelThreadedTest, HintsComeOnlyByAdvertisementAndEnterTheSolutionDigit) {
    const SudokuGame saved = FourFromTheEnd();
    ASSERT_NE(Open(GameDifficulty::Easy, &saved), nullptr);
    // The hint button depends on the selected cell: it is off where the digit is already right or
    // given, and on for an open cell.
    Tap({0, 0});  // a right entry
    EXPECT_FALSE(panel->Hint_MyButton->IsInteractable());
    Tap({0, 2});  // a given
    EXPECT_FALSE(panel->Hint_MyButton->IsInteractable());
    EXPECT_FALSE(panel->Erase_MyButton->IsInteractable());
    Tap({0, 8});  // open, with a note
    EXPECT_TRUE(panel->Hint_MyButton->IsInteractable());
    EXPECT_TRUE(panel->Erase_MyButton->IsInteractable());
    panel->OnNotesClick();
    EXPECT_FALSE(grid->IsInputMode());
    // With no advertisement ready the click is answered by a message and logged, and no hint is
    // entered.
    m_Links->rewardReady = false;
    m_Lines.clear();
    panel->OnHintClick();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Toast:No reward is available right now. Please try again later. 2.5",
                                                 "Event:Sudoku_Gamepage_Click_Hint"}));
    m_Links->rewardReady = true;
    panel->OnHintClick();
    // The page has handed over a callback and waits for it. Calling it with true reports the
    // reward as earned, and the hint is entered on a following frame.
    ASSERT_TRUE(m_Links->pendingReward);
    m_Links->pendingReward(true);
    Advance(0.1f);
    EXPECT_TRUE(grid->Game().At({0, 8}).IsRight()) << "the paid hint enters the digit in notes mode too";
    EXPECT_TRUE(Logged("Event:Sudoku_Gamepage_Click_Hint_Reward"));
}

TEST_F(SudokuPanelThreadedTest, ResetRestartsAtOnceBeforeAnyEntryAndAsksAfterOne) {
    SaveData::UpdateSudokuCurrentStreakCount(GameDifficulty::Easy, 3);
    ASSERT_NE(Open(GameDifficulty::Easy), nullptr);
    m_Lines.clear();
    // Nothing has been entered, so no question is asked, but the running game still counts as
    // given up and the streak falls to 0.
    panel->OnResetClick();
    EXPECT_TRUE(Logged("Transition:wait"));
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_EQ(SaveData::GetSudokuCurrentStreakCount(GameDifficulty::Easy), 0);
    WaitForBoard();
    const Position cell = OpenCell();
    Tap(cell);
    grid->InputNumber(WrongDigit(cell));
    m_Lines.clear();
    panel->OnResetClick();
    // The whole log is compared, so the prompt appears and no new game starts behind it.
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"RestartPrompt:Sudoku", "Event:Sudoku_Gamepage_Click_Restart"}));
}

TEST_F(SudokuPanelThreadedTest, ADamagedSavedGameIsLoggedDeletedAndReplacedByANewOne) {
    SudokuCache damaged = FourFromTheEnd().ToCache();
    // 7 stands in row 0 already, so the stored board is no solution and the save is refused on
    // loading.
    damaged.board[0][0] = 7;
    SaveData::SaveSudokuCache(GameDifficulty::Easy, damaged);
    ASSERT_NE(Open(GameDifficulty::Easy), nullptr);
    EXPECT_TRUE(grid->HasTiles());
    EXPECT_FALSE(Logged("Recover:Sudoku"));
    // The damaged save is deleted, or it would be refused again at each opening.
    EXPECT_FALSE(SaveData::GetSudokuCache<SudokuCache>(GameDifficulty::Easy));
    // Exactly one error is logged, and the player gets a playable new board without a continue
    // prompt.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("damaged"), std::string::npos) << Errors()[0];
}

}  // namespace
}  // namespace games::sudoku::test
