// Sea battle's rules free of the engine: ship cells from a centre and an angle, the half-cell
// offsets, the cell under a point, arrows and the drag rectangle; placement validity, the grid's
// colours and the random placement; the computer's aim; the battle's turns and scores.
#include "games/common/seeded_random_draw.h"
#include "games/versus/seabattle/sea_battle_bot.h"
#include "games/versus/seabattle/sea_battle_fleet.h"
#include "games/versus/seabattle/sea_battle_game.h"
#include "games/versus/seabattle/sea_battle_geometry.h"
#include "tests/games/scripted_random_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace games::seabattle {
namespace {

using hub::GameDifficulty;
using Cells = std::vector<GridCell>;

// Writes cells in list order, so a comparison of two texts also checks the direction a ship runs
// in: (3,0)(3,1) differs from (3,1)(3,0). A failure then prints coordinates, and an empty list
// gives an empty text.
std::string Text(const Cells& cells) {
    std::string s;
    for (GridCell c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

Cells Row(int x, int from, int to) {  // (x, from) .. (x, to), either direction
    Cells cells;
    // The end is tested after the push, so both ends are included: from 2 to 0 gives columns 2, 1,
    // 0, and equal ends give one cell.
    for (int y = from;; y += (to >= from ? 1 : -1)) {
        cells.push_back({x, y});
        if (y == to) break;
    }
    return cells;
}

// The fixed column comes first here, where Row takes the fixed row first: Column(4, 4, 0) is
// (4,4), (3,4) down to (0,4).
Cells Column(int y, int from, int to) {
    Cells cells;
    for (int x = from;; x += (to >= from ? 1 : -1)) {
        cells.push_back({x, y});
        if (x == to) break;
    }
    return cells;
}

TEST(SeaBattleGeometry, ShipCellsFromCentreAndAngleStayOnTheBoard) {
    struct Case {
        int size;
        GridCell centre;
        int angle;
        Cells cells;
    };
    // The centre is the cell at index (size - 1) / 2, so the start lies that many cells behind it
    // and is then shifted until the whole ship fits. Size 5 at (6, 4), angle 90, would start at
    // row 4 and end at row 8; it starts at row 2 instead and ends at row 6.
    const Case cases[] = {
        {4, {3, 0}, 0, Row(3, 0, 3)},        // start clamped to column 0
        {4, {3, 4}, 0, Row(3, 3, 6)},        // centre index 1
        {5, {6, 4}, 90, Column(4, 2, 6)},    // clamped down to rows 2..6
        {5, {1, 4}, 270, Column(4, 4, 0)},   // start clamped up to row 4
        {5, {3, 4}, 90, Column(4, 1, 5)},    // the turned size-5 ship of the tap test
        {3, {2, 8}, 0, Row(2, 6, 8)},        // clamped back from the right edge
        {3, {2, 0}, 180, Row(2, 2, 0)},      // 180 runs to lower columns
        {2, {0, 8}, 180, Row(0, 8, 7)},
        {2, {4, 4}, 45, Row(4, 4, 5)},       // any other angle reads as 0
        {3, {-1, -1}, 0, Row(0, 0, 2)},      // a centre off the board is clamped into it
        {5, {9, 12}, 90, Column(8, 2, 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(GetPoints(c.size, c.centre, c.angle)), Text(c.cells))
            << "size " << c.size << " centre (" << c.centre.x << "," << c.centre.y << ") angle " << c.angle;
    }
    // Clamping moves the centre: asked for (3, 0), the size-4 ship lies on columns 0 to 3 and its
    // cell at index 1 is (3, 1). A caller that needs the real centre must take it from the cells,
    // not from the point it passed in.
    EXPECT_EQ(CenterOf(GetPoints(4, {3, 0}, 0)), (GridCell{3, 1}));
    EXPECT_EQ(CenterOf(Cells{}), kNoCell);
    EXPECT_EQ(TurnedAngle(270), 0);
    EXPECT_EQ(TurnedAngle(0), 90);
}

// A ship of even size has no middle cell, so its picture must sit half a cell beyond its centre
// cell. Odd sizes need no offset.
TEST(SeaBattleGeometry, EvenShipsMoveHalfACellAlongTheirDirectionReversedOffRedsBoard) {
    struct Case {
        int size, angle;
        bool red;
        float x, y;
    };
    const Case cases[] = {
        {2, 0, true, 50, 0},    {2, 90, true, 0, 40},   {2, 180, true, -50, 0}, {2, 270, true, 0, -40},
        {2, 0, false, -50, 0},  {2, 90, false, 0, -40}, {4, 180, false, 50, 0}, {4, 270, false, 0, 40},
        {3, 0, true, 0, 0},     {5, 90, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The cell is 100 wide and 80 high, so a half cell is 50 along x and 40 along y, and a
        // mix-up of the two axes would fail.
        const Offset o = EvenOffset(c.size, c.angle, c.red, 100, 80);
        EXPECT_FLOAT_EQ(o.x, c.x) << c.size << " at " << c.angle << (c.red ? " red" : " other");
        EXPECT_FLOAT_EQ(o.y, c.y) << c.size << " at " << c.angle << (c.red ? " red" : " other");
    }
}

// Cells of 100 × 100 with row 0 at the bottom and column 0 at the left, edges shared.
std::vector<CellRect> Rects() {
    // One rectangle per cell, row after row. GridCell.x is the row and so gives the vertical
    // position, while y gives the horizontal one: cell (2, 1) spans 100 to 200 across and 200 to
    // 300 up.
    std::vector<CellRect> rects;
    for (int x = 0; x < kRows; ++x) {
        for (int y = 0; y < kCols; ++y) rects.push_back({y * 100.0f, x * 100.0f, y * 100.0f + 100, x * 100.0f + 100});
    }
    return rects;
}

TEST(SeaBattleGeometry, CellUnderAPointTakesTheHigherRowTheLowerColumnAndTheNearestCellOutside) {
    const std::vector<CellRect> rects = Rects();
    struct Case {
        float x, y;
        GridCell cell;
    };
    // Points are written across then up, cells row then column, so the order swaps: 450 across and
    // 5 below the board is cell (0, 4). A point on a shared edge lies in two rectangles and a
    // corner in four, which is why a fixed preference is needed.
    const Case cases[] = {
        {50, 50, {0, 0}},       {150, 250, {2, 1}},     {150, 200, {2, 1}},  // border between rows 1 and 2
        {200, 150, {1, 1}},     // border between columns 1 and 2
        {200, 200, {2, 1}},     // corner: higher row, lower column
        {-40, 350, {3, 0}},     // off the left edge
        {1200, 900, {6, 8}},    // beyond the top right corner
        {450, -5, {0, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CenterCellAt(c.x, c.y, rects), c.cell) << c.x << ", " << c.y;
    }
    // Without rectangles there is no nearest cell to fall back on.
    EXPECT_EQ(CenterCellAt(0, 0, std::vector<CellRect>{}), kNoCell);
}

TEST(SeaBattleGeometry, ArrowCellsValidRectAndTheTrayEdge) {
    // The arrows lie beside the ship, across its length, and turn with it. At angle 0 left is one
    // row down and right one row up; at 90 left is one column higher; at 180 the two have changed
    // places.
    EXPECT_EQ(LeftArrowPoint({3, 4}, 0), (GridCell{2, 4}));
    EXPECT_EQ(RightArrowPoint({3, 4}, 0), (GridCell{4, 4}));
    EXPECT_EQ(LeftArrowPoint({3, 4}, 90), (GridCell{3, 5}));
    EXPECT_EQ(RightArrowPoint({3, 4}, 90), (GridCell{3, 3}));
    EXPECT_EQ(LeftArrowPoint({3, 4}, 180), (GridCell{4, 4}));
    EXPECT_EQ(RightArrowPoint({3, 4}, 270), (GridCell{3, 5}));

    // The rectangle bounds the ship's centre, so each side is drawn in by half the ship: 300 by
    // 100 on a 900 by 700 board leaves 150 to 750 across and 50 to 650 up.
    const ValidRect rect = GetValidRect(0, 0, 900, 700, 300, 100);
    EXPECT_FLOAT_EQ(rect.xMin, 150);
    EXPECT_FLOAT_EQ(rect.xMax(), 750);
    EXPECT_FLOAT_EQ(rect.yMin, 50);
    EXPECT_FLOAT_EQ(rect.yMax(), 650);
    // A ship wider than the board would give a negative width (150 to -50). The rectangle shrinks
    // to zero width at the middle, 50, so clamping still has one definite answer.
    const ValidRect narrow = GetValidRect(0, 0, 100, 100, 300, 50);
    EXPECT_FLOAT_EQ(narrow.width, 0);
    EXPECT_FLOAT_EQ(narrow.xMin, 50);

    // Red's tray lies above its board, the others' below theirs; a ship once on stays on.
    EXPECT_TRUE(ReachedBoard(false, true, 650, rect));
    // The edge itself counts as reached: for red 650 is on and 651 is not, and for the others 50
    // is on and 49 is not.
    EXPECT_FALSE(ReachedBoard(false, true, 651, rect));
    EXPECT_TRUE(ReachedBoard(false, false, 50, rect));
    EXPECT_FALSE(ReachedBoard(false, false, 49, rect));
    // The first argument says the ship was already on the board, and then the height no longer
    // matters.
    EXPECT_TRUE(ReachedBoard(true, true, 5000, rect));
    // Each axis is clamped on its own: 1000 comes back to 750 and -20 rises to 50.
    const Offset clamped = ClampInto(1000, -20, rect);
    EXPECT_FLOAT_EQ(clamped.x, 750);
    EXPECT_FLOAT_EQ(clamped.y, 50);
}

// Builds a ship lying on the board from exactly what the test gives. Validity and angle are taken
// as told, not worked out from the cells, so a test can set up any earlier state; a vertical ship
// keeps angle 0 unless 90 is passed.
ShipState Placed(int size, Cells cells, bool valid = true, int angle = 0) {
    ShipState ship = TrayShip(size);
    ship.angle = angle;
    ship.points = std::move(cells);
    ship.valid = valid;
    ship.inMap = true;
    return ship;
}

TEST(SeaBattleFleet, ADropAcrossAValidShipGreysTheDroppedOneAndRedsTheSharedCells) {
    std::vector<ShipState> ships = TrayFleet();
    ships[4] = Placed(5, Row(3, 2, 6));
    ships[0] = Placed(2, Column(4, 3, 4), false);  // dropped across (3, 4)
    // Validity is a stored flag, not a live result, so it must be worked out again after a drop.
    // Ship 4 is valid and holds (3, 4), which makes the dropped ship invalid.
    ships[0].valid = ValidAfterTouch(ships, 0);
    EXPECT_FALSE(ships[0].valid);
    RevalidateFree(ships);
    EXPECT_TRUE(ships[4].valid);
    EXPECT_FALSE(ships[0].valid) << "it still overlaps";
    EXPECT_EQ(OverlapShips(ships, 4), std::vector<int>{0});

    const GridLook look = GridState(ships);
    // The looks are one flat list, row after row: with 9 columns, (3, 4) is entry 3 * 9 + 4 = 31.
    const auto at = [&](int x, int y) { return look[static_cast<std::size_t>(x * kCols + y)]; };
    EXPECT_EQ(at(3, 4), CellLook::Red);
    EXPECT_EQ(at(4, 4), CellLook::Green) << "the invalid ship's own cell";
    EXPECT_EQ(at(3, 2), CellLook::Side);
    EXPECT_EQ(at(0, 0), CellLook::Normal);
    EXPECT_FALSE(AllValid(ships));

    // Moving away makes it valid again.
    ships[0].points = Column(0, 0, 1);
    // Only ship 0's cells have changed so far; the flag still says invalid until this call
    // compares (0, 0) and (1, 0) with the other ships.
    ships[0].valid = ValidAfterTouch(ships, 0);
    EXPECT_TRUE(ships[0].valid);
}

// Only valid ships count against a drop. Ships 2 and 3 each cross the invalid ship 1 and stay
// valid, and being valid they then block ship 4.
TEST(SeaBattleFleet, ADropOntoOnlyAnInvalidShipStaysValidAndTwoOverlapsDoNot) {
    std::vector<ShipState> ships = TrayFleet();
    ships[1] = Placed(3, Row(5, 0, 2), false);
    ships[2] = Placed(3, Column(1, 4, 6));  // crosses ship 1 at (5, 1)
    EXPECT_TRUE(ValidAfterTouch(ships, 2));
    ships[3] = Placed(4, Column(2, 5, 2));  // crosses ship 1 at (5, 2), not ship 2
    EXPECT_TRUE(ValidAfterTouch(ships, 3));
    ships[4] = Placed(5, Row(4, 0, 4));     // crosses ships 2 (4, 1) and 3 (4, 2)
    EXPECT_FALSE(ValidAfterTouch(ships, 4));
    EXPECT_EQ(OverlapShips(ships, 4), (std::vector<int>{2, 3}));
    // Ship 2 is still valid, yet while it moves its cell (6, 1) loses the side's colour.
    ships[2].moving = true;
    const GridLook look = GridState(ships);
    EXPECT_EQ(look[static_cast<std::size_t>(6 * kCols + 1)], CellLook::Green) << "a moving ship's cell";
}

TEST(SeaBattleFleet, ArrowsShowWhereNoValidShipLies) {
    std::vector<ShipState> ships = TrayFleet();
    ships[4] = Placed(5, Row(3, 2, 6));
    ships[0] = Placed(2, Row(2, 4, 5));  // below ship 4's centre (3, 4)
    // Arrows holds left, then right. Ship 4 lies at angle 0 with centre (3, 4), so its left arrow
    // cell is (2, 4), taken by ship 0, and its right one (4, 4), which is free.
    EXPECT_EQ(ShipArrows(ships, 4), (Arrows{false, true}));
    ships[0].valid = false;
    EXPECT_EQ(ShipArrows(ships, 4), (Arrows{true, true})) << "an invalid ship does not count";
    EXPECT_EQ(ShipArrows(ships, 0), (Arrows{true, true})) << "an invalid ship shows both";
    ships[1] = Placed(3, Row(0, 0, 2));
    EXPECT_EQ(ShipArrows(ships, 1), (Arrows{true, true})) << "the cell below row 0 is off the board";
    // A cell off the board is answered with false, so callers may ask about arrow cells beyond the
    // edge.
    EXPECT_FALSE(CheckPointHasShip(ships, {-1, 1}));
}

TEST(SeaBattleFleet, RandomPutShipRedrawsTakenCellsAndWalksUntilAShipFits) {
    BoardMap map = EmptyMap();
    map[0][0] = 1;
    SeaShipInfo info(3, 4);
    // (0, 0) is taken: drawn again; (0, 6) at 0 runs off the board after 3 cells; (2, 6) at 180 fits.
    ScriptedRandomDraw random({}, {0, 0, 0, 6, 0, 2, 6, 2});
    // The draws go row, column, then angle in quarter turns, and a taken start uses no angle draw:
    // 0,0 is refused, 0,6,0 runs off the right edge, and 2,6,2 gives (2, 6) at 180.
    ASSERT_TRUE(RandomPutShip(map, info, random));
    EXPECT_EQ(Text(info.points), Text(Row(2, 6, 3)));
    EXPECT_EQ(info.angle, 180);
    EXPECT_EQ(info.GetCenter(), (GridCell{2, 5}));
    // Success also writes the ship into the map as ones, so the next ship placed on the same map
    // avoids it.
    EXPECT_EQ(map[2][3] + map[2][4] + map[2][5] + map[2][6], 4);
    EXPECT_TRUE(random.Exhausted());
}

TEST(SeaBattleFleet, RandomPutShipGivesUpAfterItsBoundWithTheMapUntouched) {
    BoardMap map(kRows, std::vector<int>(kCols, 1));
    map[3][3] = 0;  // one free cell: no room for 2
    const BoardMap before = map;
    SeaShipInfo info(0, 2);
    SeededRandomDraw random(7);
    // Failure must leave both the map and the ship as they were, so that the caller can try
    // another plan with them. The search has to be bounded, since no draw could ever fit two cells
    // here.
    EXPECT_FALSE(RandomPutShip(map, info, random));
    EXPECT_EQ(map, before);
    EXPECT_TRUE(info.points.empty());
}

// Checks that a fleet is complete, on the board and free of shared cells. The ASSERT lines leave
// only this helper, so a calling test goes on after a failure.
void ExpectSoundFleet(const std::vector<SeaShipInfo>& infos, const std::string& what) {
    std::set<std::pair<int, int>> taken;
    std::set<int> indices;
    for (const SeaShipInfo& info : infos) {
        indices.insert(info.index);
        ASSERT_EQ(static_cast<int>(info.points.size()), info.size) << what;
        // Rebuilding the ship from its centre and angle must give the same cells in the same
        // order. As GetPoints clamps, a ship hanging over the edge would come back shifted and
        // differ.
        EXPECT_EQ(Text(info.points), Text(GetPoints(info.size, info.GetCenter(), info.angle))) << what;
        for (GridCell c : info.points) {
            ASSERT_TRUE(OnBoard(c)) << what;
            // The insert reports false for a cell already in the set, which means two ships share
            // it.
            EXPECT_TRUE(taken.insert({c.x, c.y}).second) << what << ": two ships on (" << c.x << "," << c.y << ")";
        }
    }
    EXPECT_EQ(indices.size(), infos.size()) << what;
}

TEST(SeaBattleFleet, RandomFleetsNeverOverlapNorLeaveTheGridOverAThousandSeeds) {
    bool sideBySide = false;
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
        SeededRandomDraw random(seed);
        const std::vector<SeaShipInfo> fleet = RandomFleet(kFleetSizes, random);
        ASSERT_EQ(fleet.size(), kFleetSizes.size());
        ExpectSoundFleet(fleet, "seed " + std::to_string(seed));
        // Ships may touch: some fleet has two ships on neighbouring cells.
        for (const SeaShipInfo& a : fleet) {
            for (const SeaShipInfo& b : fleet) {
                // Takes each pair once and leaves out a ship paired with itself, whose own cells
                // are neighbours and would make the check pass for nothing.
                if (a.index >= b.index) continue;
                for (GridCell p : a.points) {
                    for (GridCell q : b.points) sideBySide |= std::abs(p.x - q.x) + std::abs(p.y - q.y) == 1;
                }
            }
        }
    }
    // Asked once over all seeds, because a single fleet may well have no touching ships.
    EXPECT_TRUE(sideBySide);
}

TEST(SeaBattleFleet, RandomPlansMoveTheTrayShipsOrTheWholeFleet) {
    SeededRandomDraw random(3);
    std::vector<ShipState> ships = TrayFleet();
    ships[0] = Placed(2, Row(0, 0, 1));
    ships[1] = Placed(3, Row(1, 0, 2));
    ships[2] = Placed(3, Row(2, 0, 2));
    // Ships 3 and 4 in the tray: only they move, the higher index first, around the others.
    RandomPlan plan = PlanRandomPut(ships, random);
    EXPECT_FALSE(plan.allPlaced);
    EXPECT_FALSE(plan.wholeFleet);
    ASSERT_EQ(plan.infos.size(), 2u);
    EXPECT_EQ(plan.infos[0].index, 4);
    EXPECT_EQ(plan.infos[1].index, 3);
    for (const SeaShipInfo& info : plan.infos) {
        for (GridCell c : info.points) {
            // The plan must work around the ships that stay, since these keep their cells while
            // the others move.
            for (int kept = 0; kept < 3; ++kept) EXPECT_FALSE(ships[static_cast<std::size_t>(kept)].Covers(c)) << Text(info.points);
        }
    }

    // An invalid ship is placed anew too.
    ships[3] = Placed(4, Row(0, 1, 4), false);
    // Ship 3 now shares (0, 1) with ship 0 and is marked invalid, so it is replanned together with
    // ship 4 from the tray, and the three valid ships still stay.
    plan = PlanRandomPut(ships, random);
    ASSERT_EQ(plan.infos.size(), 2u);
    EXPECT_EQ(plan.infos[1].index, 3);

    // All five placed and valid: the whole fleet at once.
    for (int k = 0; k < kFleetCount; ++k) {
        const int size = kFleetSizes[static_cast<std::size_t>(k)];
        ships[static_cast<std::size_t>(k)] = Placed(size, Row(k, 0, size - 1));
    }
    plan = PlanRandomPut(ships, random);
    // allPlaced sets this case apart from the one where ships were left to place: nothing was
    // missing, so all five get new cells.
    EXPECT_TRUE(plan.allPlaced);
    ASSERT_EQ(plan.infos.size(), 5u);
    EXPECT_EQ(plan.infos.front().index, 4);
    EXPECT_EQ(plan.infos.back().index, 0);
    ExpectSoundFleet(plan.infos, "all placed");
}

TEST(SeaBattleFleet, HandPlacedShipsThatLeaveNoRoomForTheLongestStillEndInAValidFleet) {
    // Blocking every run of five free cells takes 15 cells (column 4 whole, and row 3 across the
    // other columns), more than the standard fleet's first four ships hold, so this fleet has
    // longer ships: column 4 and row 3 are taken and the size-5 ship in the tray has no room.
    std::vector<ShipState> ships{Placed(7, Column(4, 0, 6), true, 90), Placed(4, Row(3, 0, 3)),
                                 Placed(4, Row(3, 5, 8)), Placed(2, Row(0, 0, 1)), TrayShip(5)};
    SeededRandomDraw random(11);
    const RandomPlan plan = PlanRandomPut(ships, random);
    // Once the tray ship finds no room, even the valid ships are planned anew, which is why five
    // infos come back although only one ship was in the tray. allPlaced stays false because of
    // that ship.
    EXPECT_TRUE(plan.wholeFleet);
    EXPECT_FALSE(plan.allPlaced);
    ASSERT_EQ(plan.infos.size(), 5u);
    std::vector<int> order;
    for (const SeaShipInfo& info : plan.infos) order.push_back(info.index);
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, 0}));
    ExpectSoundFleet(plan.infos, "whole fleet");
}

TEST(SeaBattleBot, EasyFiresAtShipsForLowDrawsAndAtWaterOtherwise) {
    // In the map 1 is a ship cell not yet shot, 0 is water not yet shot and -1 is a shot cell,
    // whatever lay there.
    BoardMap map = EmptyMap();
    map[2][2] = 1;
    map[2][3] = 1;
    map[0][0] = -1;
    {
        // The float chooses the list and the int the entry in it. Easy's odds are 0.1 at the
        // start, so 0.05 picks ships, listed as (2, 2), (2, 3), and index 1 is (2, 3).
        ScriptedRandomDraw random({0.05f}, {1});
        EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Easy, map, 0, kNoCell, random), (GridCell{2, 3}));
    }
    {
        ScriptedRandomDraw random({0.15f}, {0});
        EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Easy, map, 0, kNoCell, random), (GridCell{0, 1}))
            << "the water list starts after the shot cell (0, 0)";
    }
    {
        ScriptedRandomDraw random({0.15f}, {0});
        EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Easy, map, 0, {2, 2}, random), (GridCell{0, 1}))
            << "Easy never looks at its hits";
    }
    BoardMap shipsOnly(kRows, std::vector<int>(kCols, -1));
    shipsOnly[6][8] = 1;
    ScriptedRandomDraw random({0.9f}, {0});
    EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Easy, shipsOnly, 0, kNoCell, random), (GridCell{6, 8}))
        << "no water left: a ship cell";
    BoardMap shot(kRows, std::vector<int>(kCols, -1));
    // One float for each of the two calls and no int at all: with every cell shot both lists are
    // empty and there is nothing to pick from.
    ScriptedRandomDraw none({0.9f, 0.9f}, {});
    EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Easy, shot, 0, kNoCell, none), kNoCell);
    EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Hard, shot, 0, kNoCell, none), kNoCell);
}

