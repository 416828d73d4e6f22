/*
 * Plain arithmetic on one list of cards per row. GetCardMap picks the list, and the size, scale
 * and position functions take it back as a parameter, so nothing is stored between calls and all
 * of them must be given the same list for one deal.
 */
#include "games/versus/memory/memory_helper.h"

#include <algorithm>

namespace games::memory {

std::vector<int> MemoryHelper::GetCardMap(hub::GameDifficulty difficulty, hub::GameModel mode) {
    if (mode == hub::GameModel::Friend || difficulty == hub::GameDifficulty::Medium) return {3, 4, 4, 4, 4, 3};
    if (difficulty == hub::GameDifficulty::Hard) return {3, 4, 4, 4, 4, 4, 4, 3};
    return {3, 4, 4, 3};
}

CardPlace MemoryHelper::GridSize(const std::vector<int>& map) {
    if (map.empty()) return {};
    const int col = *std::max_element(map.begin(), map.end());
    const int row = static_cast<int>(map.size());
    // A row of 4 measures 4 x 205 + 3 x 30 = 910. The guard makes zero cards measure 0 instead of
    // -30.
    auto side = [](int n) { return n <= 0 ? 0.0f : n * CellSize + (n - 1) * CellPadding; };
    return {side(col), side(row)};
}

float MemoryHelper::CardScale(const std::vector<int>& map, float width, float height) {
    const CardPlace grid = GridSize(map);
    if (grid.x <= 0 || grid.y <= 0) return 1;
    if (grid.x <= width && grid.y <= height) return 1;
    // Six rows of up to 4 measure 910 x 1380, so a 910 x 690 board gives min(1, 0.5) = 0.5. The
    // floor of 0 stops a negative board size from mirroring the cards.
    return std::max(0.0f, std::min(width / grid.x, height / grid.y));
}

CardPlace MemoryHelper::CardPosition(const std::vector<int>& map, int index, float scale) {
    const float step = (CellSize + CellPadding) * scale;
    const float rows = static_cast<float>(map.size());
    int first = 0;
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (index >= first && index < first + map[i]) {
            const float j = static_cast<float>(index - first);
            const float c = static_cast<float>(map[i]);
            // At scale 1 a row of 3 lands at x -235, 0 and 235.
            return {step * (j - (c - 1) / 2), step * ((rows - 1) / 2 - static_cast<float>(i))};
        }
        first += map[i];
    }
    return {};
}

float MemoryHelper::PairExitDistance(float screenWidth, float screenHeight) {
    if (screenWidth <= 0) return 0;
    return 1080.0f / screenWidth * screenHeight * 0.65f;
}

int MemoryHelper::MemoryLength(hub::GameDifficulty difficulty) {
    switch (difficulty) {
    case hub::GameDifficulty::Hard: return 10;
    case hub::GameDifficulty::Medium: return 8;
    default: return 6;
    }
}

float MemoryHelper::KnownPairChance(hub::GameDifficulty difficulty) {
    switch (difficulty) {
    case hub::GameDifficulty::Hard: return 0.8f;
    case hub::GameDifficulty::Medium: return 0.6f;
    default: return 0.5f;
    }
}

}  // namespace games::memory
