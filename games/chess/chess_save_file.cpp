/*
 * Keeps one JSON file per difficulty for a game in progress. Saving gathers the live board and
 * history into a record and writes it out; checking goes the other way, from file to text to
 * record, and keeps the record only after validation. A later save reads the captured pieces back
 * from that kept record. Only deletion looks at the game model itself.
 */
#include "games/chess/chess_save_file.h"

#include "framework/runtime/io_helper.h"
#include "framework/runtime/json_helper.h"
#include "framework/runtime/path_helper.h"
#include "framework/util/log.h"

namespace games::chess {

std::string Game_Event::SavePath(int difficultyDigit) {
    return fw::PathHelper::GetPersistentPath("LevelDataSave/") + "Chess_Data_" + std::to_string(difficultyDigit) +
           ".json";
}

bool Game_Event::SaveChessGameData(std::span<const PieceId> pieces, std::span<const ChessBoardData> cells,
                                   std::span<const ChessHistoricalRecord> history, bool useHint) const {
    const CapturePiece noCaptures;
    const SaveSource source{m_UserData.Board(), pieces, cells, history,
                            SaveChessData ? SaveChessData->CapturePieceData : noCaptures};
    const std::string text =
        fw::JsonHelper::ToJson(MakeSaveChessData(source, useHint, m_UserData.UserSelectPrcesWhite));
    const std::string path = SavePath(m_UserData.GetAIDifficultyNumber());
    // An empty text counts as a failed conversion and is stopped before the write, so it never
    // replaces an older save.
    if (text.empty() || !fw::IOHelper::WriteFile(path, text)) {
        fw::Log::e("chess game not saved: " + path);
        return false;
    }
    return true;
}

bool Game_Event::CheckGameLevelData() {
    const std::string path = SavePath(m_UserData.GetAIDifficultyNumber());
    if (!fw::IOHelper::IsFileExist(path)) return false;
    std::optional<std::string> text;
    try {
        text = fw::IOHelper::ReadFile(path);
    } catch (const fw::IoError& e) {
        fw::Log::e("chess save " + path + " not read: " + e.what());
        return false;
    }
    // The type is written in full because the member SaveChessData hides it inside this class.
    std::optional<::games::chess::SaveChessData> record;
    if (text) record = fw::JsonHelper::ToObject<::games::chess::SaveChessData>(*text);
    if (!record) {
        fw::Log::e("chess save " + path + " is damaged; it is not restored");
        return false;
    }
    // Text that parses can still describe an impossible game, so the content is checked before the
    // member changes. Every earlier return leaves the member as it was.
    if (auto fault = CheckSaveChessData(*record)) {
        fw::Log::e("chess save " + path + " is damaged (" + *fault + "); it is not restored");
        return false;
    }
    SaveChessData = std::move(record);
    return true;
}

void Game_Event::DeleteLevelData() const {
    if (m_UserData.GameModel != hub::GameModel::Bot) return;
    fw::IOHelper::DeleteFile(SavePath(m_UserData.GetAIDifficultyNumber()));
}

}  // namespace games::chess
