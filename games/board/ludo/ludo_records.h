#pragma once
// LudoCache: the unfinished game against the computer as the preference store keeps it (JSON
// through hub::SaveData, one per difficulty): the side that rolls first on resuming and the road
// index of each piece in order, -1 for a piece at home. "sixCount" is written 0 and not read.

#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::ludo {

struct LudoCache {
    bool isRed = false;
    int sixCount = 0;
    std::vector<int> red;
    std::vector<int> blue;

    static void DescribeJson(fw::JsonFields<LudoCache>& f) {
        f.Add("isRed", &LudoCache::isRed).Add("sixCount", &LudoCache::sixCount).Add("red", &LudoCache::red).Add("blue", &LudoCache::blue);
    }
};

}  // namespace games::ludo
