/*
 * Answers the game's rule questions as plain functions that keep nothing between calls.
 * NextFruitLevel sends the difficulty to a uniform or a weighted draw, and BombPicks builds on
 * GetRandomValues. What varies comes from the RandomDraw passed in, so the number and order of its
 * draws are part of each result.
 */
#include "games/arcade/watermelon/watermelon_rules.h"

#include <algorithm>
#include <array>

namespace games::watermelon {
namespace {

// Upper bounds of r for levels 1 to 4; level 5 takes the rest.
constexpr std::array<float, 4> kEasyBounds{0.10f, 0.25f, 0.55f, 0.80f};
constexpr std::array<float, 4> kHardBounds{0.30f, 0.55f, 0.75f, 0.90f};

int WeightedFruitLevel(int max, const std::array<float, 4>& bounds, RandomDraw& random) {
    if (max < kWeightedFromLevel) return UniformFruitLevel(max, random);
    const float r = random.Value();
    // The bounds are cumulative and must ascend, since the first one above r wins. With r = 0.60
    // Easy passes 0.10, 0.25 and 0.55 and stops at 0.80, level 4; Hard stops at 0.75, level 3.
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (r < bounds[i]) return static_cast<int>(i) + 1;
    }
    return kWeightedFromLevel;
}

}  // namespace

int GetMergeFruitScore(int level) {
    static constexpr std::array<int, 11> kPoints{3, 6, 11, 18, 26, 53, 110, 230, 500, 1000, 2000};
    // The check also keeps the index inside the table: level 3 reads entry 0, level 13 entry 10.
    if (level < 3 || level > kMaxFruitLevel) return 1;
    return kPoints[static_cast<std::size_t>(level - 3)];
}

// Range leaves out its upper end, hence the + 1; a max below 1 is raised to 1.
int UniformFruitLevel(int max, RandomDraw& random) { return random.Range(kMinFruitLevel, std::max(max, kMinFruitLevel) + 1); }

int EasyFruitLevel(int max, RandomDraw& random) { return WeightedFruitLevel(max, kEasyBounds, random); }

int HardFruitLevel(int max, RandomDraw& random) { return WeightedFruitLevel(max, kHardBounds, random); }

int MediumFruitLevel(int max, RandomDraw& random) { return UniformFruitLevel(max, random); }

int NextFruitLevel(hub::GameDifficulty difficulty, int max, RandomDraw& random) {
    switch (difficulty) {
        case hub::GameDifficulty::Hard: return HardFruitLevel(max, random);
        case hub::GameDifficulty::Medium: return MediumFruitLevel(max, random);
        default: return EasyFruitLevel(max, random);
    }
}

std::vector<int> GetRandomValues(int min, int max, int count, RandomDraw& random) {
    std::vector<int> candidates;
    for (int v = min; v < max; ++v) candidates.push_back(v);
    if (count >= static_cast<int>(candidates.size())) return candidates;
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
        drawn.push_back(candidates[index]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

std::vector<std::size_t> BombPicks(std::span<const int> levels, RandomDraw& random) {
    std::vector<int> distinct(levels.begin(), levels.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::size_t> picks;
    for (const int level : distinct) {
        std::vector<std::size_t> group;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i] == level) group.push_back(i);
        }
        // The drawn values are positions in the group, mapped back through it. Levels {4, 2, 2, 7}
        // give group {1, 2} for level 2, then {0} for level 4, so the picks are 1, 2, 0.
        for (const int index : GetRandomValues(0, static_cast<int>(group.size()), kBombCount, random)) {
            picks.push_back(group[static_cast<std::size_t>(index)]);
            if (picks.size() == static_cast<std::size_t>(kBombCount)) return picks;
        }
    }
    return picks;
}

float ClampFruitX(float x, float half, float left, float right) {
    // The right bound is applied last and wins: with bounds 0 and 10, half 6 and x 2, x becomes 6,
    // then 4.
    if (x - half < left) x = left + half;
    if (x + half > right) x = right - half;
    return x;
}

std::string_view GetLineColorText(int level) {
    switch (level) {
        case 2: return "#FF4673";
        case 3: return "#FF3D3D";
        case 4: return "#F65900";
        case 5: return "#4A9500";
        default: return "#6B6CFE";
    }
}

}  // namespace games::watermelon