TEST(SeaBattleBot, TheOddsChangeBetweenShotsTwentyAndTwentyOne) {
    struct Case {
        GameDifficulty difficulty;
        float low, high;
    };
    const Case cases[] = {{GameDifficulty::Easy, 0.1f, 0.2f},
                          {GameDifficulty::Medium, 0.2f, 0.3f},
                          {GameDifficulty::Hard, 0.3f, 0.4f},
                          {GameDifficulty::None, 0.2f, 0.3f}};
    // With a single ship cell on the map, a pick of (5, 5) can only mean that the ship list was
    // chosen.
    BoardMap map = EmptyMap();
    map[5][5] = 1;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ShipOdds(c.difficulty, 20), c.low);
        EXPECT_FLOAT_EQ(ShipOdds(c.difficulty, 21), c.high);
        // A draw between the two odds misses at 20 and hits at 21.
        const float v = (c.low + c.high) / 2;
        // For Easy v is 0.15: not below 0.1, so water at count 20, but below 0.2, so the ship at
        // 21. GameDifficulty::None follows the same odds as Medium.
        ScriptedRandomDraw at20({v}, {0}), at21({v}, {0});
        EXPECT_NE(GetBotNextItemPoint(c.difficulty, map, 20, kNoCell, at20), (GridCell{5, 5}));
        EXPECT_EQ(GetBotNextItemPoint(c.difficulty, map, 21, kNoCell, at21), (GridCell{5, 5}));
    }
}

