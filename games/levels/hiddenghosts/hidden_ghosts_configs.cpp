/*
 * Spells out the rounds of each difficulty as rows of numbers and turns them into a map keyed by
 * round number. The difficulty picks a getter, the getter passes its ten rows to one shared
 * helper, and the caller gets a map of its own to keep.
 */
#include "games/levels/hiddenghosts/hidden_ghosts_configs.h"

#include <array>

namespace games::hiddenghosts {
namespace {

struct Row {
    int row, col, ghost, score;
};

// Keys count up from 1 in row order, so a row's place in the list decides when it is played.
std::map<int, HiddenGhostsConfig> Table(const std::array<Row, 10>& rows) {
    std::map<int, HiddenGhostsConfig> table;
    int round = 1;
    for (const Row& r : rows) table[round++] = {r.row, r.col, r.ghost, r.score, HiddenGhostsConfigs::kShowSeconds};
    return table;
}

}  // namespace

std::map<int, HiddenGhostsConfig> HiddenGhostsConfigs::GetGameConfigs(hub::GameDifficulty difficulty) {
    switch (difficulty) {
        case hub::GameDifficulty::Hard: return GetHardGameConfigs();
        case hub::GameDifficulty::Medium: return GetMediumGameConfigs();
        default: return GetEasyGameConfigs();
    }
}

std::map<int, HiddenGhostsConfig> HiddenGhostsConfigs::GetEasyGameConfigs() {
    return Table({{{3, 3, 3, 40}, {4, 3, 3, 40}, {4, 3, 4, 40}, {4, 4, 4, 45}, {4, 4, 5, 45},
                   {4, 4, 5, 45}, {5, 4, 5, 50}, {5, 4, 6, 50}, {5, 4, 6, 50}, {6, 4, 6, 50}}});
}

std::map<int, HiddenGhostsConfig> HiddenGhostsConfigs::GetMediumGameConfigs() {
    return Table({{{5, 4, 6, 45}, {6, 4, 6, 45}, {6, 4, 7, 45}, {6, 4, 7, 50}, {6, 5, 7, 50},
                   {6, 5, 8, 50}, {6, 5, 8, 50}, {6, 5, 9, 55}, {6, 5, 9, 55}, {7, 5, 9, 55}}});
}

std::map<int, HiddenGhostsConfig> HiddenGhostsConfigs::GetHardGameConfigs() {
    return Table({{{7, 5, 10, 55}, {7, 5, 10, 55}, {7, 5, 11, 55}, {7, 5, 11, 60}, {7, 5, 12, 60},
                   {7, 5, 13, 65}, {8, 5, 13, 65}, {8, 5, 13, 65}, {8, 5, 13, 65}, {9, 5, 13, 65}}});
}

int HiddenGhostsConfigs::FullScore(const std::map<int, HiddenGhostsConfig>& configs) {
    int total = 0;
    // Taps equal ghosts, so a round is worth at most ghost × score: Easy's first gives 3 × 40 =
    // 120, all ten 2180.
    for (const auto& [round, config] : configs) total += config.ghost * config.score;
    return total;
}

}  // namespace games::hiddenghosts
