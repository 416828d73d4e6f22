#pragma once
// What the hub's and the games' page tests take from the source tree and the game list: the source
// of the application folder and its panel templates, a file's text, and a game-list entry with its
// level counts.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hub/game_config.h"

namespace hub_test {

// res/, the source of the application folder (games' bundles and Resources/).
inline std::filesystem::path SourceRes() { return std::filesystem::path(__FILE__).parent_path() / "../../res"; }

inline std::filesystem::path SourceUI() { return SourceRes() / "Resources" / "UI"; }

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The entry's title is its type.
inline hub::GameConfig Entry(int id, const std::string& type, int easy = 0, int medium = 0, int hard = 0) {
    hub::GameConfig c;
    c.id = id;
    c.type = type;
    c.title = type;
    c.easy = easy;
    c.medium = medium;
    c.hard = hard;
    return c;
}

}  // namespace hub_test