TEST(SeaBattleBot, MediumAndHardSearchTheUnshotNeighboursOfTheLastHit) {
    BoardMap map = EmptyMap();
    map[3][8] = -1;
    // After a hit at (3, 8): (3, 9) is off the board; (4, 8), (3, 7), (2, 8) in that order.
    for (int pick = 0; pick < 3; ++pick) {
        // No floats are scripted, because a last hit with unshot neighbours is followed up without
        // asking the odds. The single Range(0,3) call shows that three candidates were left.
        ScriptedRandomDraw random({}, {pick});
        const GridCell expected[] = {{4, 8}, {3, 7}, {2, 8}};
        EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Hard, map, 30, {3, 8}, random), expected[pick]);
        EXPECT_EQ(random.Calls(), std::vector<std::string>{"Range(0,3)"});
    }
    // Shot neighbours drop out; with none left the odds decide again.
    map[4][8] = map[2][8] = -1;
    ScriptedRandomDraw one({}, {0});
    EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Medium, map, 0, {3, 8}, one), (GridCell{3, 7}));
    map[3][7] = -1;
    map[6][0] = 1;
    // All neighbours of (3, 8) are now shot or off the board. Medium's odds at count 0 are 0.2, so
    // 0.1 picks the ship list, whose only entry is (6, 0).
    ScriptedRandomDraw odds({0.1f}, {0});
    EXPECT_EQ(GetBotNextItemPoint(GameDifficulty::Medium, map, 0, {3, 8}, odds), (GridCell{6, 0}));
}

