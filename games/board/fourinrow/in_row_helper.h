#pragma once
// InRowHelper: the line tests of four in a row and the computer's choice of column, on a map
// value. Nothing here touches the engine; the computer's draws go through a RandomDraw.

#include <optional>
#include <vector>

#include "games/board/fourinrow/in_row_map.h"
#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::fourinrow {

class InRowHelper {
public:
    InRowHelper() = delete;

    // True when no cell is empty.
    static bool CheckMapFulled(const InRowMap& map);
    // True when every row of `column` holds a disc (also for a column off the map).
    static bool CheckLineFull(const InRowMap& map, int column);
    // The lowest empty row of `column`, or -1 when it is full or off the map.
    static int GetDropIndex(const InRowMap& map, int column);
    static InRowMap CopyMap(const InRowMap& map) { return map; }

    // The two ends [first cell, far end] of the first four of `side` in scan order (columns 0 to 6,
    // rows 0 to 5 within a column; at each cell up, right, up-right, down-right), or empty.
    static std::vector<InRowCell> GetMapLinePoint(const InRowMap& map, int side);

    // The open windows of `side`: for every cell holding the side (same scan), each window
    // anchored there (up; then, with room to the right, right, up-right and down-right; then,
    // with room to the left, up-left and down-left) whose other three cells hold the side or 0.
    // A horizontal window is listed only from its left end and a vertical one only from its bottom;
    // a diagonal one from each end that holds the side.
    static std::vector<InRowWindow> GetMapCanLinePoints(const InRowMap& map, int side);

    // True when an open window of `side` holds (column, row) and exactly `count` discs of the side.
    static bool CheckLineFullCount(const InRowMap& map, int column, int row, int side, int count);
    // CheckLineFullCount for the cell a disc of `side` dropped into `column` would take, on a copy
    // of the map with that disc; false for a full column.
    static bool GetLinePossibly(const InRowMap& map, int column, int side, int count);

    // The computer's (blue's) column: a winning column, else a block of red's four (Easy with
    // chance 0.3, Medium 0.6, Hard always), else a column making a three, then a two, then any
    // free column. -1 when every column is full. `random` is used for this call only.
    static int GetBotStepIndex(hub::GameDifficulty difficulty, const InRowMap& map, RandomDraw& random);

    // The chance that the computer blocks red's four at a difficulty (any value but Medium and
    // Hard plays Easy).
    static float BlockChance(hub::GameDifficulty difficulty);
};

}  // namespace games::fourinrow
