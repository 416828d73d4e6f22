/*
 * Plays a SudokuGame without a page and checks what entries, notes, undo, hints and saved games do
 * to it. Positions are row then column, counted from 0. A cell is selected first, because entries,
 * notes, erasing and hints act on the selected cell. Moving to another cell returns the game to
 * digits mode, so notes mode is switched on again after such a Select. Errors and undo records
 * build up from call to call, so the order of the calls is part of what each test checks.
 */
#include "games/logic/sudoku/sudoku_game.h"

#include <gtest/gtest.h>

#include "tests/games/logic/sudoku/sudoku_fixtures.h"

namespace games::sudoku {
namespace {

using Kind = SudokuGame::Entry::Kind;

// The stored solution is one of the two this puzzle admits, which lets a test enter a digit that
// breaks no sudoku rule and is still wrong. The last argument is the number of errors allowed.
SudokuGame TwoSolutions() { return SudokuGame(test::kSolution, test::kTwoSolutions, 3); }

TEST(SudokuGame, TheStoredSolutionDecidesAnEntryAndEveryWrongEntryCosts) {
    SudokuGame game = TwoSolutions();
    game.Select({0, 1});
    // 5 completes the other solution, yet the stored one has 4 here.
    EXPECT_EQ(game.InputNumber(5).kind, Kind::Wrong);
    // The same wrong digit again is a new entry with its own cost and its own undo record, not a
    // repeat that is ignored.
    EXPECT_EQ(game.InputNumber(5).kind, Kind::Wrong);
    EXPECT_EQ(game.ErrorCount(), 2);
    EXPECT_TRUE(game.At({0, 1}).IsWrong());
    EXPECT_TRUE(game.CanErase());
    // Takes back the second 5 only, so the cell still shows the first one.
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(game.ErrorCount(), 2);  // undo gives no error back
    EXPECT_EQ(game.At({0, 1}).inputNumber, 5);
    // A wrong digit can be overwritten directly, without erasing it first.
    EXPECT_EQ(game.InputNumber(4).kind, Kind::Right);
    EXPECT_TRUE(game.At({0, 1}).IsRight());
    EXPECT_FALSE(game.CanErase());
    EXPECT_FALSE(game.CanInput());
    EXPECT_FALSE(game.CanHint());
    EXPECT_EQ(game.InputNumber(4).kind, Kind::Nothing);  // a right cell takes nothing more
    game.Select({0, 2});                                  // a given
    EXPECT_FALSE(game.CanInput());
    EXPECT_FALSE(game.CanErase());
    // The refused digit on a given must cost nothing, so the count below is still 2.
    EXPECT_EQ(game.InputNumber(1).kind, Kind::Nothing);
    EXPECT_EQ(game.ErrorCount(), 2);
}

TEST(SudokuGame, ARightEntryClearsItsDigitsNotesFromItsUnitsAndReportsCompletedLines) {
    // Row 0 open at (0, 1) and (0, 3) only.
    SudokuGame game(test::kSolution, test::Clear({{0, 1}, {0, 3}, {4, 1}, {1, 2}, {8, 8}}), 3);
    // The first three cells each share one unit with (0, 1): the row, the column and the box. (8,
    // 8) shares none and is the control. Notes mode is set inside the loop because each Select of
    // a new cell ends it.
    for (Position p : {Position{0, 3}, Position{4, 1}, Position{1, 2}, Position{8, 8}}) {
        game.Select(p);
        game.UpdateToNoteMode();
        game.InputNumber(4);
        game.InputNumber(7);
    }
    // Selecting a different cell also leaves notes mode, so the 4 below is entered as a digit.
    game.Select({0, 1});
    SudokuGame::Entry entry = game.InputNumber(4);
    EXPECT_EQ(entry.kind, Kind::Right);
    EXPECT_FALSE(entry.rowComplete);  // (0, 3) is still open
    EXPECT_FALSE(entry.win);
    for (Position p : {Position{0, 3}, Position{4, 1}, Position{1, 2}}) {
        // The 7 has to survive: only notes of the digit just entered are removed.
        EXPECT_EQ(game.At(p).NoteList(), std::vector<int>{7}) << p.x << "-" << p.y;
    }
    EXPECT_EQ(game.At({8, 8}).NoteList(), (std::vector<int>{4, 7}));  // another row, column and box
    game.Select({0, 3});
    entry = game.InputNumber(3);
    // With 3 in (0, 3), row 0 has no open cell left. Column 3 and the top middle box had no other
    // open cell from the start, so one entry completes all three units.
    EXPECT_TRUE(entry.rowComplete);
    EXPECT_TRUE(entry.columnComplete);
    EXPECT_TRUE(entry.boxComplete);
    EXPECT_TRUE(entry.Line());
}

TEST(SudokuGame, ModesNotesAndTheLastEntryWinning) {
    SudokuGame game(test::kSolution, test::Clear({{0, 1}, {2, 5}}), 3);
    game.Select({0, 1});
    game.UpdateToNoteMode();
    game.Select({0, 1});  // the same cell keeps notes mode
    EXPECT_FALSE(game.IsInputMode());
    EXPECT_EQ(game.InputNumber(6).kind, Kind::Note);
    EXPECT_EQ(game.At({0, 1}).NoteList(), std::vector<int>{6});
    EXPECT_TRUE(game.CanErase());
    EXPECT_TRUE(game.PlayedGame());
    // A hint enters the solution digit in notes mode too.
    EXPECT_EQ(game.Hint().kind, Kind::Right);
    EXPECT_EQ(game.At({0, 1}).inputNumber, 4);
    EXPECT_TRUE(game.At({0, 1}).notes.none());
    game.Select({2, 5});  // another cell: back to digits
    EXPECT_TRUE(game.IsInputMode());
    const SudokuGame::Entry last = game.InputNumber(2);
    // (0, 1) was filled by the hint and (2, 5) by hand, so a win counts hinted cells like entered
    // ones.
    EXPECT_TRUE(last.win);
    EXPECT_TRUE(game.CheckWin());
}

TEST(SudokuGame, PadQueriesCountOnlyCorrectDigits) {
    SudokuGame game = TwoSolutions();
    // 4 stands in 8 givens... count them from the solution's view.
    std::map<int, int> left = game.GetInputNumberCount();
    game.Select({0, 1});
    game.InputNumber(5);  // wrong: does not count for 5
    // The map holds how often each digit is still missing. A wrong 5 leaves it unchanged, since
    // the pad would otherwise run out of a digit the player still needs.
    EXPECT_EQ(game.GetInputNumberCount(), left);
    game.Erase();
    game.InputNumber(4);
    const std::map<int, int> after = game.GetInputNumberCount();
    // A digit that stands correctly in all nine cells has no key in the map, so a missing key is
    // read as 0 on both sides.
    EXPECT_EQ(after.count(4) ? after.at(4) : 0, (left.count(4) ? left.at(4) : 0) - 1);

    // Row 0, column 8 and the top right box of (0, 8) show 9, 7, 4 (right entry), 2, 6, 3, 8...
    game.Select({0, 8});
    const std::vector<int> offered = game.GetCanInputNumber();
    for (int d : offered) {
        for (int i = 0; i < kSize; ++i) {
            // Walks row 0 and column 8 together, the two lines that cross at the selected cell.
            for (Position p : {Position{0, i}, Position{i, 8}}) {
                const SudokuCell& c = game.At(p);
                // A wrong entry or an open cell does not block a digit, so only cells showing
                // their right digit are compared.
                if (c.ShowsCorrectly()) {
                    EXPECT_NE(c.number, d) << "offered " << d << " stands at " << p.x << "-" << p.y;
                }
            }
        }
    }
    // 5 is the solution digit of (0, 8) and must be on offer. 4 must not be, because the right
    // entry at (0, 1) already holds it in this row.
    EXPECT_NE(std::find(offered.begin(), offered.end(), 5), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), 4), offered.end());

