// One drag event of two dots at its heaviest: the line being drawn holds 10, 100 or 499 points,
// six finished lines of 499 points each and a 40-corner outline stand on the board. The event
// adds one point and tests only the segment added since the last event, so its time should not
// grow with the line (the aim is under 100 µs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "games/levels/twodots/twodots_board.h"

namespace {

using games::twodots::TwodotsBoard;
using games::twodots::TwodotsLevelData;

constexpr float kStep = 10;
constexpr float kStartX = -2950;

float Lane(int colorId) { return -600 + 200 * static_cast<float>(colorId); }

TwodotsLevelData Level() {
    TwodotsLevelData level;
    for (int c = 0; c < 7; ++c) {
        level.towDotNodeDatas.push_back({c, {-3000, Lane(c)}});
        level.towDotNodeDatas.push_back({c, {3000, Lane(c)}});
    }
    for (int k = 0; k < 40; ++k) {
        const float a = 2 * engine::kPi * static_cast<float>(k) / 40;
        level.towDotBoardData.boardPos.push_back({5000 * std::cos(a), 5000 * std::sin(a)});
    }
    return level;
}

// Draws colour c along its lane until the line holds `points`.
void DrawLane(TwodotsBoard& board, int c, std::size_t points) {
    board.Press({-3000, Lane(c)});
    float x = kStartX;
    board.Drag({x, Lane(c) + 20});
    while (board.CurrentLine().size() < points) {
        x += kStep;
        board.Drag({x, Lane(c) + 20});
    }
}

TwodotsBoard Prepared(std::size_t points) {
    TwodotsBoard board(Level());
    for (int c = 0; c < 6; ++c) {
        DrawLane(board, c, 492);
        board.Drag({3000, Lane(c)});  // the seven end points make 499
    }
    DrawLane(board, 6, points);
    return board;
}

void BM_TwoDotsDragEvent(benchmark::State& state) {
    const auto points = static_cast<std::size_t>(state.range(0));
    // One point short: each copy takes that point outside the timing, which also gives its line
    // the spare room a line being drawn has (a copy has none).
    const TwodotsBoard prepared = Prepared(points - 1);
    const engine::Vector2 warm{prepared.CurrentLine().back().x + kStep, Lane(6) + 20};
    const engine::Vector2 next{warm.x + kStep, warm.y};
    constexpr std::size_t kBatch = 512;
    std::vector<TwodotsBoard> boards;
    auto refill = [&] {
        boards.clear();
        for (std::size_t k = 0; k < kBatch; ++k) {
            boards.emplace_back(prepared);
            boards.back().Drag(warm);
        }
    };
    refill();
    if (boards[0].Lines().Count() != 6 || boards[0].Lines().Back().second.size() != 499 || boards[0].CurrentLine().size() != points) {
        state.SkipWithError("the board was not prepared as meant");
        return;
    }
    std::size_t used = 0;
    for (auto _ : state) {
        if (used == kBatch) {
            state.PauseTiming();
            refill();
            used = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(boards[used++].Drag(next));
    }
}
BENCHMARK(BM_TwoDotsDragEvent)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

}  // namespace
