#pragma once
// BlockCache: an unfinished block puzzle game as the preference store keeps it (JSON through
// hub::SaveData): the score, the map as 9 rows of 9 ints (1 where a cell is placed, row 0 at the
// top) and the shape in each holder as a list of {"x", "y"} offsets, null for an empty holder.

#include <optional>
#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::block {

struct BlockPoint {
    int x = 0;
    int y = 0;

    static void DescribeJson(fw::JsonFields<BlockPoint>& f) { f.Add("x", &BlockPoint::x).Add("y", &BlockPoint::y); }
};

struct BlockCache {
    int score = 0;
    std::vector<std::vector<int>> map;
    std::optional<std::vector<BlockPoint>> left;
    std::optional<std::vector<BlockPoint>> center;
    std::optional<std::vector<BlockPoint>> right;

    static void DescribeJson(fw::JsonFields<BlockCache>& f) {
        f.Add("score", &BlockCache::score)
            .Add("map", &BlockCache::map)
            .Add("left", &BlockCache::left)
            .Add("center", &BlockCache::center)
            .Add("right", &BlockCache::right);
    }
};

}  // namespace games::block