TEST(SeaBattleBot, TheShareOfShipCellsOverTenThousandPicksMatchesTheOdds) {
    // A board with 17 ship cells; no last hit, so every pick follows the table.
    BoardMap map = EmptyMap();
    for (int y = 0; y < 5; ++y) map[0][static_cast<std::size_t>(y)] = 1;
    for (int y = 0; y < 4; ++y) map[2][static_cast<std::size_t>(y)] = 1;
    for (int y = 0; y < 3; ++y) map[4][static_cast<std::size_t>(y)] = map[6][static_cast<std::size_t>(y)] = 1;
    map[6][7] = map[6][8] = 1;
    const int n = 10000;
    for (GameDifficulty d : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
        for (int count : {0, 21}) {
            // A fixed seed for each pair of difficulty and count keeps the run repeatable, so the
            // statistical check cannot fail at random.
            SeededRandomDraw random(static_cast<std::uint64_t>(d) * 100 + static_cast<std::uint64_t>(count));
            int hits = 0;
            for (int k = 0; k < n; ++k) {
                const GridCell c = GetBotNextItemPoint(d, map, count, kNoCell, random);
                hits += map[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)] == 1;
            }
            const double p = ShipOdds(d, count);
            // The map is never changed, so the picks are independent with the same chance and the
            // hits follow a binomial spread. For Easy at count 0 that is 1000 expected with sigma
            // 30, so 850 to 1150 passes.
            const double sigma = std::sqrt(n * p * (1 - p));
            EXPECT_NEAR(hits, n * p, 5 * sigma) << "difficulty " << static_cast<int>(d) << " count " << count;
        }
    }
}

