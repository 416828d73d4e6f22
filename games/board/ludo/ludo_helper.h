#pragma once
// LudoHelper: the layout of pieces that share a cell (scale and local offsets by count) and the
// hit test of a piece's rectangle. Plain functions of values.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace games::ludo {

struct LudoHelper {
    // 1 for one piece (and for none), 0.54 for two to four, 0.36 for five or more.
    static float GetChessScale(int count);
    // The local offsets in the cell of each of `count` pieces, in the order of the cell's list;
    // empty for no piece or more than eight.
    static std::vector<engine::Vector2> GetChessOffsets(int count);
    // Whether the point lies within the bounds of the four corners (edges included; z ignored).
    static bool PointInCorners(std::span<const engine::Vector3, 4> corners, engine::Vector3 point);
};

}  // namespace games::ludo
