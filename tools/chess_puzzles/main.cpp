// tovex_chess_puzzles: writes the chess puzzle levels (games/chess/puzzle/puzzle_generator.h) as
// text assets into a bundle folder, one file per level, "chess_easy_1.json" and on.
//   tovex_chess_puzzles --out res/chess [--seed 20260105] [--count 30]
// The files are committed; the build does not run it. Its seed reproduces them byte for byte.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "games/chess/puzzle/puzzle_generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Generates the chess puzzle levels"};
    std::string outDir;
    std::uint64_t seed = games::chess::kShippedPuzzleSeed;
    int count = games::chess::kShippedPuzzleCount;
    app.add_option("--out", outDir, "bundle folder the level files go into")->required();
    app.add_option("--seed", seed, "seed of the draws");
    app.add_option("--count", count, "levels per difficulty")->check(CLI::Range(1, 999));
    CLI11_PARSE(app, argc, argv);

    const std::vector<games::chess::PuzzleFile> files = games::chess::GeneratePuzzleSet(seed, count);
    if (files.empty()) {
        std::cerr << "no puzzle set for seed " << seed << ": a level was not found within the tries\n";
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    for (const games::chess::PuzzleFile& file : files) {
        const std::filesystem::path path = std::filesystem::path(outDir) / (file.name + ".json");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << games::chess::PuzzleFileText(file.level);
        if (!out) {
            std::cerr << path.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::cout << "wrote " << files.size() << " puzzle levels into " << outDir << "\n";
    return 0;
}
