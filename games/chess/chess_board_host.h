#pragma once
// What the move history (GameHandle) and the computer opponent (ChessAI) need of the board
// controller of their panel: the remaining-move counter, the stalemate flag, the capture trays,
// the computer's move and the end of a game the computer cannot go on with. The board controller
// implements it and hands itself to both.

#include "games/chess/rules/chessman.h"

namespace engine {
class Transform;
}

namespace games::chess {

class ChessBoardHost {
public:
    virtual ~ChessBoardHost() = default;

    // An undo gives one move back: add 1 to the remaining-move counter and announce it
    // (ChessUpdateMoveCount).
    virtual void GiveBackMove() = 0;
    // The game has just ended in stalemate; an undo then takes back one record and clears it.
    virtual bool IsStalemate() const = 0;
    virtual void ClearStalemate() = 0;
    // The tray that holds the icons of captured pieces of that internal side (the newest icon is
    // its first child); null when the board has none.
    virtual engine::Transform* CaptureTray(bool white) = 0;
    // Selects the piece as the computer's and starts its move to (x, y), no captured piece given.
    virtual void PlayComputerMove(PieceId piece, int x, int y) = 0;
    // The computer has no legal move: checkmate or stalemate of the computer's side.
    virtual void FailState() = 0;
};

}  // namespace games::chess
