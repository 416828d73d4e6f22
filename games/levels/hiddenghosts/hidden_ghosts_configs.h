#pragma once
// The built-in rounds of hidden ghosts: ten per difficulty, each a board of row × col cells of
// which `ghost` hide a ghost. A round allows as many taps as it hides ghosts, and every hit scores
// the round's points. The ghosts are shown for `time` seconds before the cells are covered again.

#include <map>

#include "hub/game_difficulty.h"

namespace games::hiddenghosts {

struct HiddenGhostsConfig {
    int row = 0;
    int col = 0;
    int ghost = 0;  // ghosts hidden, and the taps the round allows
    int score = 0;  // points per hit
    float time = 0;  // seconds the ghosts are shown

    int Cells() const { return row * col; }
    friend bool operator==(const HiddenGhostsConfig&, const HiddenGhostsConfig&) = default;
};

class HiddenGhostsConfigs {
public:
    HiddenGhostsConfigs() = delete;

    static constexpr float kShowSeconds = 1.2f;

    // A new table from round number (1 to 10) to round: Hard and Medium have their own, any other
    // value plays Easy.
    static std::map<int, HiddenGhostsConfig> GetGameConfigs(hub::GameDifficulty difficulty);
    static std::map<int, HiddenGhostsConfig> GetEasyGameConfigs();
    static std::map<int, HiddenGhostsConfig> GetMediumGameConfigs();
    static std::map<int, HiddenGhostsConfig> GetHardGameConfigs();

    // The points of a game in which every tap of every round hits.
    static int FullScore(const std::map<int, HiddenGhostsConfig>& configs);
};

}  // namespace games::hiddenghosts
