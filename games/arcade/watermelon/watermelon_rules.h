#pragma once
// The fruit-merging rules that need no physics: the merge points, the level of each new fruit by
// difficulty, the distinct random draw the bomb uses, which fruits the bomb takes, the clamp that
// keeps the held fruit inside the box and the aim line's colour per level.
//
// `FruitLevels` is the manager's bookkeeping of the highest level made in the current game: it
// starts at 1, rises with every fruit added and never falls, whatever is merged or removed.
// Random choices go through games::RandomDraw.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::watermelon {

inline constexpr int kMinFruitLevel = 1;
inline constexpr int kMaxFruitLevel = 13;
// The first level the weighted draws of Easy and Hard take over from the uniform one.
inline constexpr int kWeightedFromLevel = 5;
// The level of every fruit the rain deals, and how many it deals.
inline constexpr int kRainLevel = 5;
inline constexpr int kRainCount = 5;
// How many fruits the bomb removes.
inline constexpr int kBombCount = 3;

// Points of a merge by the level it creates: 3 → 3, 4 → 6, 5 → 11, 6 → 18, 7 → 26, 8 → 53,
// 9 → 110, 10 → 230, 11 → 500, 12 → 1000, 13 → 2000, any other → 1.
int GetMergeFruitScore(int level);

// Two fruits of `level` merge into one of the next level; level 13 is the last.
constexpr bool CanMerge(int level) { return level >= kMinFruitLevel && level < kMaxFruitLevel; }

// A uniform level in 1..max (one Range draw).
int UniformFruitLevel(int max, RandomDraw& random);
// Below level 5 made: uniform in 1..max. From 5 on one Value() r picks the first level whose bound
// r is below: Easy 0.10, 0.25, 0.55, 0.80, else 5; Hard 0.30, 0.55, 0.75, 0.90, else 5.
int EasyFruitLevel(int max, RandomDraw& random);
int HardFruitLevel(int max, RandomDraw& random);
// Uniform in 1..max, with no cap: once a 13 exists a 13 can be dealt.
int MediumFruitLevel(int max, RandomDraw& random);
// Hard and Medium by their rules; Easy and every other difficulty by Easy's.
int NextFruitLevel(hub::GameDifficulty difficulty, int max, RandomDraw& random);

class FruitLevels {
public:
    // A new game: the highest level is 1 again.
    void Start() { m_Max = kMinFruitLevel; }
    // A fruit of `level` was added.
    void Add(int level) {
        if (level > m_Max) m_Max = level;
    }
    int Max() const { return m_Max; }
    int Next(hub::GameDifficulty difficulty, RandomDraw& random) const { return NextFruitLevel(difficulty, m_Max, random); }

private:
    int m_Max = kMinFruitLevel;
};

// `count` distinct values of min..max-1 in the order drawn: every candidate in ascending order
// (no draw) when count covers them all, none when count is 0 or less; otherwise each draw takes a
// uniform index among the candidates left (Range(0, left)) and moves that value to the result.
std::vector<int> GetRandomValues(int min, int max, int count, RandomDraw& random);

// The bomb's choice among the released fruits, given by level in list order: the indices (into
// `levels`) of the kBombCount fruits of the lowest levels, taken level by level from the lowest;
// within a level, GetRandomValues(0, group size, kBombCount) picks which (a group no bigger than
// what is still needed yields its fruits oldest first). Fewer fruits than kBombCount: all of them.
std::vector<std::size_t> BombPicks(std::span<const int> levels, RandomDraw& random);

// The clamp of the held fruit: x moved so that [x - half, x + half] starts at `left` or later,
// then ends at `right` or before (a fruit wider than the area ends flush with the right bound).
float ClampFruitX(float x, float half, float left, float right);

// The aim line's colour text for the held level: 1 "#6B6CFE", 2 "#FF4673", 3 "#FF3D3D",
// 4 "#F65900", 5 "#4A9500", any other "#6B6CFE".
std::string_view GetLineColorText(int level);

}  // namespace games::watermelon
