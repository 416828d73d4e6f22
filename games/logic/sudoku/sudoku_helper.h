#pragma once
// SudokuHelper: the cleared-cell count per difficulty, the digits a grid still misses, the stored
// codes of the cell states, and the generation of a game's puzzle away from the main thread.
//
// A generation draws its inputs on the main thread (the count from fw::RandomHelper, the two
// seeds of the solution's and the clearing's sources from fw::ProcessRandom, so `--seed` repeats
// a run), waits a frame, makes the puzzle on a pool thread, and back on the main thread (two
// frames later) publishes the solution and the puzzle and sends GameEvent SudokuCreated without
// arguments. The published grids and the generation they came from are read and written on the
// main thread only. An exception in the work ends the routine (logged by the scheduler) with
// nothing published or sent.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "games/logic/sudoku/sudoku_grid.h"
#include "hub/game_difficulty.h"

namespace games::sudoku {

enum class SudokuTileState { None = 0, Selected = 1, HighLight = 2, Same = 3, Error = 4 };

// What a generation is asked to make.
struct PuzzleOrder {
    std::uint64_t solutionSeed = 0;
    std::uint64_t clearingSeed = 0;
    int emptyCells = 0;
};

struct MadePuzzle {
    Grid board{};   // the solution
    Grid puzzle{};  // 0 for a cell the player fills
};

class SudokuHelper {
public:
    SudokuHelper() = delete;

    using PuzzleMaker = std::function<MadePuzzle(const PuzzleOrder&)>;

    // Cells to clear: Easy 35 to 39, Medium 45 to 49, Hard 51 to 55; 35 for any other value.
    static int GetEmptyTileCount(hub::GameDifficulty difficulty);
    // Digit -> missing occurrences (9 - count) for each digit present 1 to 8 times.
    static std::map<int, int> GetInputNumbers(const Grid& grid);
    // The stored codes swap HighLight (3) and Same (2); anything unknown is None / 0.
    static int SudokuTileStateToInt(SudokuTileState state);
    static SudokuTileState IntToSudokuTileState(int code);

    // The work of a generation (any thread): a new solution and its puzzle.
    static MadePuzzle MakePuzzle(const PuzzleOrder& order);

    // Starts a generation; start it with Forget(owner) so it ends with its owner. `make` stands in
    // for MakePuzzle in tests. The generation's number is Started() right after the call.
    static engine::Task<> GenerateGamePuzzle(hub::GameDifficulty difficulty, engine::CancellationToken token = {},
                                             PuzzleMaker make = {});

    // The last generation started and the last one published (0 before any).
    static int Started() { return s_started; }
    static int Published() { return s_published; }
    // The solution and the puzzle of the last published generation.
    static const std::optional<Grid>& Board() { return s_board; }
    static const std::optional<Grid>& Puzzle() { return s_puzzle; }

private:
    static inline int s_started = 0;
    static inline int s_published = 0;
    static inline std::optional<Grid> s_board;
    static inline std::optional<Grid> s_puzzle;
};

}  // namespace games::sudoku
