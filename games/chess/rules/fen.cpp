/*
 * Turns placement text into a board and a board back into text. Reading checks the shape of the
 * text while it collects the pieces in a list, and the board is built only once the whole text has
 * passed. Writing walks the grid in the text's own rank order. Both directions share one letter
 * string, in which a letter's position is its ChessType value.
 */
#include "games/chess/rules/fen.h"

#include <vector>

namespace games::chess {
namespace {

constexpr std::string_view kLetters = "kpnbrq";  // in ChessType order

struct Placed {
    ChessType type;
    bool isWhite;
    int x;
    int y;
};

std::optional<Placed> PieceOf(char c, int x, int y) {
    const bool white = c >= 'A' && c <= 'Z';
    const char lower = white ? static_cast<char>(c - 'A' + 'a') : c;
    // Only A to Z is lowered first: 'N' becomes 'n', index 2, a white Knight. A character that is
    // not found rejects the whole text.
    const std::size_t index = kLetters.find(lower);
    if (index == std::string_view::npos) return std::nullopt;
    return Placed{static_cast<ChessType>(index), white, x, y};
}

}  // namespace

std::optional<ChessBoard> BoardFromFen(std::string_view fen, ChessGameType type) {
    const std::string_view placement = fen.substr(0, fen.find(' '));
    std::vector<Placed> pieces;
    int y = 7;
    int x = 0;
    for (char c : placement) {
        if (c == '/') {
            // A slash must follow a full rank and cannot come after row 0, which keeps y in 0..7.
            if (x != 8 || y == 0) return std::nullopt;
            --y;
            x = 0;
        } else if (c >= '1' && c <= '8') {
            x += c - '0';
            if (x > 8) return std::nullopt;
        } else {
            const auto piece = PieceOf(c, x, y);
            if (!piece || x >= 8) return std::nullopt;
            pieces.push_back(*piece);
            ++x;
        }
    }
    if (x != 8 || y != 0) return std::nullopt;

    ChessBoard board(8, 8, type);
    board.SetAllPlayable();
    // The text gives row 7 first, so the list is walked once per row to add from row 0 up.
    for (int row = 0; row < 8; ++row) {
        for (const Placed& piece : pieces) {
            if (piece.y == row) board.AddPiece(piece.type, piece.isWhite, piece.x, piece.y);
        }
    }
    return board;
}

std::string FenPlacement(const ChessBoard& board) {
    std::string text;
    for (int y = 7; y >= 0; --y) {
        int empty = 0;
        for (int x = 0; x < 8; ++x) {
            const PieceId id = board.At(x, y);
            if (id == kNoPiece) {
                ++empty;
                continue;
            }
            // The run is written before the piece that ends it, so four empty cells and a white
            // pawn give "4P".
            if (empty > 0) text += static_cast<char>('0' + empty);
            empty = 0;
            const Chessman& piece = board.Piece(id);
            const char letter = kLetters[static_cast<std::size_t>(piece.type)];
            text += piece.isWhite ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        if (empty > 0) text += static_cast<char>('0' + empty);
        if (y > 0) text += '/';
    }
    return text;
}

std::string SquareName(Cell cell) {
    return {static_cast<char>('a' + cell.x), static_cast<char>('1' + cell.y)};
}

}  // namespace games::chess
