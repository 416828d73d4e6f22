/*
 * Judges and colours a fleet during placement and finds random cells for its ships. Everything
 * works on the ship states, records and map passed in; nothing is stored here. Overlap is computed
 * from cells alone, and the validity flags build on it: ValidAfterTouch judges one touched ship,
 * while RevalidateFree restores the ships that have come free. For random placement, PlanRandomPut
 * marks the ships that stay on a map, RandomPutShips fits the others one by one, and RandomFleet
 * takes over when the whole fleet has to move.
 */
#include "games/versus/seabattle/sea_battle_fleet.h"

#include <algorithm>

namespace games::seabattle {
namespace {

bool Share(const ShipState& a, const ShipState& b) {
    return std::any_of(a.points.begin(), a.points.end(), [&](GridCell c) { return b.Covers(c); });
}

bool OnBoardAndValid(const ShipState& ship) { return ship.inMap && ship.valid && !ship.points.empty(); }

}  // namespace

bool ShipState::Covers(GridCell cell) const { return std::find(points.begin(), points.end(), cell) != points.end(); }

ShipState TrayShip(int size) {
    ShipState ship;
    ship.size = size;
    return ship;
}

std::vector<ShipState> TrayFleet() {
    std::vector<ShipState> ships;
    for (int size : kFleetSizes) ships.push_back(TrayShip(size));
    return ships;
}

std::vector<int> OverlapShips(std::span<const ShipState> ships, int index) {
    std::vector<int> result;
    if (index < 0 || index >= static_cast<int>(ships.size())) return result;
    const ShipState& ship = ships[static_cast<std::size_t>(index)];
    for (int k = 0; k < static_cast<int>(ships.size()); ++k) {
        // A ship without cells shares none, so tray ships never show up here.
        if (k != index && Share(ships[static_cast<std::size_t>(k)], ship)) result.push_back(k);
    }
    return result;
}

bool ValidAfterTouch(std::span<const ShipState> ships, int index) {
    const std::vector<int> overlaps = OverlapShips(ships, index);
    if (overlaps.empty()) return true;
    // Example: B dropped on valid A has one valid overlap, so B becomes invalid; touching A
    // afterwards finds only the invalid B, so A stays valid. Two overlaps fail whatever their
    // flags.
    return overlaps.size() == 1 && !ships[static_cast<std::size_t>(overlaps.front())].valid;
}

void RevalidateFree(std::vector<ShipState>& ships) {
    for (int k = 0; k < static_cast<int>(ships.size()); ++k) {
        ShipState& ship = ships[static_cast<std::size_t>(k)];
        // The overlap test reads cells and not flags, so setting a flag here can't affect the
        // ships after it.
        if (ship.inMap && !ship.points.empty() && OverlapShips(ships, k).empty()) ship.valid = true;
    }
}

bool AllValid(std::span<const ShipState> ships) {
    return std::all_of(ships.begin(), ships.end(), [](const ShipState& s) { return s.valid; });
}

GridLook GridState(std::span<const ShipState> ships) {
    // Counting has to finish before any cell is coloured, since a ship later in the list may cover
    // the same cell.
    std::array<int, kRows * kCols> count{};
    for (const ShipState& ship : ships) {
        for (GridCell c : ship.points) {
            if (OnBoard(c)) ++count[static_cast<std::size_t>(c.x * kCols + c.y)];
        }
    }
    GridLook look{};
    look.fill(CellLook::Normal);
    for (const ShipState& ship : ships) {
        for (GridCell c : ship.points) {
            if (!OnBoard(c)) continue;
            const auto k = static_cast<std::size_t>(c.x * kCols + c.y);
            if (count[k] >= 2) {
                look[k] = CellLook::Red;
            } else {
                look[k] = (!ship.valid || ship.moving) ? CellLook::Green : CellLook::Side;
            }
        }
    }
    return look;
}

bool CheckPointHasShip(std::span<const ShipState> ships, GridCell cell) {
    if (!OnBoard(cell)) return false;
    return std::any_of(ships.begin(), ships.end(),
                       [&](const ShipState& s) { return OnBoardAndValid(s) && s.Covers(cell); });
}

Arrows ShipArrows(std::span<const ShipState> ships, int index) {
    const ShipState& ship = ships[static_cast<std::size_t>(index)];
    // This return also keeps a tray ship, which has no cells, away from CenterOf.
    if (!ship.valid) return {true, true};
    const GridCell centre = CenterOf(ship.points);
    return {!CheckPointHasShip(ships, LeftArrowPoint(centre, ship.angle)),
            !CheckPointHasShip(ships, RightArrowPoint(centre, ship.angle))};
}

bool RandomPutShip(BoardMap& map, SeaShipInfo& info, RandomDraw& random) {
    const int rows = static_cast<int>(map.size());
    const int cols = rows > 0 ? static_cast<int>(map.front().size()) : 0;
    if (rows == 0 || cols == 0 || info.size <= 0) return false;
    static constexpr std::array<int, 4> kAngles{0, 90, 180, 270};
    const auto free = [&](int r, int c) {
        return r >= 0 && r < rows && c >= 0 && c < static_cast<int>(map[static_cast<std::size_t>(r)].size()) &&
               map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 0;
    };
    for (int attempt = 0; attempt < kMaxStartCells; ++attempt) {
        const int r = random.Range(0, rows);
        const int c = random.Range(0, cols);
        // A taken start cell uses up one attempt and draws no angle, so the number of draws
        // varies.
        if (!free(r, c)) continue;
        const int angle = kAngles[static_cast<std::size_t>(random.Range(0, 4))];
        const GridCell step = StepOf(angle);
        // Cells are gathered apart from the map, so a walk cut short leaves no marks: with size 3
        // and the third cell taken, two cells are collected and the next attempt starts.
        std::vector<GridCell> cells;
        for (GridCell p{r, c}; static_cast<int>(cells.size()) < info.size && free(p.x, p.y);
             p = {p.x + step.x, p.y + step.y}) {
            cells.push_back(p);
        }
        if (static_cast<int>(cells.size()) < info.size) continue;
        for (GridCell p : cells) map[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)] = 1;
        // The cells are appended, so the record must arrive with none.
        info.points.insert(info.points.end(), cells.begin(), cells.end());
        info.angle = angle;
        return true;
    }
    return false;
}

