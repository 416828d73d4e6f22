/*
 * Checks the puzzle generator in three ways: against the project's own rules, against the external
 * solver qqwing, and with hand-made grids that the acceptance check must refuse. A puzzle is made
 * from two seeds and a count of cells to clear; it is accepted only if its solution is the one it
 * was cut from. Fixed seeds keep the samples the same from run to run. The SudokuHelper tests at
 * the end cover the cleared counts, the tile state codes and the count of missing digits.
 */
#include "games/logic/sudoku/sudoku_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/util/random_helper.h"
#include "games/logic/sudoku/sudoku_helper.h"
#include "tests/games/logic/sudoku/sudoku_fixtures.h"
#include "tests/support/referee.h"
#include "tests/support/temp_dir.h"

namespace games::sudoku {
namespace {

using hub::GameDifficulty;

int CountEmpty(const Grid& g) {
    int n = 0;
    for (const auto& row : g)
        for (int d : row) n += d == 0;
    return n;
}

// A generated puzzle with the difficulty that set its cleared count, kept so the range can be
// checked later.
struct Made {
    GameDifficulty difficulty;
    Grid board;
    Grid puzzle;
};

// 100 puzzles per difficulty from fixed seeds: what every game gets, checked by our own rules
// and by the outside solver.
std::vector<Made> MakeSample() {
    std::vector<Made> made;
    // Fixes the draws of GetEmptyTileCount; the two seeds passed to MakePuzzle are separate from
    // it.
    fw::RandomHelper::Seed(11);
    std::uint64_t seed = 1;
    for (GameDifficulty d : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
        for (int i = 0; i < 100; ++i) {
            // The running number gives each of the 300 puzzles its own pair of seeds: 1 and 7920,
            // then 2 and 15839, and so on.
            const MadePuzzle p = SudokuHelper::MakePuzzle({seed, seed * 7919 + 1, SudokuHelper::GetEmptyTileCount(d)});
            ++seed;
            made.push_back({d, p.board, p.puzzle});
        }
    }
    return made;
}

TEST(SudokuGenerator, PuzzlesAreSolvableOnlyOneWayWithTheirClearedCountInRange) {
    const std::vector<Made> sample = MakeSample();
    for (const Made& m : sample) {
        // Puts the puzzle into the message of a failing check below, so it can be reproduced.
        SCOPED_TRACE(ToLine(m.puzzle));
        EXPECT_TRUE(IsSolution(m.board));
        const int empty = CountEmpty(m.puzzle);
        switch (m.difficulty) {
        case GameDifficulty::Easy: EXPECT_TRUE(empty >= 35 && empty <= 39) << empty; break;
        case GameDifficulty::Medium: EXPECT_TRUE(empty >= 45 && empty <= 49) << empty; break;
        default: EXPECT_TRUE(empty >= 51 && empty <= 55) << empty; break;
        }
        for (int r = 0; r < kSize; ++r)
            for (int c = 0; c < kSize; ++c)
                if (m.puzzle[r][c] != 0) {
                    EXPECT_EQ(m.puzzle[r][c], m.board[r][c]);
                }
        EXPECT_TRUE(SudokuPuzzleCreator::CheckCanUsePuzzle(m.puzzle, m.board));
        // The count stops at the limit. A limit above 1 is needed here, or a puzzle with several
        // solutions would also count as 1.
        EXPECT_EQ(CountSolutions(m.puzzle, 3), 1);
    }

    const auto qqwing = tovex_test::FindReferee("qqwing");
    // Without the outside solver the test fails rather than passing on our own rules alone.
    ASSERT_TRUE(qqwing) << tovex_test::MissingReferee("qqwing");
    tovex_test::TempDir dir;
    const auto input = dir.Path() / "puzzles.txt";
    {
        // The inner block closes the file, so all lines are written out before the shell command
        // reads it.
        std::ofstream out(input);
        for (const Made& m : sample) out << ToLine(m.puzzle) << "\n";
    }
    const std::string command = qqwing->string() + " --solve --count-solutions --one-line < " + input.string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    // An output line is 81 digits or a short sentence, so one fgets call takes it whole.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    // The pipe has been read to its end; a nonzero status means the solver or the shell failed.
    ASSERT_EQ(pclose(pipe), 0);
    // Per puzzle: its solution on one line, then the line on its count.
    ASSERT_EQ(lines.size(), sample.size() * 2);
    for (std::size_t i = 0; i < sample.size(); ++i) {
        EXPECT_EQ(lines[2 * i], ToLine(sample[i].board)) << ToLine(sample[i].puzzle);
        EXPECT_EQ(lines[2 * i + 1], "The solution to the puzzle is unique.") << ToLine(sample[i].puzzle);
    }
}

TEST(SudokuGenerator, ARejectedAttemptStartsAgainFromTheSameSolution) {
    // 55 cleared cells are seldom unique at the first draw: this seed takes several attempts.
    SudokuPuzzleCreator creator(1, 2);
    creator.GeneratePuzzleFrom(test::kSolution, 55);
    // Shows that this seed pair does exercise the retry; with one attempt the checks below would
    // prove nothing about it.
    EXPECT_GT(creator.Attempts(), 1);
    // A retry clears other cells of the given solution and never moves to another board.
    EXPECT_EQ(creator.Board(), test::kSolution);
    EXPECT_EQ(CountEmpty(creator.Puzzle()), 55);
    EXPECT_EQ(CountSolutions(creator.Puzzle()), 1);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (creator.Puzzle()[r][c] != 0) {
                EXPECT_EQ(creator.Puzzle()[r][c], test::kSolution[r][c]);
            }
}

TEST(SudokuGenerator, EqualSeedsMakeEqualPuzzles) {
    const MadePuzzle a = SudokuHelper::MakePuzzle({5, 6, 45});
    const MadePuzzle b = SudokuHelper::MakePuzzle({5, 6, 45});
    const MadePuzzle c = SudokuHelper::MakePuzzle({5, 7, 45});
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.puzzle, b.puzzle);
    // The first seed decides the board and the second which cells are cleared, so changing only
    // the second keeps the board and alters the puzzle.
    EXPECT_EQ(a.board, c.board);
    EXPECT_NE(a.puzzle, c.puzzle);
}

TEST(SudokuGenerator, AcceptanceRejectsEachFaultInTurn) {
    Grid fullRow = test::kTwoSolutions;
    // Row 0 given whole also settles where 4 and 5 go, so this puzzle has a single solution and is
    // not refused for having two.
    fullRow[0] = test::kSolution[0];  // row 0 given whole
    // Rows 3 to 5 of column 2 are open already; clearing the other six empties the column.
    Grid emptyColumn = test::Clear({{0, 2}, {1, 2}, {2, 2}, {6, 2}, {7, 2}, {8, 2}}, test::kTwoSolutions);
    Grid fullBox = test::kTwoSolutions;
    // (8, 0) was the last open cell of that box.
    fullBox[8][0] = test::kSolution[8][0];  // the bottom left box given whole
    // Every 4 cleared: digit 4 is given nowhere (and 9 of others are given in full elsewhere).
    Grid noFour = test::kSolution;
    // 4 stands once in each row, column and box, so every unit keeps eight givens and none is full
    // or empty.
    for (auto& row : noFour)
        for (int& d : row)
            if (d == 4) d = 0;
    // One of each unit cleared but 5 stays given nine times.
    Grid allFives = test::Clear({{0, 0}, {1, 3}, {2, 6}, {3, 1}, {4, 4}, {5, 7}, {6, 2}, {7, 5}, {8, 8}});
    Grid unique = test::kTwoSolutions;
    // With 4 fixed at (1, 8), the swap of 4 and 5 is no longer possible and one solution is left.
    unique[1][8] = 4;

    struct Case {
        const char* name;
        Grid puzzle;
        bool accepted;
    };
    const Case cases[] = {
        {"a full row", fullRow, false},
        {"an empty column", emptyColumn, false},
        {"a full box", fullBox, false},
        {"a digit never given", noFour, false},
        {"a digit given nine times", allFives, false},
        {"two solutions", test::kTwoSolutions, false},
        {"one solution", unique, true},
    };
    for (const Case& c : cases) EXPECT_EQ(SudokuPuzzleCreator::CheckCanUsePuzzle(c.puzzle, test::kSolution), c.accepted) << c.name;
    EXPECT_EQ(CountSolutions(unique), 1);
    EXPECT_TRUE(HasOnlySolution(unique, test::kSolution));
    EXPECT_FALSE(HasOnlySolution(test::kTwoSolutions, test::kSolution));
    EXPECT_EQ(CountSolutions(test::kTwoSolutions), 2);
    // A higher limit still gives 2, so the 2 above is the true count and not just the limit
    // reached.
    EXPECT_EQ(CountSolutions(test::kTwoSolutions, 10), 2);
    Grid clash = test::kTwoSolutions;
    clash[0][0] = 9;  // a second 9 in row 0
    // Givens that contradict each other allow no solution at all, which is counted as 0.
    EXPECT_EQ(CountSolutions(clash), 0);
}

TEST(SudokuHelper, ClearedCountsStayInTheirRangesAndReachBothEnds) {
    fw::RandomHelper::Seed(3);
    struct Case {
        GameDifficulty difficulty;
        int low, high;
    };
    for (const Case& c : {Case{GameDifficulty::Easy, 35, 39}, Case{GameDifficulty::Medium, 45, 49}, Case{GameDifficulty::Hard, 51, 55},
                          Case{GameDifficulty::None, 35, 35}}) {
        // Both start outside the possible range, so the first draw replaces them.
        int least = 100, most = 0;
        // Each range has five values, so 500 draws from a fixed seed are ample to meet both ends.
        // Difficulty None has no spread and gives 35 each time.
        for (int i = 0; i < 500; ++i) {
            const int n = SudokuHelper::GetEmptyTileCount(c.difficulty);
            least = std::min(least, n);
            most = std::max(most, n);
        }
        EXPECT_EQ(least, c.low);
        EXPECT_EQ(most, c.high);
    }
}

TEST(SudokuHelper, StateCodesSwapHighLightAndSameAndMissingDigitsAreCounted) {
    EXPECT_EQ(SudokuHelper::IntToSudokuTileState(2), SudokuTileState::Same);
    EXPECT_EQ(SudokuHelper::IntToSudokuTileState(3), SudokuTileState::HighLight);
    // Codes that belong to no state, above or below the range, fall back to None.
    EXPECT_EQ(SudokuHelper::IntToSudokuTileState(7), SudokuTileState::None);
    EXPECT_EQ(SudokuHelper::IntToSudokuTileState(-1), SudokuTileState::None);
    EXPECT_EQ(SudokuHelper::SudokuTileStateToInt(SudokuTileState::HighLight), 3);
    // The swap of 2 and 3 has to be made in both directions, or a saved highlight would come back
    // as the other kind.
    for (auto s : {SudokuTileState::None, SudokuTileState::Selected, SudokuTileState::HighLight, SudokuTileState::Same, SudokuTileState::Error}) {
        EXPECT_EQ(SudokuHelper::IntToSudokuTileState(SudokuHelper::SudokuTileStateToInt(s)), s);
    }

    Grid grid{};
    grid[0][0] = grid[4][4] = 5;
    // The column runs 1, 5, 0, 4, 8, 3, 7, 2, 6, so nine 9s land in different columns and miss
    // both 5s.
    for (int i = 0; i < kSize; ++i) grid[i][(i * 4 + 1) % kSize] = 9;
    const std::map<int, int> missing = SudokuHelper::GetInputNumbers(grid);
    // 5 stands twice, so seven are missing. 9 is complete and drops out, and digits that do not
    // occur in the grid get no entry either.
    EXPECT_EQ(missing, (std::map<int, int>{{5, 7}}));
}

}  // namespace
}  // namespace games::sudoku