    // A digit standing correctly in all nine cells drops out of the count.
    SudokuGame nearly(test::kSolution, test::Clear({{0, 1}}), 3);
    EXPECT_EQ(nearly.GetInputNumberCount(), (std::map<int, int>{{4, 1}}));
}

TEST(SudokuGame, HighlightsFollowTheSelectionAndTheDigitItShows) {
    SudokuGame game = TwoSolutions();
    game.Select({2, 0});  // a given 7
    EXPECT_EQ(game.At({2, 0}).state, SudokuTileState::Selected);
    EXPECT_EQ(game.At({2, 8}).state, SudokuTileState::HighLight);  // its row
    EXPECT_EQ(game.At({8, 0}).state, SudokuTileState::HighLight);  // its column
    EXPECT_EQ(game.At({1, 1}).state, SudokuTileState::HighLight);  // its box
    // (1, 6) shares no unit with (2, 0) and holds an 8, so nothing marks it.
    EXPECT_EQ(game.At({1, 6}).state, SudokuTileState::None);
    EXPECT_EQ(game.At({0, 6}).state, SudokuTileState::Same);   // a given 7
    EXPECT_EQ(game.At({6, 2}).state, SudokuTileState::Same);
    EXPECT_EQ(game.At({3, 3}).state, SudokuTileState::Same);
    EXPECT_EQ(game.At({5, 7}).state, SudokuTileState::Same);
    EXPECT_EQ(game.At({1, 4}).state, SudokuTileState::None);  // an open 7, not shown
    EXPECT_EQ(game.SameDigit(), 7);
}

