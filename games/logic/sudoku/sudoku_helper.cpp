/*
 * Turns a difficulty into a generated puzzle, and converts between grids, digit counts, cell
 * states and stored codes. GenerateGamePuzzle carries the main flow: it draws the count and the
 * seeds into a PuzzleOrder, has the grids made from that order on a pool thread, and stores them
 * in the class's statics before it tells the bus.
 */
#include "games/logic/sudoku/sudoku_helper.h"

#include <climits>
#include <utility>

#include "engine/async/waits.h"
#include "framework/util/process_random.h"
#include "framework/util/random_helper.h"
#include "games/logic/sudoku/sudoku_generator.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"

namespace games::sudoku {

namespace {

std::uint64_t DrawSeed() {
    const auto high = static_cast<std::uint64_t>(fw::ProcessRandom::Next(INT_MAX));
    const auto low = static_cast<std::uint64_t>(fw::ProcessRandom::Next(INT_MAX));
    // The shift binds before the or: the first draw fills the upper 32 bits and the second the
    // lower, so swapping the draws changes the seed.
    return high << 32 | low;
}

}  // namespace

int SudokuHelper::GetEmptyTileCount(hub::GameDifficulty difficulty) {
    switch (difficulty) {
    case hub::GameDifficulty::Easy: return fw::RandomHelper::Range(35, 40);
    case hub::GameDifficulty::Medium: return fw::RandomHelper::Range(45, 50);
    case hub::GameDifficulty::Hard: return fw::RandomHelper::Range(51, 56);
    default: return 35;
    }
}

std::map<int, int> SudokuHelper::GetInputNumbers(const Grid& grid) {
    std::array<int, 10> counts{};
    for (const auto& row : grid) {
        for (int d : row) {
            if (d >= 1 && d <= 9) ++counts[static_cast<std::size_t>(d)];
        }
    }
    std::map<int, int> missing;
    for (int d = 1; d <= 9; ++d) {
        const int n = counts[static_cast<std::size_t>(d)];
        // A digit placed 7 times gives 9 - 7 = 2; one placed 0 times or 9 times gets no entry at
        // all.
        if (n > 0 && n < kSize) missing.emplace(d, kSize - n);
    }
    return missing;
}

// Same is 3 in the enum but 2 in storage, so a plain cast would swap two states.
int SudokuHelper::SudokuTileStateToInt(SudokuTileState state) {
    switch (state) {
    case SudokuTileState::Selected: return 1;
    case SudokuTileState::HighLight: return 3;
    case SudokuTileState::Same: return 2;
    case SudokuTileState::Error: return 4;
    default: return 0;
    }
}

SudokuTileState SudokuHelper::IntToSudokuTileState(int code) {
    switch (code) {
    case 1: return SudokuTileState::Selected;
    case 2: return SudokuTileState::Same;
    case 3: return SudokuTileState::HighLight;
    case 4: return SudokuTileState::Error;
    default: return SudokuTileState::None;
    }
}

MadePuzzle SudokuHelper::MakePuzzle(const PuzzleOrder& order) {
    SudokuPuzzleCreator creator(order.solutionSeed, order.clearingSeed);
    creator.GeneratePuzzle(order.emptyCells);
    return {creator.Board(), creator.Puzzle()};
}

engine::Task<> SudokuHelper::GenerateGamePuzzle(hub::GameDifficulty difficulty, engine::CancellationToken token, PuzzleMaker make) {
    // On the main thread, inside the starting call: the run's shared sources are drawn here only.
    const int generation = ++s_started;
    PuzzleOrder order;
    order.emptyCells = GetEmptyTileCount(difficulty);
    order.solutionSeed = DrawSeed();
    order.clearingSeed = DrawSeed();
    if (!make) make = &MakePuzzle;
    co_await engine::NextFrame(token);
    co_await engine::SwitchToThreadPool();
    // The work takes no token: once begun it runs to its end, and a cancellation counts only at
    // the switch back, before anything is published.
    MadePuzzle made = make(order);
    co_await engine::SwitchToMainThread(token);
    co_await engine::NextFrame(token);
    s_board = made.board;
    s_puzzle = made.puzzle;
    // Set before the send, because a listener compares Published() with the number of its own
    // generation.
    s_published = generation;
    hub::Bus().Send(hub::GameEvent::SudokuCreated);
}

}  // namespace games::sudoku