SeaBattleSide Side(std::vector<Cells> ships) { return SeaBattleSide(std::move(ships)); }

// Red's fleet of two small ships; blue's the same shape one row up.
SeaBattleGame Battle(bool bot, SeaBattleGame::Counts counts = {}) {
    return SeaBattleGame(Side({Row(0, 0, 1), Row(1, 0, 2)}), Side({Row(5, 0, 1), Row(6, 0, 2)}), bot, counts);
}

// Firing leaves the given game as it was and returns the state after the shot in next, which the
// tests must carry on with. A refused shot is reported as a failure and then replaced by the
// unchanged game, so the test can go on without reading an empty optional.
SeaBattleGame::Fired Fire(const SeaBattleGame& game, GridCell cell) {
    std::optional<SeaBattleGame::Fired> fired = game.Fire(cell);
    EXPECT_TRUE(fired.has_value()) << "(" << cell.x << "," << cell.y << ")";
    return fired.value_or(SeaBattleGame::Fired{game, game.IsRedTurn(), {}});
}

TEST(SeaBattleGameRules, RedFiresFirstAHitFiresAgainAMissHandsOverASinkingScoresTwo) {
    SeaBattleGame game = Battle(false);
    EXPECT_TRUE(game.IsRedTurn());
    SeaBattleGame::Fired f = Fire(game, {5, 0});
    EXPECT_TRUE(f.redFired);
    EXPECT_TRUE(f.shot.hit);
    EXPECT_TRUE(f.shot.sunk.empty());
    EXPECT_TRUE(f.next.IsRedTurn()) << "a hit fires again";
    EXPECT_EQ(f.next.RedScore(), 1);
    f = Fire(f.next, {5, 1});
    EXPECT_EQ(f.shot.sunk, std::vector<int>{0});
    EXPECT_EQ(f.next.RedScore(), 3) << "the sinking hit scores two";
    EXPECT_TRUE(f.next.Blue().IsSunk(0));
    // A refused shot yields no new state, so it costs neither the turn nor a count: red's total
    // below is 3, for (5, 0), (5, 1) and (3, 3).
    EXPECT_FALSE(f.next.Fire({5, 1}).has_value()) << "a shot cell is refused";
    EXPECT_FALSE(f.next.Fire({7, 0}).has_value()) << "off the board";
    f = Fire(f.next, {3, 3});
    EXPECT_FALSE(f.shot.hit);
    EXPECT_FALSE(f.next.IsRedTurn()) << "a miss hands over";
    EXPECT_EQ(f.next.Blue().Map()[3][3], -1) << "red's miss was on blue's board";
    EXPECT_EQ(f.next.Red().Map()[3][3], 0);
    EXPECT_EQ(f.next.Blue().Map()[5][0], -1) << "a hit cell reads -1, not 1";
    EXPECT_EQ(f.next.Blue().Map()[6][0], 1);
    f = Fire(f.next, {0, 0});
    EXPECT_FALSE(f.redFired);
    EXPECT_EQ(f.next.BlueScore(), 1);
    EXPECT_EQ(f.next.LastPoint(), kNoCell) << "only the computer keeps its last hit";
    EXPECT_EQ(f.next.ShotCounts().red, 3);
    EXPECT_EQ(f.next.ShotCounts().blue, 1);
}

