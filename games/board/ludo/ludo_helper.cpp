/*
 * Looks up one scale and a list of offsets for the pieces in a cell by their number, and tests a
 * point against the upright box around four corners. Both lookups must get the same count, so that
 * size and spacing match.
 */
#include "games/board/ludo/ludo_helper.h"

#include <algorithm>

namespace games::ludo {

float LudoHelper::GetChessScale(int count) {
    if (count <= 1) return 1.0f;
    return count <= 4 ? 0.54f : 0.36f;
}

// The higher row comes first and each row runs from left to right: five pieces stand as two at y
// 7.5 over three at y -18.5.
std::vector<engine::Vector2> LudoHelper::GetChessOffsets(int count) {
    switch (count) {
        case 1: return {{0, 0}};
        case 2: return {{-17, 5}, {17, -18}};
        case 3: return {{0, 5}, {-17, -18}, {17, -18}};
        case 4: return {{-17, 5}, {17, 5}, {-17, -18}, {17, -18}};
        case 5: return {{-11, 7.5f}, {11, 7.5f}, {-22.5f, -18.5f}, {0, -18.5f}, {22.5f, -18.5f}};
        case 6: return {{-22.5f, 7.5f}, {0, 7.5f}, {22.5f, 7.5f}, {-22.5f, -18.5f}, {0, -18.5f}, {22.5f, -18.5f}};
        case 7: return {{0, 12}, {-22.5f, -6}, {0, -6}, {22.5f, -6}, {-22.5f, -24}, {0, -24}, {22.5f, -24}};
        case 8: return {{-11, 12}, {11, 12}, {-22.5f, -6}, {0, -6}, {22.5f, -6}, {-22.5f, -24}, {0, -24}, {22.5f, -24}};
        default: return {};
    }
}

bool LudoHelper::PointInCorners(std::span<const engine::Vector3, 4> corners, engine::Vector3 point) {
    // Seeding from the first corner makes the order of the corners irrelevant. The box of a turned
    // rectangle is larger than the rectangle itself.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vector3& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return point.x >= minX && point.x <= maxX && point.y >= minY && point.y <= maxY;
}

}  // namespace games::ludo