bool RandomPutShips(BoardMap& map, std::vector<SeaShipInfo>& infos, RandomDraw& random) {
    for (SeaShipInfo& info : infos) {
        if (!RandomPutShip(map, info, random)) return false;
    }
    return true;
}

std::vector<SeaShipInfo> RandomFleet(std::span<const int> sizes, RandomDraw& random) {
    std::vector<SeaShipInfo> infos;
    for (int k = 0; k < static_cast<int>(sizes.size()); ++k) infos.emplace_back(k, sizes[static_cast<std::size_t>(k)]);
    BoardMap map = EmptyMap();
    // The placement runs on a copy because a failure partway leaves cells in the earlier records;
    // infos stays clean for the fixed layout.
    std::vector<SeaShipInfo> placed = infos;
    if (RandomPutShips(map, placed, random)) return placed;
    for (SeaShipInfo& info : infos) {
        info.angle = 0;
        info.points.clear();
        // The remainder keeps the row on the board. With kRows above 2, a ship of index 2 and size
        // 3 gets (2, 0), (2, 1), (2, 2).
        for (int c = 0; c < info.size; ++c) info.points.push_back({info.index % kRows, c});
    }
    return infos;
}

RandomPlan PlanRandomPut(std::span<const ShipState> ships, RandomDraw& random) {
    RandomPlan plan;
    plan.allPlaced = std::all_of(ships.begin(), ships.end(), OnBoardAndValid);
    std::vector<int> sizes;
    for (const ShipState& ship : ships) sizes.push_back(ship.size);
    if (!plan.allPlaced) {
        BoardMap map = EmptyMap();
        for (int k = 0; k < static_cast<int>(ships.size()); ++k) {
            const ShipState& ship = ships[static_cast<std::size_t>(k)];
            if (OnBoardAndValid(ship)) {
                for (GridCell c : ship.points) {
                    if (OnBoard(c)) map[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)] = 1;
                }
            } else {
                plan.infos.emplace_back(k, ship.size);
            }
        }
        if (!RandomPutShips(map, plan.infos, random)) {
            plan.wholeFleet = true;
            plan.infos.clear();
        }
    }
    if (plan.allPlaced || plan.wholeFleet) plan.infos = RandomFleet(sizes, random);
    // Sorting comes after the placement, which fits the ships in ascending order: with 1 and 3 in
    // the tray, 1 is fitted first but 3 comes first in the plan.
    std::sort(plan.infos.begin(), plan.infos.end(),
              [](const SeaShipInfo& a, const SeaShipInfo& b) { return a.index > b.index; });
    return plan;
}

}  // namespace games::seabattle