// A game with five changes for the save tests. On (0, 0) a wrong 3 is replaced by note 1, note 8
// joins it and is then switched off; between the last two, 4 is entered rightly on (0, 1). It ends
// with (0, 0) selected, in notes mode, with one error and the note 1 left.
SudokuGame Played() {
    SudokuGame game = TwoSolutions();
    game.Select({0, 0});
    game.InputNumber(3);  // wrong
    game.UpdateToNoteMode();
    game.InputNumber(1);
    game.InputNumber(8);
    game.Select({0, 1});
    game.InputNumber(4);
    game.Select({0, 0});
    game.UpdateToNoteMode();
    game.InputNumber(8);  // its note off again
    return game;
}

TEST(SudokuGame, SavingAndRestoringKeepsEverythingAndTheUndoOrder) {
    const SudokuGame game = Played();
    const SudokuCache cache = game.ToCache();
    // One history item per change, in the order played: (0, 0) three times, (0, 1), then (0, 0)
    // again.
    EXPECT_EQ(cache.input.size(), 5u);
    EXPECT_EQ(cache.input.front(), (SudokuPosition{0, 0}));  // oldest first
    // A record holds the digit and notes a cell had before a change. The newest one here is from
    // just before note 8 was switched off, hence notes 1 and 8; the oldest is the empty cell
    // before the 3.
    EXPECT_EQ(cache.tiles[0][0].records.front(), (SudokuRecord{0, {1, 8}}));  // newest first
    EXPECT_EQ(cache.tiles[0][0].records.back(), (SudokuRecord{0, {}}));
    std::string fault;
    std::optional<SudokuGame> restored = SudokuGame::FromCache(cache, &fault);
    ASSERT_TRUE(restored) << fault;
    // Saving the restored game again must give an equal cache, which covers the fields not checked
    // one by one.
    EXPECT_EQ(restored->ToCache(), cache);
    EXPECT_FALSE(restored->IsInputMode());
    EXPECT_EQ(restored->ErrorCount(), 1);

    // The first undo reverts the last change (the note 8 comes back), then on in order.
    ASSERT_EQ(restored->Undo(), (Position{0, 0}));
    EXPECT_EQ(restored->At({0, 0}).NoteList(), (std::vector<int>{1, 8}));
    ASSERT_EQ(restored->Undo(), (Position{0, 1}));
    EXPECT_EQ(restored->At({0, 1}).inputNumber, 0);
    // Reverts the adding of note 8, leaving note 1 alone on (0, 0).
    restored->Undo();
    ASSERT_EQ(restored->Undo(), (Position{0, 0}));
    EXPECT_EQ(restored->At({0, 0}).inputNumber, 3);  // the wrong entry is back
    ASSERT_EQ(restored->Undo(), (Position{0, 0}));
    EXPECT_EQ(restored->At({0, 0}).inputNumber, 0);
    EXPECT_FALSE(restored->CanUndo());
    // With the history empty, Undo returns no position and changes nothing.
    EXPECT_FALSE(restored->Undo());
}

