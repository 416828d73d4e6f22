#pragma once
// The chess puzzle levels as shipped in res/chess/, for the tests that check them: the game list's
// counts, and each level read the way the puzzle panel reads it.

#include "framework/runtime/json_value.h"
#include "games/chess/chess_game_data.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace games::chess::test {

inline const std::filesystem::path& SourceRoot() {
    static const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path() / "../../../..";
    return root;
}
inline std::filesystem::path PuzzleFolder() { return SourceRoot() / "res/chess"; }

inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline constexpr std::array<const char*, 3> kPuzzleDifficulties{"easy", "medium", "hard"};

// The ChessPuzzle entry's count for the difficulty ("easy", "medium", "hard"); -1 without one.
inline int ListedPuzzleCount(const std::string& difficulty) {
    const std::optional<std::string> text = ReadText(SourceRoot() / "res/Resources/Config/game_config.json");
    if (!text) return -1;
    const fw::JsonValue list = fw::JsonValue::parse(*text);
    for (const auto& entry : list) {
        if (entry["type"] == "ChessPuzzle") return entry[difficulty].get<int>();
    }
    return -1;
}

struct ShippedPuzzle {
    std::string name;  // "chess_hard_7"
    int moves = 0;     // the difficulty's mate: 1, 2 or 3
    ChessGameData level;
};

// Every level the game list announces, read as the panel reads it; a level that is missing or
// does not read fails the calling test.
inline std::vector<ShippedPuzzle> ShippedPuzzles() {
    std::vector<ShippedPuzzle> puzzles;
    for (std::size_t d = 0; d < kPuzzleDifficulties.size(); ++d) {
        const std::string difficulty = kPuzzleDifficulties[d];
        const int count = ListedPuzzleCount(difficulty);
        EXPECT_GT(count, 0) << difficulty;
        for (int n = 1; n <= count; ++n) {
            const std::string name = "chess_" + difficulty + "_" + std::to_string(n);
            const std::optional<std::string> text = ReadText(PuzzleFolder() / (name + ".json"));
            if (!text) {
                ADD_FAILURE() << name << " is listed but missing";
                continue;
            }
            std::optional<ChessGameData> level = ParseChessGameData(*text, name, ChessGameType::Endgame);
            if (!level) {
                ADD_FAILURE() << name << " does not read as a puzzle";
                continue;
            }
            puzzles.push_back({name, static_cast<int>(d) + 1, std::move(*level)});
        }
    }
    return puzzles;
}

}  // namespace games::chess::test
