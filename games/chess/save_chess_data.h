#pragma once
// The save record of an unfinished game against the computer ("Chess_Data_{d}.json"), and the
// writer that builds it from the running game. Members are written in this order, as the files
// have them:
//
// {"hint":false,"ChessPiecesData":[{"ChessPiecesState":{"UserPiecesState":1,"bingMoveTawo":false},
//  "PiecesPos":{"x":4,"y":0,"magnitude":0.0,"sqrMagnitude":0},"ChessType":0,"IsWhite":true,
//  "IsMove":false}],"ChessBoardDatas":[],"CapturePieceData":{"white":[],"black":[1],
//  "m_MovePos":{"Old_x":3,"Old_y":6,"Pos_x":3,"Pos_y":4}},"IsPlayerWhite":true}

#include "framework/runtime/json_mapping.h"
#include "games/chess/chess_game_data.h"
#include "games/chess/chess_historical_record.h"
#include "games/chess/rules/chess_board.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace games::chess {

struct ChessPieces {
    int UserPiecesState = 6;  // the piece's PiecesState; written, not read back
    bool bingMoveTawo = false;  // a pawn that has just made its double step

    static void DescribeJson(fw::JsonFields<ChessPieces>& f) {
        f.Add("UserPiecesState", &ChessPieces::UserPiecesState).Add("bingMoveTawo", &ChessPieces::bingMoveTawo);
    }
};

struct ChessPiecesData {
    ChessPieces ChessPiecesState;
    BoardItem PiecesPos;
    int ChessType = 0;  // a ChessType value
    bool IsWhite = false;  // the internal side, not the level colour
    bool IsMove = false;   // the piece has moved

    static void DescribeJson(fw::JsonFields<ChessPiecesData>& f) {
        f.Add("ChessPiecesState", &ChessPiecesData::ChessPiecesState)
            .Add("PiecesPos", &ChessPiecesData::PiecesPos)
            .Add("ChessType", &ChessPiecesData::ChessType)
            .Add("IsWhite", &ChessPiecesData::IsWhite)
            .Add("IsMove", &ChessPiecesData::IsMove);
    }
};

// A cell marked as a king in check.
struct ChessBoardData {
    BoardItem BoardPos;
    int m_BoardItemType = 0;  // the cell's BoardItemType; only Checkmate (7) cells are written
    bool IsTips = false;      // the cell's hint flag

    static void DescribeJson(fw::JsonFields<ChessBoardData>& f) {
        f.Add("BoardPos", &ChessBoardData::BoardPos)
            .Add("m_BoardItemType", &ChessBoardData::m_BoardItemType)
            .Add("IsTips", &ChessBoardData::IsTips);
    }
};

struct MovePos {
    int Old_x = 0;  // the cell moved from
    int Old_y = 0;
    int Pos_x = 0;  // the cell moved to
    int Pos_y = 0;

    static void DescribeJson(fw::JsonFields<MovePos>& f) {
        f.Add("Old_x", &MovePos::Old_x)
            .Add("Old_y", &MovePos::Old_y)
            .Add("Pos_x", &MovePos::Pos_x)
            .Add("Pos_y", &MovePos::Pos_y);
    }
};

// The captured pieces by internal side, in capture order, and the last move (null when none).
struct CapturePiece {
    std::vector<int> white;  // ChessType values
    std::vector<int> black;
    std::optional<MovePos> m_MovePos;

    static void DescribeJson(fw::JsonFields<CapturePiece>& f) {
        f.Add("white", &CapturePiece::white)
            .Add("black", &CapturePiece::black)
            .Add("m_MovePos", &CapturePiece::m_MovePos);
    }
};

struct SaveChessData {
    bool hint = false;  // the player used a hint in this game
    std::vector<::games::chess::ChessPiecesData> ChessPiecesData;  // the live pieces, in their list's order
    std::vector<ChessBoardData> ChessBoardDatas;
    CapturePiece CapturePieceData;
    bool IsPlayerWhite = true;  // the colour the player holds (UserSelectPrcesWhite)

    static void DescribeJson(fw::JsonFields<SaveChessData>& f) {
        f.Add("hint", &SaveChessData::hint)
            .Add("ChessPiecesData", &SaveChessData::ChessPiecesData)
            .Add("ChessBoardDatas", &SaveChessData::ChessBoardDatas)
            .Add("CapturePieceData", &SaveChessData::CapturePieceData)
            .Add("IsPlayerWhite", &SaveChessData::IsPlayerWhite);
    }
};

// What the writer reads of the running game.
struct SaveSource {
    const ChessBoard& board;  // the live board, which names every piece of the lists below
    std::span<const PieceId> pieces;  // the live pieces in their list's order (View_Items)
    std::span<const ChessBoardData> cells;  // every cell view's state, in the board's order
    std::span<const ChessHistoricalRecord> history;  // the move history, oldest first
    // What the game was restored from: its captures and last move come before this game's own.
    // Empty for a game that was not restored.
    const CapturePiece& restored;
};

// The save record of the running game. The pieces stand as they are; a last player move that the
// computer has not answered yet stays on the board but is left out of the captures and the last
// move (the history itself is not touched). Captures (records that took a piece) go to the list
// of the captured piece's side, after the restored ones; the last move is the last record's, else
// the restored one.
SaveChessData MakeSaveChessData(const SaveSource& source, bool useHint, bool isPlayerWhite);

// Why a save record cannot be restored, or nullopt when it can: every cell in 0..7, piece and
// capture types in 0..5, at most one piece per cell.
std::optional<std::string> CheckSaveChessData(const SaveChessData& record);

}  // namespace games::chess
