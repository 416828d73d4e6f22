#pragma once
// Sea battle's fleet placement, free of the engine: which ships overlap, which are valid, how the
// grid is coloured while placing, which turn arrows a ship shows, and the random placement of
// planned ships on a map.
//
// A ship in the tray has no cells and is invalid. On the board a ship is valid when it overlaps
// no ship, or exactly one ship that is itself invalid: a ship dropped across a valid one is the one
// marked invalid. The fleet may be saved once every ship is valid.

#include <array>
#include <span>
#include <vector>

#include "games/common/random_draw.h"
#include "games/versus/seabattle/sea_battle_geometry.h"

namespace games::seabattle {

// One ship as the placement sees it.
struct ShipState {
    int size = 0;
    int angle = 0;                  // 0, 90, 180 or 270
    std::vector<GridCell> points;   // empty while in the tray
    bool valid = false;
    bool moving = false;            // being dragged
    bool inMap = false;             // has been on the board (it never goes back to the tray)

    bool Covers(GridCell cell) const;
};

// A ship of `size` in the tray.
ShipState TrayShip(int size);

// The fleet of a new board: every ship of kFleetSizes in the tray.
std::vector<ShipState> TrayFleet();

// The other ships (by index, in index order) sharing at least one cell with ship `index`.
std::vector<int> OverlapShips(std::span<const ShipState> ships, int index);
// Ship `index`'s validity after it was dropped or turned: no overlap, or one invalid ship only.
bool ValidAfterTouch(std::span<const ShipState> ships, int index);
// Every ship on the board that overlaps no other ship becomes valid; the others keep their flag.
void RevalidateFree(std::vector<ShipState>& ships);
bool AllValid(std::span<const ShipState> ships);

// A cell's colour while placing: Normal (alpha 0.7), Red (covered twice or more), Green (covered
// once by an invalid or moving ship) or Side (covered once by a valid ship at rest: the side's
// own colour).
enum class CellLook { Normal, Red, Green, Side };
using GridLook = std::array<CellLook, kRows * kCols>;  // [x * kCols + y]
GridLook GridState(std::span<const ShipState> ships);

// Whether a valid ship on the board covers the cell; false off the board.
bool CheckPointHasShip(std::span<const ShipState> ships, GridCell cell);
// The arrows beside ship `index`: a valid ship shows each arrow whose cell holds no valid ship, an
// invalid one both.
struct Arrows {
    bool left = false;
    bool right = false;
    friend bool operator==(const Arrows&, const Arrows&) = default;
};
Arrows ShipArrows(std::span<const ShipState> ships, int index);

// One planned placement: the ship's index and length, and once placed its angle and cells
// (the start cell first).
struct SeaShipInfo {
    int index = 0;
    int size = 0;
    int angle = 0;
    std::vector<GridCell> points;

    SeaShipInfo() = default;
    SeaShipInfo(int i, int s) : index(i), size(s) {}
    // The cell at the ship's centre index; kNoCell before it is placed.
    GridCell GetCenter() const { return CenterOf(points); }
};

// Start cells drawn for one ship before its placement gives up.
inline constexpr int kMaxStartCells = 1000;

// Places one ship on `map`: a start cell (row, then column, drawn again while the cell is taken),
// an angle from 0, 90, 180, 270, then a walk collecting `size` free cells, else again. Marks the
// cells 1 and fills the record. Ships may touch. False, with the map and record unchanged, when
// kMaxStartCells start cells found no room.
bool RandomPutShip(BoardMap& map, SeaShipInfo& info, RandomDraw& random);
// Places the records in list order, later ones avoiding earlier ones. False as soon as one finds
// no room (the ones before it stay placed).
bool RandomPutShips(BoardMap& map, std::vector<SeaShipInfo>& infos, RandomDraw& random);
// A whole fleet on an empty map: the random placement, else (no room found, in practice never for
// kFleetSizes) a fixed layout that always fits, ship i along row i from column 0.
std::vector<SeaShipInfo> RandomFleet(std::span<const int> sizes, RandomDraw& random);

// What the Random button moves. With every ship on the board and valid, the whole fleet is placed
// anew at once (`allPlaced`: no glides). Otherwise the valid ships on the board stay and the
// others are placed around them; when they leave no room the whole fleet is placed anew
// (`wholeFleet`). `infos` are in descending index order, the order of the moves.
struct RandomPlan {
    std::vector<SeaShipInfo> infos;
    bool allPlaced = false;
    bool wholeFleet = false;
};
RandomPlan PlanRandomPut(std::span<const ShipState> ships, RandomDraw& random);

}  // namespace games::seabattle
