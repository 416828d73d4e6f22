#pragma once
// The level record every chess game starts from: the text asset "ChessBattle" for games against
// the computer and between friends, "chess_easy_{n}", "chess_medium_{n}" and "chess_hard_{n}" for
// the puzzles. Member names are those of the files; the reader also matches them in any letter
// case, keeps the defaults of absent members (false, 0, no list) and ignores unknown ones.

#include "framework/runtime/json_mapping.h"
#include "games/chess/rules/chess_board.h"

#include <optional>
#include <string_view>
#include <vector>

namespace games::chess {

// A cell or a size: column x (0 at the left), row y (0 at the bottom, internal white's back row).
struct BoardItem {
    int x = 0;
    int y = 0;
    float magnitude = 0.0f;  // never set; written as 0.0
    int sqrMagnitude = 0;    // never set; written as 0

    static void DescribeJson(fw::JsonFields<BoardItem>& f) {
        f.Add("x", &BoardItem::x)
            .Add("y", &BoardItem::y)
            .Add("magnitude", &BoardItem::magnitude)
            .Add("sqrMagnitude", &BoardItem::sqrMagnitude);
    }
};

struct PiecesItem {
    BoardItem Pos;
    int Type = 0;  // a ChessType value
    bool IsWhite = false;  // the piece's colour in the level

    static void DescribeJson(fw::JsonFields<PiecesItem>& f) {
        f.Add("Pos", &PiecesItem::Pos).Add("Type", &PiecesItem::Type).Add("IsWhite", &PiecesItem::IsWhite);
    }
};

// One player move of a puzzle's solution.
struct HintMovesItem {
    BoardItem Start;
    BoardItem End;

    static void DescribeJson(fw::JsonFields<HintMovesItem>& f) {
        f.Add("Start", &HintMovesItem::Start).Add("End", &HintMovesItem::End);
    }
};

struct ChessGameData {
    bool IsPlayerWhite = false;  // the level colour the player holds; it becomes internal white
    int MoveCount = 0;           // puzzles: the player's moves, and the hint steps
    std::vector<PiecesItem> Pieces;  // created in this order
    std::vector<BoardItem> Board;    // the playable cells
    std::vector<HintMovesItem> HintMoves;  // puzzles: the solution, one entry per player move
    BoardItem Size;  // the highest column and row index: the board is Size.x + 1 by Size.y + 1

    static void DescribeJson(fw::JsonFields<ChessGameData>& f) {
        f.Add("IsPlayerWhite", &ChessGameData::IsPlayerWhite)
            .Add("MoveCount", &ChessGameData::MoveCount)
            .Add("Pieces", &ChessGameData::Pieces)
            .Add("Board", &ChessGameData::Board)
            .Add("HintMoves", &ChessGameData::HintMoves)
            .Add("Size", &ChessGameData::Size);
    }
};

// Why the level cannot be played, or nullopt when it can. Every level: coordinates in 0..7, Size
// at most {7, 7}, piece types 0..5, every piece on a listed cell inside Size, at most one piece per
// cell. A puzzle (Endgame) also holds the defender's king (the side that does not move) and at
// least MoveCount (1 or more) hint moves. A full game (Match) is the standard start position on
// all 64 cells with the player's colour white on rows 0 and 1, its rook on column 0 listed before
// the one on column 7 (castling to the left uses the first rook registered).
std::optional<std::string> CheckChessGameData(const ChessGameData& level, ChessGameType kind);

// The level read from the text of the asset `assetName`; nullopt, with an error naming the asset,
// for text that does not read as a level or a level that cannot be played.
std::optional<ChessGameData> ParseChessGameData(std::string_view text, std::string_view assetName, ChessGameType kind);

}  // namespace games::chess
