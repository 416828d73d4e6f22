#pragma once
// The records of a 2048 game as the preference store keeps them (JSON through hub::SaveData):
// Game2048Record, the one-step undo record (the score and values before the last move, the values
// after it and its new tile), and Game2048Cache, an unfinished game (the values, the undo record
// or null, the score). Maps are 4 lists of 4 ints, [row][column], row 0 at the bottom.

#include <optional>
#include <string>
#include <vector>

#include "framework/runtime/json_mapping.h"
#include "games/logic/game2048/number_map.h"

namespace games::game2048 {

using StoredMap = std::vector<std::vector<int>>;

struct Game2048Record {
    int score = 0;        // the score before the move
    StoredMap map;        // the values before the move; undo restores them
    StoredMap current;    // the values after the move and its new tile
    std::vector<int> next;  // the move's new tile: row, column, value

    static void DescribeJson(fw::JsonFields<Game2048Record>& f) {
        f.Add("score", &Game2048Record::score)
            .Add("map", &Game2048Record::map)
            .Add("current", &Game2048Record::current)
            .Add("next", &Game2048Record::next);
    }
};

struct Game2048Cache {
    StoredMap map;
    std::optional<Game2048Record> record;
    int score = 0;

    static void DescribeJson(fw::JsonFields<Game2048Cache>& f) {
        f.Add("map", &Game2048Cache::map).Add("record", &Game2048Cache::record).Add("score", &Game2048Cache::score);
    }
};

StoredMap ToStoredMap(const NumberMap& map);
// The map when `stored` is 4 lists of 4 tile values (0 or powers of two up to kLargestTile),
// else nullopt.
std::optional<NumberMap> FromStoredMap(const StoredMap& stored);

// What is wrong with a saved game, or nothing when it can be played: maps of the wrong shape or
// with values no tile can have, a board without tiles, a negative score, a new tile off the board.
std::optional<std::string> CheckCache(const Game2048Cache& cache);

}  // namespace games::game2048
