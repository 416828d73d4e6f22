/*
 * Converts 2048 boards between the fixed number array the game plays on and the nested lists that
 * are saved, and judges whether a saved game can be played. CheckCache runs every board through
 * FromStoredMap, so one shape and value test serves both loading and checking.
 */
#include "games/logic/game2048/game2048_records.h"

#include <algorithm>

namespace games::game2048 {

StoredMap ToStoredMap(const NumberMap& map) {
    StoredMap stored;
    for (const auto& row : map) stored.emplace_back(row.begin(), row.end());
    return stored;
}

std::optional<NumberMap> FromStoredMap(const StoredMap& stored) {
    // Sizes are tested before any index is used, since saved lists can have any length. A value
    // such as 6 fails the tile test because 6 & 5 is 4, while 8 & 7 is 0 and passes.
    if (stored.size() != kSize) return std::nullopt;
    NumberMap map{};
    for (int row = 0; row < kSize; ++row) {
        if (stored[row].size() != kSize) return std::nullopt;
        for (int column = 0; column < kSize; ++column) {
            const int value = stored[row][column];
            if (!IsTileValue(value)) return std::nullopt;
            map[row][column] = value;
        }
    }
    return map;
}

std::optional<std::string> CheckCache(const Game2048Cache& cache) {
    const std::optional<NumberMap> map = FromStoredMap(cache.map);
    if (!map) return "the board is not 4 x 4 tiles";
    const bool anyTile = std::any_of(map->begin(), map->end(),
                                     [](const auto& row) { return std::any_of(row.begin(), row.end(), [](int v) { return v != 0; }); });
    if (!anyTile) return "the board has no tile";
    if (cache.score < 0) return "the score is negative";
    if (const std::optional<Game2048Record>& record = cache.record) {
        if (!FromStoredMap(record->map) || !FromStoredMap(record->current)) return "the undo record's boards are not 4 x 4 tiles";
        if (record->score < 0) return "the undo record's score is negative";
        const std::vector<int>& next = record->next;
        // The size test comes first because the later tests index `next`.
        if (next.size() != 3 || !OnBoard(next[0], next[1]) || !IsTileValue(next[2])) {
            return "the undo record's new tile is not on the board";
        }
    }
    return std::nullopt;
}

}  // namespace games::game2048
