// The water-sort level generator: for each difficulty, levels dealt at random from the seed (Easy
// 3-5 colours, Medium 6-8, Hard 9-12, each with two empty tubes), kept when the solver solves them,
// ordered by colours and solution length, and written as the game's table with a solution per
// level (the shipped levels' test replays them through the board's rules). Deterministic for a
// seed; its output is committed and CI runs the checker, not this.
//
//   tovex_watersort_levels --seed 64 --count 300 --out res/watersort/water_sort_level_data.json
//                          --solutions tools/watersort/solutions.txt

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/watersort/level_check.h"

namespace {

struct Level {
    int colors;
    std::string d;
    std::vector<tools::Pour> solution;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates the water-sort level table"};
    std::uint64_t seed = 64;
    int count = 300;
    std::string out, solutionsOut;
    app.add_option("--seed", seed);
    app.add_option("--count", count);
    app.add_option("--out", out)->required();
    app.add_option("--solutions", solutionsOut)->required();
    CLI11_PARSE(app, argc, argv);

    tools::LevelRandom random(seed);
    std::ofstream table(out), solutions(solutionsOut);
    table << "[\n";
    solutions << "# Per water-sort level id, a solution: pours \"from-to\" by tube index (tools/watersort).\n";
    bool first = true;
    for (const tools::DifficultyRange& range : tools::kWaterSortRanges) {
        std::vector<Level> levels;
        const int kinds = range.maxColors - range.minColors + 1;
        for (int i = 0; i < count; ++i) {
            const int colors = range.minColors + i * kinds / count;
            for (;;) {
                Level level{colors, tools::DealWaterSortLevel(colors, random), {}};
                const auto tubes = games::watersort::TubesOf(games::watersort::LevelInfoToLevelsItem({0, level.d}));
                tools::WaterSortSolveResult solved = tools::SolveWaterSort(tubes, 200'000);
                if (!solved.solution) continue;
                level.solution = std::move(*solved.solution);
                levels.push_back(std::move(level));
                break;
            }
        }
        std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) {
            return a.colors != b.colors ? a.colors < b.colors : a.solution.size() < b.solution.size();
        });
        for (int i = 0; i < count; ++i) {
            const Level& level = levels[static_cast<std::size_t>(i)];
            const int id = games::watersort::LevelId(range.difficulty, i + 1);
            table << (first ? "" : ",\n") << " {\"l\": " << id << ", \"d\": \"" << level.d << "\"}";
            first = false;
            solutions << id;
            for (const tools::Pour& p : level.solution) solutions << ' ' << p.first << '-' << p.second;
            solutions << '\n';
        }
        std::cerr << fw::EnumToString(range.difficulty) << ": " << count << " levels\n";
    }
    table << "\n]\n";
    return 0;
}
