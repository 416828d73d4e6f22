/*
 * Holds the state of the current chess game and reads and writes the counters kept in the
 * preference store. A Play method chooses the mode and the game type, InitData then lays out an
 * empty board of that type, and SetChessmanType puts the pieces on it, so the calls belong in that
 * order. The player's colour is written to the Tools object passed in by reference, and state
 * changes are sent out as events.
 */
#include "games/chess/user_data.h"

#include "engine/prefs/preference_store.h"
#include "framework/runtime/enum_event_system.h"
#include "hub/game_event.h"

#include <string>

namespace games::chess {
namespace {

// Stored values are found by these exact strings, so changing one would cut players off from what
// they have saved. The other two keys are prefixes, completed with a number.
constexpr const char* kUserBackNumberKey = "UserBackNumber_Kay";
constexpr const char* kWinsKey = "GetAIDifficultyNumber_kay_";
constexpr const char* kUnlockLevelKey = "UnlockLevel_";

// The board of a state that has laid out no game yet.
ChessBoard StartBoard() { return ChessBoard(2, 4, ChessGameType::Endgame); }

void StoreInt(const std::string& key, int value) {
    engine::PreferenceStore& store = engine::Preferences();
    store.SetInt(key, value);
    store.Save();
}

}  // namespace

UserData::UserData(Tools& tools) : m_Tools(tools), m_Board(StartBoard()) {}

// The stored counters and the Tools values are not part of this reset, so IsPlayerWhite keeps what
// the last game left there.
void UserData::Reset() {
    ViewType = ChessViewType::ChessView2D;
    Difficulty = hub::GameDifficulty::Easy;
    GameModel = hub::GameModel::None;
    MachineBattle = true;
    _ItemSizeX = 0.0f;
    _ItemSizeY = 0.0f;
    UserSelectPrcesWhite = true;
    UserMoveItemNumber = 0;
    m_Board = StartBoard();
    m_WhiteRook1 = m_WhiteRook2 = m_BlackRook1 = m_BlackRook2 = kNoPiece;
    m_BoardData.clear();
    m_IsWhiteRook = m_IsBlackRook = true;
    // Assigned directly, so no event is sent, unlike in SetChessGameState.
    m_ChessGameState = ChessGameState::Gaming;
}

void UserData::PlayGame(hub::GameDifficulty difficulty) {
    SetGameType(ChessGameType::Endgame);
    MachineBattle = false;
    Difficulty = difficulty;
    ViewType = ChessViewType::ChessView3D;
    GameModel = hub::GameModel::None;
}

void UserData::PlayMachineBattleGame(hub::GameDifficulty difficulty) {
    SetGameType(ChessGameType::Match);
    MachineBattle = false;
    Difficulty = difficulty;
    ViewType = ChessViewType::ChessView3D;
    GameModel = hub::GameModel::Bot;
    // This holds until InitData replaces it with the level's own value.
    m_Tools.IsPlayerWhite = true;
}

void UserData::PlayTwoPlayerGame() {
    SetGameType(ChessGameType::Match);
    // MachineBattle is true in this mode and false in the other two. Difficulty is not set here
    // and keeps its last value.
    MachineBattle = true;
    ViewType = ChessViewType::ChessView2D;
    GameModel = hub::GameModel::Friend;
}

void UserData::InitData(const ChessGameData& level) {
    // Piece ids are indexes into the board's list, so the rook references of the old board mean
    // nothing on the new one.
    m_WhiteRook1 = m_WhiteRook2 = m_BlackRook1 = m_BlackRook2 = kNoPiece;
    // One is added on each axis, so a Size of 7 by 7 gives an 8 by 8 board. The game type is
    // carried over from the board being replaced, which is why it must be set before this call.
    m_Board = ChessBoard(level.Size.x + 1, level.Size.y + 1, m_Board.GameType());
    for (const BoardItem& cell : level.Board) m_Board.SetPlayable(cell.x, cell.y);
    m_IsWhiteRook = m_IsBlackRook = true;
    m_Tools.IsPlayerWhite = level.IsPlayerWhite;
    m_BoardData = level.Board;
    SetUserBackNumber(0);
}

std::optional<PieceId> UserData::SetChessmanType(ChessType type, bool isWhite, int x, int y) {
    const std::optional<PieceId> id = m_Board.AddPiece(type, isWhite, x, y);
    // A refused piece leaves the rook flags and references as they were.
    if (!id) return std::nullopt;
    PiecesState state = PiecesState::None;
    if (type == ChessType::King) {
        state = isWhite ? PiecesState::WhiteKing : PiecesState::BlackKing;
    } else if (type == ChessType::Rook) {
        // The flag is true until the side's first rook arrives, so the order of calls decides the
        // slots. With white rooks added at (0, 0) and then (7, 0), the first becomes WhiteRook1
        // and the second WhiteRook2.
        bool& first = isWhite ? m_IsWhiteRook : m_IsBlackRook;
        if (first) {
            (isWhite ? m_WhiteRook1 : m_BlackRook1) = *id;
            state = isWhite ? PiecesState::WhiteRook1 : PiecesState::BlackRook1;
            first = false;
        } else {
            (isWhite ? m_WhiteRook2 : m_BlackRook2) = *id;
            state = isWhite ? PiecesState::WhiteRook2 : PiecesState::BlackRook2;
        }
    }
    m_Board.Piece(*id).piecesState = state;
    return id;
}

void UserData::SetChessGameState(ChessGameState state) {
    // Stored before the event goes out, so that a handler reading the state finds the new one.
    // Moving is stored without an event.
    m_ChessGameState = state;
    fw::EnumEventSystem& bus = fw::EnumEventSystem::S();
    switch (state) {
        case ChessGameState::Gaming: bus.Send(hub::GameEvent::ChessGaming); break;
        case ChessGameState::Finished: bus.Send(hub::GameEvent::ChessGameWin); break;
        case ChessGameState::Failed: bus.Send(hub::GameEvent::ChessGameLost); break;
        case ChessGameState::Draw: bus.Send(hub::GameEvent::ChessGameDraw); break;
        case ChessGameState::Moving: break;
    }
}

int UserData::UserBackNumber() const { return engine::Preferences().GetInt(kUserBackNumberKey, 0); }

void UserData::SetUserBackNumber(int count) { StoreInt(kUserBackNumberKey, count); }

// This gives the current difficulty as a number from 1 to 3, or 0 for other values, while the
// overload with an argument reads a stored count.
int UserData::GetAIDifficultyNumber() const {
    switch (Difficulty) {
        case hub::GameDifficulty::Easy: return 1;
        case hub::GameDifficulty::Medium: return 2;
        case hub::GameDifficulty::Hard: return 3;
        default: return 0;
    }
}

int UserData::GetAIDifficultyNumber(int d) const {
    return engine::Preferences().GetInt(kWinsKey + std::to_string(d), 0);
}

void UserData::SetAIDifficultyNumber(int d, bool success) {
    // A loss adds 0 but still saves: with 3 stored for d, a success stores 4 and a loss stores 3
    // again.
    StoreInt(kWinsKey + std::to_string(d), GetAIDifficultyNumber(d) + (success ? 1 : 0));
}

void UserData::SuccessLevel() {
    // The level index is kept per Difficulty and reads as 1 when nothing is stored, so the first
    // success stores 2. Difficulty must still be that of the level just won.
    StoreInt(kUnlockLevelKey + std::to_string(static_cast<int>(Difficulty)), GetLevelIndex() + 1);
}

int UserData::GetLevelIndex() const {
    return engine::Preferences().GetInt(kUnlockLevelKey + std::to_string(static_cast<int>(Difficulty)), 1);
}

}  // namespace games::chess
