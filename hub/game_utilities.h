#pragma once
// Small stateless helpers that the hub and the games share: the difficulty digit of save keys,
// a point moved along an angle, and in-place shuffles drawn from the engine's random source.

#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/platform_random.h"
#include "hub/game_difficulty.h"

namespace hub {

struct GameUtilities {
    GameUtilities() = delete;

    // Easy 1, Medium 2, Hard 3; None and any value outside 1 to 3 give 0.
    static int GameDifficultyToInt(GameDifficulty difficulty);

    // `pos` moved by `distance` towards `angle` (degrees, counter-clockwise from +x); the depth is
    // dropped (z = 0).
    static engine::Vector3 GetPositionWithAngleAndDistance(engine::Vector3 pos, float distance, float angle);

    // Puts the elements in random order: while n > 1, k = random [0, n), n -= 1, swap items k
    // and n. So n elements take exactly n - 1 draws, fewer than two take none.
    template <class T>
    static void Shuffle(std::span<T> items) {
        for (std::size_t n = items.size(); n > 1;) {
            const auto k = static_cast<std::size_t>(engine::random::Range(0, static_cast<int>(n)));
            --n;
            std::swap(items[k], items[n]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        Shuffle(std::span<T>(items));
    }
};

}  // namespace hub
