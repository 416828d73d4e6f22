#pragma once
// Game_Event: the save file of an unfinished game against the computer, one per difficulty:
// the data folder + "LevelDataSave/Chess_Data_{d}.json", d the difficulty digit (1 Easy, 2 Medium,
// 3 Hard). Puzzles and friend games never write, read or delete it. Main thread only.

#include "games/chess/save_chess_data.h"
#include "games/chess/user_data.h"

#include <optional>
#include <string>

namespace games::chess {

class Game_Event {
public:
    // Reads the difficulty and the game model from `userData`, which must outlive it.
    explicit Game_Event(const UserData& userData) : m_UserData(userData) {}

    static std::string SavePath(int difficultyDigit);

    // Writes the running game (MakeSaveChessData over the live board, after the record this game
    // was restored from, if any) as the current difficulty's save file, replacing the old one only
    // once the new text is complete. False when it could not be written: an error is logged and
    // the old file, if any, stays.
    bool SaveChessGameData(std::span<const PieceId> pieces, std::span<const ChessBoardData> cells,
                           std::span<const ChessHistoricalRecord> history, bool useHint) const;

    // Whether the current difficulty's save file exists and reads as a record that can be
    // restored; the record is then kept in SaveChessData. A file that does not read (damaged,
    // cut short, a cell outside the board...) logs an error, counts as no save and stays.
    bool CheckGameLevelData();

    // Deletes the current difficulty's save file, in a game against the computer only.
    void DeleteLevelData() const;

    // The record read by the last successful check; each board set-up forgets it.
    std::optional<::games::chess::SaveChessData> SaveChessData;

private:
    const UserData& m_UserData;
};

}  // namespace games::chess
