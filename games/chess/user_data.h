#pragma once
// The chess state: which kind of chess game runs, the live board with the king and rook
// references, the game state with its events, and the counters kept in the preference store.
// One lives in the chess context (chess_context.h) for the whole process; every game set-up
// resets what belongs to one game. Main thread only.

#include "games/chess/chess_game_data.h"
#include "games/chess/rules/chess_board.h"
#include "games/chess/tools.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

#include <optional>
#include <vector>

namespace games::chess {

enum class ChessGameState {
    Gaming = 0,    // input accepted
    Moving = 1,    // a move is being played
    Finished = 2,  // the player won
    Failed = 3,    // the player lost
    Draw = 4,
};

enum class ChessViewType { ChessView2D = 0, ChessView3D = 1 };

class UserData {
public:
    // The state at its start values; set-ups write the side flag into `tools`, which must outlive it.
    explicit UserData(Tools& tools);
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Every field back to its start value (the stored counters stay).
    void Reset();

    // Set-ups, one when a chess panel opens. A puzzle: Endgame, no friend, the 3D style, no model.
    void PlayGame(hub::GameDifficulty difficulty);
    // Against the computer: Match, the 3D style, Bot, and the player holds white.
    void PlayMachineBattleGame(hub::GameDifficulty difficulty);
    // Between friends: Match, the 2D style, Friend; the difficulty stays the last game's.
    void PlayTwoPlayerGame();

    // A new game from the level: an empty board of Size + 1 by Size + 1 (at most 8 by 8) with the
    // level's playable cells, the current game type and no en passant square; no king or rook
    // references; the level's side flag; the stored undo count 0.
    void InitData(const ChessGameData& level);

    // Creates a piece on the live board and registers it: the grid cell, and by kind and side the
    // king reference (WhiteKing or BlackKing) or a rook reference (the first rook of a side after
    // InitData becomes Rook1, every later one Rook2, so a promoted rook takes over Rook2). The
    // piece's piecesState records which. Nullopt for a cell outside the board.
    std::optional<PieceId> SetChessmanType(ChessType type, bool isWhite, int x, int y);
    // Sets the grid reference of (x, y) (kNoPiece empties it).
    void SetChessman(PieceId id, int x, int y) { m_Board.SetChessman(id, x, y); }
    // Whether (x, y) is a playable cell of the level.
    bool CheckBordState(int x, int y) const { return m_Board.CheckBordState(x, y); }

    // The live position: the grid (Chessmans), the kings, the en passant square, the size.
    ChessBoard& Board() { return m_Board; }
    const ChessBoard& Board() const { return m_Board; }
    PieceId WhiteRook1() const { return m_WhiteRook1; }
    PieceId WhiteRook2() const { return m_WhiteRook2; }
    PieceId BlackRook1() const { return m_BlackRook1; }
    PieceId BlackRook2() const { return m_BlackRook2; }
    // The level's playable cells, as listed.
    const std::vector<BoardItem>& BoardData() const { return m_BoardData; }

    // Stores the state and sends its game event without arguments: Gaming ChessGaming, Finished
    // ChessGameWin, Failed ChessGameLost, Draw ChessGameDraw; Moving sends nothing. The event goes
    // out on every call, also when the state does not change.
    void SetChessGameState(ChessGameState state);
    bool CheckChessGameState(ChessGameState state) const { return m_ChessGameState == state; }
    ChessGameState GetChessGameState() const { return m_ChessGameState; }

    bool CheckGameType(ChessGameType type) const { return m_Board.GameType() == type; }
    void SetGameType(ChessGameType type) { m_Board.SetGameType(type); }
    ChessGameType GetGameType() const { return m_Board.GameType(); }

    // Moves made in the current game by either side; an undo takes one off.
    void UserMovePiece() { ++UserMoveItemNumber; }
    void CancelMovePiece() { --UserMoveItemNumber; }
    void ResertLevel() { UserMoveItemNumber = 0; }
    void ResetGame() { UserMoveItemNumber = 0; }

    // The undo count of the current game ("UserBackNumber_Kay").
    int UserBackNumber() const;
    void SetUserBackNumber(int count);

    // The digit of the current difficulty: 1 Easy, 2 Medium, 3 Hard, 0 for anything else.
    int GetAIDifficultyNumber() const;
    // The stored wins against the computer at difficulty digit d ("GetAIDifficultyNumber_kay_" + d).
    int GetAIDifficultyNumber(int d) const;
    // Stores the wins of d plus 1 when `success`, plus 0 otherwise (which creates the key).
    void SetAIDifficultyNumber(int d, bool success);

    // A puzzle solved: the unlocked level of the current difficulty goes up by one.
    void SuccessHandle() { SuccessLevel(); }
    void SuccessLevel();
    // 1 + the puzzles solved at the current difficulty ("UnlockLevel_" + digit, default 1).
    int GetLevelIndex() const;
    int GetUserLevelIndex() const { return GetLevelIndex(); }

    ChessViewType ViewType = ChessViewType::ChessView2D;
    hub::GameDifficulty Difficulty = hub::GameDifficulty::Easy;
    hub::GameModel GameModel = hub::GameModel::None;
    // True between friends (no computer plays), false for puzzles and against the computer.
    bool MachineBattle = true;
    // The cell size the piece views take their own size from.
    float _ItemSizeX = 0.0f;
    float _ItemSizeY = 0.0f;
    // The colour the player holds as the save file records it.
    bool UserSelectPrcesWhite = true;
    int UserMoveItemNumber = 0;

private:
    Tools& m_Tools;
    ChessBoard m_Board;
    PieceId m_WhiteRook1 = kNoPiece;
    PieceId m_WhiteRook2 = kNoPiece;
    PieceId m_BlackRook1 = kNoPiece;
    PieceId m_BlackRook2 = kNoPiece;
    std::vector<BoardItem> m_BoardData;
    bool m_IsWhiteRook = true;  // the next rook of that side still becomes Rook1
    bool m_IsBlackRook = true;
    ChessGameState m_ChessGameState = ChessGameState::Gaming;
};

}  // namespace games::chess
