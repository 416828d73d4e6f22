#pragma once
// WatermelonCache: an unfinished fruit-merging game as the preference store keeps it (JSON through
// hub::SaveData, one per difficulty): the score and every fruit in play in the order they were
// added, each with its level, whether it had been released (false for the held one), its world
// position and its two contact flags.
//
// CheckCache tells whether a read record can be played: levels 1 to 13, finite positions within
// kMaxCachedCoordinate of the origin, a score of 0 or more and at most kMaxCachedFruits fruits.
// Anything else is a damaged record and counts as no saved game.

#include <string>
#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::watermelon {

inline constexpr std::size_t kMaxCachedFruits = 300;
inline constexpr double kMaxCachedCoordinate = 10000;  // box units; the box spans about a thousand

struct FruitCache {
    int level = 1;
    bool drop = false;
    // Doubles, so that a stored number beyond a float's range reads as itself and fails the check.
    double x = 0;
    double y = 0;
    double z = 0;
    bool isCollisionGround = false;
    bool isCollisionEnter = false;

    static void DescribeJson(fw::JsonFields<FruitCache>& f) {
        f.Add("level", &FruitCache::level)
            .Add("drop", &FruitCache::drop)
            .Add("x", &FruitCache::x)
            .Add("y", &FruitCache::y)
            .Add("z", &FruitCache::z)
            .Add("isCollisionGround", &FruitCache::isCollisionGround)
            .Add("isCollisionEnter", &FruitCache::isCollisionEnter);
    }
};

struct WatermelonCache {
    int score = 0;
    std::vector<FruitCache> fruits;

    static void DescribeJson(fw::JsonFields<WatermelonCache>& f) {
        f.Add("score", &WatermelonCache::score).Add("fruits", &WatermelonCache::fruits);
    }
};

// True when the record can be restored; otherwise false with what is wrong in `fault`.
bool CheckCache(const WatermelonCache& cache, std::string& fault);

}  // namespace games::watermelon
