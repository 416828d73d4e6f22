#pragma once
// One game of 2048 as a value: the board's numbers, the score, the largest value a move or a new
// tile has written, the one-step undo record, and the move whose new tile is still to come.
//
// A turn has two steps, as the board plays them: Move slides the tiles (the score grows by the
// merges) and, when anything moved, leaves the new tile pending; AddNextTile places it and makes
// that move the undo record. Between the two nothing else is accepted: no second move and no
// undo, so an undo can never bring back a board the pending tile would then land on. A move that
// moves nothing changes nothing (the record stays).
//
// The largest value starts at 0 on a new game (the starting tiles do not count) and at the largest
// tile of a restored game. It decides the chance of a new 4 (1 in 4 up to 127, 1 in 2 from 128).

#include <optional>
#include <string>
#include <utility>

#include "games/common/random_draw.h"
#include "games/logic/game2048/game2048_helper.h"
#include "games/logic/game2048/game2048_records.h"
#include "games/logic/game2048/number_map.h"
#include "hub/game_difficulty.h"

namespace games::game2048 {

class Game2048Game {
public:
    // An empty board of `difficulty` with score 0 and no record.
    explicit Game2048Game(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) : m_Difficulty(difficulty) {}

    // A new game: the two starting tiles of the difficulty (Game2048Helper::GetGameStartCell).
    static Game2048Game NewGame(hub::GameDifficulty difficulty, RandomDraw& random);
    // A saved game, when CheckCache finds nothing wrong with it; `error` (when given) gets the fault.
    static std::optional<Game2048Game> FromCache(hub::GameDifficulty difficulty, const Game2048Cache& cache,
                                                 std::string* error = nullptr);
    // The saved form: the values, the score and the undo record when there is one.
    Game2048Cache ToCache() const;

    // Slides every tile towards `direction` (MOVE_UP to MOVE_RIGHT) and returns the replay; when a
    // tile moved, the new tile is pending. Refused (nullopt) while a tile is pending and for any
    // other direction.
    std::optional<MoveReplay> Move(int direction);
    // The pending move's new tile, placed by the difficulty's rules, with its cell and value; that
    // move becomes the undo record. Nothing when no move is pending; a pending move on a board that
    // is finished or full ends without a tile and keeps the last record.
    std::optional<std::pair<Cell, int>> AddNextTile(RandomDraw& random);
    // Back to the board and score before the recorded move (its new tile gone); the record is
    // used up. False, changing nothing, without a record or while a tile is pending.
    bool Undo();

    const NumberMap& GetMap() const { return m_Map; }
    int GetValue(Cell cell) const { return m_Map[cell.x][cell.y]; }
    int GetScore() const { return m_Score; }
    int GetMax() const { return m_Max; }
    hub::GameDifficulty GetDifficulty() const { return m_Difficulty; }
    const std::optional<Game2048Record>& GetRecord() const { return m_Record; }
    bool CanUndo() const { return m_Record.has_value() && !m_Pending; }
    bool HasPendingTile() const { return m_Pending.has_value(); }
    // No tile can move or merge.
    bool IsFinished() const { return Game2048Helper::GetGameFinished(m_Map); }

private:
    struct Before {
        NumberMap map{};
        int score = 0;
    };

    hub::GameDifficulty m_Difficulty;
    NumberMap m_Map{};
    int m_Score = 0;
    int m_Max = 0;
    std::optional<Game2048Record> m_Record;
    std::optional<Before> m_Pending;  // the move whose tile is still to come
};

}  // namespace games::game2048
