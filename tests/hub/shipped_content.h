#pragma once
// What the hub's page tests take from the source tree and the game list: the folder of the
// shipped panel templates, and a game-list entry with its level counts.

#include <filesystem>
#include <string>

#include "hub/game_config.h"

namespace hub_test {

inline std::filesystem::path SourceUI() {
    return std::filesystem::path(__FILE__).parent_path() / "../../res/Resources/UI";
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
