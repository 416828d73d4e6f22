// The two-dots level generator: for each difficulty, `count` levels (Easy 3-4 colour ids, Medium
// 5-6, Hard 7) drawn from the seed with their routes (tools/twodots/level_generator.h), each kept
// from `candidates` draws the one whose routes wind the most, ordered by colour ids and then by
// how far the routes wind, and written as the game's level files with one route per colour id.
// Deterministic for a seed; its output is committed and CI runs the checker, not this.
//
//   tovex_twodots_levels --seed 2 --count 100 --out res/twodots --routes tools/twodots/routes.txt

#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "tools/twodots/level_generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Generates the two-dots levels and their routes"};
    std::uint64_t seed = 2;
    int count = 100;
    int candidates = 4;
    std::string out, routesOut;
    app.add_option("--seed", seed);
    app.add_option("--count", count);
    app.add_option("--candidates", candidates);
    app.add_option("--out", out)->required();
    app.add_option("--routes", routesOut)->required();
    CLI11_PARSE(app, argc, argv);

    tools::TwodotsRandom random(seed);
    std::ofstream routes(routesOut);
    routes << "# Per two-dots level, one route per colour id, drawn in this order: the level, the colour id, the\n"
              "# points x,y from one dot's centre to the other's (tools/twodots).\n";
    for (const tools::TwodotsRange& range : tools::kTwodotsRanges) {
        std::vector<tools::TwodotsGenerated> levels;
        const int kinds = range.maxColors - range.minColors + 1;
        int draws = 0;
        for (int i = 0; i < count; ++i) {
            const int colors = range.minColors + i * kinds / count;
            std::optional<tools::TwodotsGenerated> best;
            for (int kept = 0; kept < candidates;) {
                ++draws;
                std::optional<tools::TwodotsGenerated> level = tools::GenerateTwodotsLevel(colors, random);
                if (!level) continue;
                ++kept;
                if (!best || level->detour > best->detour) best = std::move(level);
            }
            levels.push_back(std::move(*best));
        }
        std::stable_sort(levels.begin(), levels.end(), [](const tools::TwodotsGenerated& a, const tools::TwodotsGenerated& b) {
            const std::size_t ca = a.routes.size(), cb = b.routes.size();
            return ca != cb ? ca < cb : a.detour < b.detour;
        });
        for (int i = 0; i < count; ++i) {
            const tools::TwodotsGenerated& level = levels[static_cast<std::size_t>(i)];
            const std::string name = games::twodots::TwoDotsHelper::GetTwoDotsConfigFile(range.difficulty, i + 1);
            std::ofstream(out + "/" + name + ".json") << games::twodots::WriteTwodotsLevelData(level.level);
            for (const tools::TwodotsRoute& route : level.routes) routes << tools::WriteTwodotsRoute(name, route) << '\n';
        }
        std::cerr << fw::EnumToString(range.difficulty) << ": " << count << " levels from " << draws << " draws\n";
    }
    return 0;
}
