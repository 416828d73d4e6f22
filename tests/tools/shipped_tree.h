#pragma once
// What the content checkers' tests read from the source tree: its root, a file's text, the game
// list's level counts of a game, and faults joined one per line (so a failure prints them all).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/runtime/json_value.h"

namespace tools_test {

// The repository's root.
inline std::filesystem::path SourceTree() { return std::filesystem::path(__FILE__).parent_path() / "../.."; }

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += fault + "\n";
    return text;
}

// The shipped game list's Easy, Medium and Hard level counts of the game of `type`; empty when the
// list has no such game.
inline std::vector<int> ListedCounts(std::string_view type) {
    const fw::JsonValue list = fw::JsonValue::parse(ReadFile(SourceTree() / "res/Resources/Config/game_config.json"));
    for (const auto& entry : list) {
        if (entry.at("type") == std::string(type)) {
            return {entry.at("easy").get<int>(), entry.at("medium").get<int>(), entry.at("hard").get<int>()};
        }
    }
    return {};
}

}  // namespace tools_test