TEST(SeaBattleGameRules, TheLastSinkingEndsTheGameAndTheComputerKeepsItsLastHit) {
    // The flag makes blue the computer, and the counts are those carried in from before: blue
    // starts at 25 and its three shots bring it to 28.
    SeaBattleGame game = Battle(true, {40, 25});
    game = Fire(game, {0, 8}).next;  // red misses
    SeaBattleGame::Fired f = Fire(game, {0, 0});
    EXPECT_EQ(f.next.LastPoint(), (GridCell{0, 0}));
    f = Fire(f.next, {0, 1});  // sinks red's ship 0: the last hit stays on it
    EXPECT_EQ(f.shot.sunk, std::vector<int>{0});
    EXPECT_EQ(f.next.LastPoint(), (GridCell{0, 1}));
    f = Fire(f.next, {4, 4});  // a miss keeps it too
    EXPECT_EQ(f.next.LastPoint(), (GridCell{0, 1}));
    EXPECT_EQ(f.next.ShotCounts().blue, 28) << "counts go on from the panel's earlier games";
    game = f.next;
    // Blue's miss gave red the turn, and every cell here is a hit, so red keeps firing through
    // both ships without blue coming in between.
    for (GridCell c : Row(5, 0, 1)) game = Fire(game, c).next;
    for (GridCell c : Row(6, 0, 2)) game = Fire(game, c).next;
    EXPECT_TRUE(game.IsOver());
    EXPECT_TRUE(game.RedWins());
    EXPECT_EQ(game.RedScore(), 7) << "five hits and two sinkings";
    EXPECT_EQ(game.BlueScore(), 3);
    EXPECT_FALSE(game.Fire({3, 3}).has_value()) << "a finished game takes no shot";
}

TEST(SeaBattleGameRules, ShipsCoveringOneCellAreEachReportedSunkOnce) {
    SeaBattleSide side = Side({Row(0, 0, 1), Column(1, 0, 1)});  // both hold (0, 1)
    // Open changes the side itself, unlike the game's Fire, so the order of these calls matters.
    EXPECT_TRUE(side.Open({0, 0}).sunk.empty());
    const SeaBattleSide::Shot shot = side.Open({0, 1});
    EXPECT_TRUE(shot.hit);
    // The shot at (0, 1) counts for both ships, but only ship 0 has all its cells hit. Ship 1
    // still needs (1, 1), and when that falls ship 0 is not reported again.
    EXPECT_EQ(shot.sunk, std::vector<int>{0});
    EXPECT_EQ(side.Open({1, 1}).sunk, std::vector<int>{1});
    EXPECT_TRUE(side.AllSunk());
}

}  // namespace
}  // namespace games::seabattle
