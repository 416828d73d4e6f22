#pragma once
// The saved game of one difficulty as the preference store keeps it (JSON through
// hub::SaveData::SaveSudokuCache, members in this order): the solution and the puzzle as 9 rows of
// 9 ints, the board's undo history oldest first, the wrong entries and the number allowed, the
// mode (true for digits), the selected cell ((-1, -1) for none) and the 81 cells row by row. A
// cell's undo records are written newest first. Positions read only their x and y.

#include <optional>
#include <string>
#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::sudoku {

struct SudokuPosition {
    int x = -1;
    int y = -1;

    static void DescribeJson(fw::JsonFields<SudokuPosition>& f) { f.Add("x", &SudokuPosition::x).Add("y", &SudokuPosition::y); }
    friend bool operator==(const SudokuPosition&, const SudokuPosition&) = default;
};

struct SudokuRecord {
    int value = 0;           // the entry before the change, 0 for none
    std::vector<int> notes;  // the notes shown before the change, ascending

    static void DescribeJson(fw::JsonFields<SudokuRecord>& f) { f.Add("value", &SudokuRecord::value).Add("notes", &SudokuRecord::notes); }
    friend bool operator==(const SudokuRecord&, const SudokuRecord&) = default;
};

struct SudokuTileCache {
    int number = 0;       // the solution digit
    int inputNumber = 0;  // the entry, 0 for none
    int x = 0;
    int y = 0;
    int state = 0;  // stored code of the cell's state
    bool empty = false;
    std::vector<int> notes;
    std::vector<SudokuRecord> records;  // newest first

    static void DescribeJson(fw::JsonFields<SudokuTileCache>& f) {
        f.Add("number", &SudokuTileCache::number)
            .Add("inputNumber", &SudokuTileCache::inputNumber)
            .Add("x", &SudokuTileCache::x)
            .Add("y", &SudokuTileCache::y)
            .Add("state", &SudokuTileCache::state)
            .Add("empty", &SudokuTileCache::empty)
            .Add("notes", &SudokuTileCache::notes)
            .Add("records", &SudokuTileCache::records);
    }
    friend bool operator==(const SudokuTileCache&, const SudokuTileCache&) = default;
};

struct SudokuCache {
    std::vector<std::vector<int>> board;
    std::vector<std::vector<int>> puzzle;
    std::vector<SudokuPosition> input;  // oldest first
    int error = 0;
    int maxError = 0;
    bool inputMode = true;
    SudokuPosition select;
    std::vector<std::vector<SudokuTileCache>> tiles;

    static void DescribeJson(fw::JsonFields<SudokuCache>& f) {
        f.Add("board", &SudokuCache::board)
            .Add("puzzle", &SudokuCache::puzzle)
            .Add("input", &SudokuCache::input)
            .Add("error", &SudokuCache::error)
            .Add("maxError", &SudokuCache::maxError)
            .Add("inputMode", &SudokuCache::inputMode)
            .Add("select", &SudokuCache::select)
            .Add("tiles", &SudokuCache::tiles);
    }
    friend bool operator==(const SudokuCache&, const SudokuCache&) = default;
};

}  // namespace games::sudoku
