/*
 * Turns a level's text into a record and rejects it when the rules it must keep do not hold.
 * Parsing comes first, then the checks shared by both kinds of game, then either the start
 * position check or the puzzle checks. The checks stop at the first fault and return it as text,
 * which the parser logs with the asset's name. Later checks rely on earlier ones, so their order
 * matters.
 */
#include "games/chess/chess_game_data.h"

#include "framework/runtime/json_helper.h"
#include "framework/util/log.h"
#include "games/chess/rules/chessman.h"

#include <algorithm>
#include <array>
#include <string>

namespace games::chess {
namespace {

bool InTable(const BoardItem& cell) { return cell.x >= 0 && cell.x < 8 && cell.y >= 0 && cell.y < 8; }

std::string CellText(const BoardItem& cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// Compares only x and y; the magnitude members play no part in whether two cells are the same.
bool Listed(const std::vector<BoardItem>& cells, const BoardItem& cell) {
    return std::any_of(cells.begin(), cells.end(), [&](const BoardItem& c) { return c.x == cell.x && c.y == cell.y; });
}

// Whether the level is the standard start position, the player (level white) on rows 0 and 1.
std::optional<std::string> CheckStartPosition(const ChessGameData& level) {
    if (!level.IsPlayerWhite) return "a full game's player holds white";
    if (level.Size.x != 7 || level.Size.y != 7) return "a full game's board is 8 by 8";
    if (level.Board.size() != 64) return "a full game lists all 64 cells";
    // Indexed by column and shared by both colours, so both queens belong on column 3 and both
    // kings on column 4.
    constexpr std::array<ChessType, 8> kBackRow{ChessType::Rook,  ChessType::Knight, ChessType::Bishop,
                                                ChessType::Queen, ChessType::King,   ChessType::Bishop,
                                                ChessType::Knight, ChessType::Rook};
    if (level.Pieces.size() != 32) return "a full game starts with 32 pieces";
    // Pos.x can index kBackRow because the caller has already kept it in 0..7. The caller has also
    // ruled out shared cells, so 32 pieces passing this loop fill rows 0, 1, 6 and 7 exactly. For
    // example, (3, 7) must hold a queen that is not white.
    for (const PiecesItem& piece : level.Pieces) {
        const int y = piece.Pos.y;
        const bool white = y <= 1;
        const bool back = y == 0 || y == 7;
        const bool rowOk = y == 0 || y == 1 || y == 6 || y == 7;
        const ChessType expected = back ? kBackRow[static_cast<std::size_t>(piece.Pos.x)] : ChessType::Pawn;
        if (!rowOk || piece.IsWhite != white || piece.Type != static_cast<int>(expected)) {
            return "the piece on " + CellText(piece.Pos) + " is not the start position's";
        }
    }
    const auto first = [&](int x) {
        return std::find_if(level.Pieces.begin(), level.Pieces.end(),
                            [&](const PiecesItem& p) { return p.Pos.x == x && p.Pos.y == 0; });
    };
    // Compares positions in the list, not on the board. Both searches succeed, since the loop
    // above has shown row 0 to be full.
    if (first(7) < first(0)) return "the rook on (0, 0) must be listed before the rook on (7, 0)";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckChessGameData(const ChessGameData& level, ChessGameType kind) {
    if (!InTable(level.Size)) return "Size " + CellText(level.Size) + " is outside 0..7";
    for (const BoardItem& cell : level.Board) {
        if (!InTable(cell)) return "the cell " + CellText(cell) + " is outside 0..7";
    }
    // One flag per cell at x * 8 + y: (2, 5) uses 21 and (7, 7) uses 63. The range check must come
    // before this index is used.
    std::array<bool, 64> taken{};
    for (const PiecesItem& piece : level.Pieces) {
        const BoardItem& pos = piece.Pos;
        if (!InTable(pos)) return "a piece on " + CellText(pos) + " is outside 0..7";
        if (piece.Type < 0 || piece.Type >= kChessTypeCount) {
            return "the piece on " + CellText(pos) + " has type " + std::to_string(piece.Type);
        }
        if (pos.x > level.Size.x || pos.y > level.Size.y) return "the piece on " + CellText(pos) + " is outside Size";
        if (!Listed(level.Board, pos)) return "the piece on " + CellText(pos) + " stands on no listed cell";
        bool& cell = taken[static_cast<std::size_t>(pos.x * 8 + pos.y)];
        if (cell) return "two pieces stand on " + CellText(pos);
        cell = true;
    }
    for (const HintMovesItem& hint : level.HintMoves) {
        if (!InTable(hint.Start) || !InTable(hint.End)) return "a hint move leaves 0..7";
    }
    // A match ends here, so it needs neither a MoveCount nor hint moves.
    if (kind == ChessGameType::Match) return CheckStartPosition(level);

    // The defender has the colour opposite to IsPlayerWhite: when that is false, a white king is
    // required.
    const bool hasDefender = std::any_of(level.Pieces.begin(), level.Pieces.end(), [&](const PiecesItem& p) {
        return p.Type == static_cast<int>(ChessType::King) && p.IsWhite != level.IsPlayerWhite;
    });
    if (!hasDefender) return "the defender has no king";
    if (level.MoveCount < 1) return "MoveCount " + std::to_string(level.MoveCount) + " is below 1";
    // Extra hints are accepted: with MoveCount 3, two hints fail and four pass.
    if (static_cast<int>(level.HintMoves.size()) < level.MoveCount) {
        return std::to_string(level.HintMoves.size()) + " hint moves for MoveCount " + std::to_string(level.MoveCount);
    }
    return std::nullopt;
}

std::optional<ChessGameData> ParseChessGameData(std::string_view text, std::string_view assetName, ChessGameType kind) {
    std::optional<ChessGameData> level = fw::JsonHelper::ToObject<ChessGameData>(text);
    if (!level) {
        fw::Log::e("chess level " + std::string(assetName) + ": not a level");
        return std::nullopt;
    }
    // Absent members keep their defaults, so text can read as a level and still fail here, for
    // instance a puzzle without pieces.
    if (auto fault = CheckChessGameData(*level, kind)) {
        fw::Log::e("chess level " + std::string(assetName) + ": " + *fault);
        return std::nullopt;
    }
    return level;
}

}  // namespace games::chess
