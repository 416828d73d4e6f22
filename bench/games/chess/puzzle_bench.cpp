// Proving the shipped Hard chess puzzles (mates in 3): the solver's full search for the mate, then
// the level check the test suite runs (the hint line against every defence, no mate in 2). Time
// per level, by level number, and for the whole set.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "games/chess/chess_game_data.h"
#include "games/chess/puzzle/mate_search.h"
#include "games/chess/puzzle/puzzle_check.h"
#include "games/chess/puzzle/puzzle_position.h"

namespace games::chess {
namespace {

std::optional<ChessGameData> HardLevel(int n) {
    const std::string name = "chess_hard_" + std::to_string(n);
    const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "../../../res/chess" / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseChessGameData(text.str(), name, ChessGameType::Endgame);
}

bool Prove(const ChessGameData& level) {
    return ForcesMate(PuzzleBoard(level), level.MoveCount) && !CheckPuzzleLevel(level).has_value();
}

void BM_ProveHardPuzzle(benchmark::State& state) {
    const std::optional<ChessGameData> level = HardLevel(static_cast<int>(state.range(0)));
    if (!level) {
        state.SkipWithError("the level is missing or does not read");
        return;
    }
    for (auto _ : state) {
        if (!Prove(*level)) {
            state.SkipWithError("the level is no sound mate in 3");
            return;
        }
    }
}
BENCHMARK(BM_ProveHardPuzzle)->DenseRange(1, 30)->Unit(benchmark::kMillisecond);

void BM_ProveHardPuzzleSet(benchmark::State& state) {
    std::vector<ChessGameData> levels;
    for (int n = 1; n <= 30; ++n) {
        std::optional<ChessGameData> level = HardLevel(n);
        if (!level) {
            state.SkipWithError("a level is missing or does not read");
            return;
        }
        levels.push_back(std::move(*level));
    }
    for (auto _ : state) {
        for (const ChessGameData& level : levels) {
            if (!Prove(level)) {
                state.SkipWithError("a level is no sound mate in 3");
                return;
            }
        }
    }
}
BENCHMARK(BM_ProveHardPuzzleSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace games::chess
