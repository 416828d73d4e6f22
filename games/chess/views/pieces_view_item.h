#pragma once
// PiecesViewItem: one chess piece on the board: its picture, the movable rectangle that every
// move slides, its kind, internal side and cell, and the id of its piece on the chess state's
// live board. Init maps the level's colour to the internal side (the player's pieces are internal
// white whatever colour the level gives them), registers the piece with the chess state and
// picks its picture: the drawn colour, the style (3D shaded with an outline, 2D flat), the size
// and, between friends, the second player's pieces turned upside down. The view listens for
// RefreshPiecesImage on the chess context's dispatcher from when it wakes until it is destroyed.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/chess/chess_game_data.h"
#include "games/chess/rules/chessman.h"
#include "games/chess/views/murn_msg_dispatcher.h"

namespace games::chess {

class PiecesViewItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kBaseSize = 124.0f;          // the 3D style's base size
    static constexpr float kPuzzleScale = 1.55f;        // 3D, puzzles
    static constexpr float kComputerScale = 1.2f;       // 3D, against the computer
    static constexpr engine::Vector2 kPivot3D{0.5f, 0.252f};
    static constexpr engine::Vector2 kPivot2D{0.5f, 0.5f};

    PiecesViewItem() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the piece's template, not owned.
    engine::Ref<engine::Image> ChessPiece;       // the picture
    engine::Ref<engine::RectTransform> rect;     // the picture's rectangle
    engine::Ref<engine::RectTransform> bottom;   // the movable rectangle

    ChessType _ChessType = ChessType::Pawn;
    bool _isWhite = false;    // internal side
    bool ISAIPieces = false;  // the computer's (or second player's) side: !_isWhite
    int currentX = 0;
    int currentY = 0;
    PiecesState _PiecesState = PiecesState::None;
    PieceId m_Chessman = kNoPiece;  // the piece on the live board
    engine::Vector2 m_Pos;          // the anchored position it was created at
    engine::Vector2 m_Size{kBaseSize, kBaseSize};

    // Creates the piece of the level item at `pos`. Side mode 1: the level colour is the internal
    // side; -1: so too while the player holds the level's white, else the opposite; 0: always the
    // opposite. A piece the chess state refuses (a cell off the board) logs an error and stays
    // without a live piece.
    void Init(const PiecesItem& data, engine::Vector2 pos, int isWhite);
    // The picture for the current style and drawn colour.
    void SetPicureTexture(ChessType type);
    void RefreshPiecesImage(const MsgParams& param);
    // The mated king's picture in the piece's drawn colour, at the image's own size.
    void FailTexture();
    // The colour the piece is drawn in: in puzzles its level colour, in full games the colour the
    // player chose for internal white.
    bool DrawnWhite() const;
    // Sets the view's cell (the live piece keeps its own).
    void Move(int x, int y) {
        currentX = x;
        currentY = y;
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace games::chess
