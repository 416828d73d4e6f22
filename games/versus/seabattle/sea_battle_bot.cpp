/*
 * Chooses the next cell to fire at from a board map. The map overload sorts the cells into a water
 * list and a ship list, then hands both to the Easy choice or to the one that first tries around
 * the last hit. Both end in the same odds draw, which prefers water when it fails and falls back
 * to ship cells when no water is left. Nothing is kept between calls: the shot count and the last
 * hit come from the caller.
 */
#include "games/versus/seabattle/sea_battle_bot.h"

#include <algorithm>

namespace games::seabattle {
namespace {

// The list must not be empty. Range's upper bound is exclusive here, so size() itself is never an
// index.
GridCell Pick(const std::vector<GridCell>& cells, RandomDraw& random) {
    return cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))];
}

bool Contains(const std::vector<GridCell>& cells, GridCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

GridCell WaterElseShip(const std::vector<GridCell>& water, const std::vector<GridCell>& ships, RandomDraw& random) {
    if (!water.empty()) return Pick(water, random);
    if (!ships.empty()) return Pick(ships, random);
    return kNoCell;
}

}  // namespace

float ShipOdds(hub::GameDifficulty difficulty, int count) {
    const bool late = count > kLowOddsShots;
    switch (difficulty) {
        case hub::GameDifficulty::Easy:
            return late ? 0.2f : 0.1f;
        case hub::GameDifficulty::Hard:
            return late ? 0.4f : 0.3f;
        default:
            return late ? 0.3f : 0.2f;
    }
}

GridCell GetBotNextItemPoint(hub::GameDifficulty difficulty, const BoardMap& map, int count, GridCell lastPoint,
                             RandomDraw& random) {
    std::vector<GridCell> water, ships;
    for (int x = 0; x < static_cast<int>(map.size()); ++x) {
        const std::vector<int>& row = map[static_cast<std::size_t>(x)];
        for (int y = 0; y < static_cast<int>(row.size()); ++y) {
            const int v = row[static_cast<std::size_t>(y)];
            // A cell with a negative value goes into neither list, so it can't be chosen.
            if (v == 0) water.push_back({x, y});
            if (v > 0) ships.push_back({x, y});
        }
    }
    if (difficulty == hub::GameDifficulty::Easy) return GetEasyBotNextItemPoint(water, ships, count, random);
    return GetBotNextItemPoint(difficulty, water, ships, count, lastPoint, random);
}

GridCell GetEasyBotNextItemPoint(const std::vector<GridCell>& water, const std::vector<GridCell>& ships, int count,
                                 RandomDraw& random) {
    const float v = random.Value();
    if (!ships.empty() && v < ShipOdds(hub::GameDifficulty::Easy, count)) return Pick(ships, random);
    return WaterElseShip(water, ships, random);
}

GridCell GetBotNextItemPoint(hub::GameDifficulty difficulty, const std::vector<GridCell>& water,
                             const std::vector<GridCell>& ships, int count, GridCell lastPoint, RandomDraw& random) {
    if (lastPoint.x != -1 && lastPoint.y != -1) {
        std::vector<GridCell> candidates;
        for (GridCell n : {GridCell{lastPoint.x, lastPoint.y + 1}, GridCell{lastPoint.x + 1, lastPoint.y},
                           GridCell{lastPoint.x, lastPoint.y - 1}, GridCell{lastPoint.x - 1, lastPoint.y}}) {
            // Neighbours past the edge need no range check, as they are in neither list: after (0,
            // 0) only (0, 1) and (1, 0) can stay.
            if (Contains(ships, n) || Contains(water, n)) candidates.push_back(n);
        }
        if (!candidates.empty()) return Pick(candidates, random);
    }
    // The draw is made even when no ship cell is left.
    const float v = random.Value();
    if (v < ShipOdds(difficulty, count) && !ships.empty()) return Pick(ships, random);
    return WaterElseShip(water, ships, random);
}

}  // namespace games::seabattle