TEST(SudokuGame, UndoMarksAWrongEntryPutBackOnAnotherCell) {
    SudokuGame game = TwoSolutions();
    game.Select({0, 0});
    game.InputNumber(3);
    // Overwrites the wrong 3 with a wrong 5, so the undo below has a wrong digit to bring back.
    game.InputNumber(5);
    game.Select({0, 1});
    game.Undo();  // (0, 0) gets 3 back while (0, 1) is selected
    EXPECT_EQ(game.At({0, 0}).inputNumber, 3);
    EXPECT_TRUE(game.At({0, 0}).undoneWrong);
}

TEST(SudokuGame, AStateSavedWithoutSelectionComesBackAsStored) {
    SudokuCache cache = Played().ToCache();
    cache.select = {-1, -1};
    // (4, 4) and (5, 5) share no row, column or box with (0, 0), the cell Played leaves selected,
    // so these marks can only come from the stored codes.
    cache.tiles[4][4].state = 3;  // HighLight as stored
    cache.tiles[5][5].state = 2;  // Same
    const std::optional<SudokuGame> restored = SudokuGame::FromCache(cache);
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->Selected());
    EXPECT_EQ(restored->At({4, 4}).state, SudokuTileState::HighLight);
    EXPECT_EQ(restored->At({5, 5}).state, SudokuTileState::Same);
}

TEST(SudokuGame, DamagedSavesAreRefusedWithTheirFault) {
    const SudokuCache good = Played().ToCache();
    // A captureless lambda converts to the plain function pointer, so each case is a name and one
    // edit of a good save.
    struct Case {
        const char* name;
        void (*damage)(SudokuCache&);
    };
    // The edits are kept narrow. Swapping the first two digits of the board leaves row 0 valid and
    // touches two cells open in the puzzle, so only columns 0 and 1 clash. The 8 at (0, 2) is a
    // legal digit, but the board has 9. (4, 4) is on the board, yet it is a given without records.
    // The 9 entered on (0, 2) is even the right digit, and is refused because givens take no
    // entry.
    const Case cases[] = {
        {"eight rows", [](SudokuCache& c) { c.board.pop_back(); }},
        {"a short puzzle row", [](SudokuCache& c) { c.puzzle[3].pop_back(); }},
        {"a digit over 9", [](SudokuCache& c) { c.puzzle[0][2] = 10; }},
        {"a board that is no solution", [](SudokuCache& c) { std::swap(c.board[0][0], c.board[0][1]); }},
        {"a puzzle against the board", [](SudokuCache& c) { c.puzzle[0][2] = 8; }},
        {"a history off the board", [](SudokuCache& c) { c.input.push_back({9, 0}); }},
        {"a history beyond the records", [](SudokuCache& c) { c.input.push_back({4, 4}); }},
        {"a selection off the board", [](SudokuCache& c) { c.select = {3, 12}; }},
        {"more errors than allowed", [](SudokuCache& c) { c.error = 4; }},
        {"no cells", [](SudokuCache& c) { c.tiles.clear(); }},
        {"a cell out of place", [](SudokuCache& c) { c.tiles[2][3].x = 5; }},
        {"an entry on a given", [](SudokuCache& c) { c.tiles[0][2].inputNumber = 9; }},
        {"a note of 0", [](SudokuCache& c) { c.tiles[0][0].notes.push_back(0); }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so faults do not add up.
        SudokuCache damaged = good;
        c.damage(damaged);
        // Declared inside the loop, so a message from an earlier case cannot satisfy the check for
        // this one.
        std::string fault;
        EXPECT_FALSE(SudokuGame::FromCache(damaged, &fault)) << c.name;
        EXPECT_FALSE(fault.empty()) << c.name;
    }
}

}  // namespace
}  // namespace games::sudoku
