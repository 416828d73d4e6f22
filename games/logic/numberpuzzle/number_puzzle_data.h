#pragma once
// NumberPuzzleData: an unfinished number puzzle as the preference store keeps it (JSON through
// hub::SaveData, one per difficulty): `count`, the edge n, and `data`, n lists of n numbers,
// data[x][y] the number on the cell of row x (0 = bottom row) and column y, the blank as n².

#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::numberpuzzle {

struct NumberPuzzleData {
    int count = 0;
    std::vector<std::vector<int>> data;

    static void DescribeJson(fw::JsonFields<NumberPuzzleData>& f) {
        f.Add("count", &NumberPuzzleData::count).Add("data", &NumberPuzzleData::data);
    }
};

}  // namespace games::numberpuzzle
