/*
 * Connects a piece's picture to its entry on the live board. Init settles the internal side,
 * registers the piece with the chess state and then draws it; style messages later repeat only the
 * drawing step. The drawn colour is worked out from the internal side on each redraw and is not
 * stored. The chess state's board, side flag, style and cell sizes must therefore be in place
 * before Init runs.
 */
#include "games/chess/views/pieces_view_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/ui/outline.h"
#include "framework/util/log.h"
#include "games/chess/chess_context.h"

#include <string>

namespace games::chess {

const engine::TypeInfo& PiecesViewItem::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<PiecesViewItem>("PiecesViewItem", &engine::Behaviour::StaticType())
            .Field("ChessPiece", &PiecesViewItem::ChessPiece)
            .Field("rect", &PiecesViewItem::rect)
            .Field("bottom", &PiecesViewItem::bottom);
    return info;
}

void PiecesViewItem::Awake() {
    ChessContext::S().dispatcher.AddMessageHandler(
        *this, ECustomMessageType::RefreshPiecesImage,
        engine::BindDelegate<void(const MsgParams&)>(this, &PiecesViewItem::RefreshPiecesImage));
}

void PiecesViewItem::OnDestroy() { ChessContext::S().dispatcher.RemoveAllMessageHandler(*this); }

void PiecesViewItem::Init(const PiecesItem& data, engine::Vector2 pos, int isWhite) {
    ChessContext& chess = ChessContext::S();
    currentX = data.Pos.x;
    currentY = data.Pos.y;
    _ChessType = static_cast<ChessType>(data.Type);
    // In mode -1 with IsPlayerWhite false, a black level piece becomes internal white and so
    // belongs to the player, while a white one gets ISAIPieces.
    const bool levelSide = isWhite == 1 || (isWhite == -1 && chess.tools.IsPlayerWhite);
    _isWhite = levelSide ? data.IsWhite : !data.IsWhite;
    ISAIPieces = !_isWhite;
    m_Pos = pos;
    m_Size = {kBaseSize, kBaseSize};

    const std::optional<PieceId> id = chess.userData.SetChessmanType(_ChessType, _isWhite, currentX, currentY);
    if (id) {
        m_Chessman = *id;
        // Read back after registration because the chess state decides whether a rook counts as
        // the first or second of its side.
        _PiecesState = chess.userData.Board().Piece(*id).piecesState;
        chess.SetPieceView(*id, *this);
    } else {
        // Only the live piece is missing in this case; the view is still drawn and positioned
        // below.
        m_Chessman = kNoPiece;
        fw::Log::e("Chess piece on (" + std::to_string(currentX) + ", " + std::to_string(currentY) +
                   ") is off the board");
    }
    SetPicureTexture(_ChessType);
    if (bottom) bottom->SetAnchoredPosition(m_Pos);
    if (ChessPiece) ChessPiece->Owner().SetActive(true);
}

bool PiecesViewItem::DrawnWhite() const {
    const ChessContext& chess = ChessContext::S();
    // Comparing with the flag undoes the swap made in Init's mode -1. With IsPlayerWhite false, a
    // white level piece is internal black, and false == false draws it white again.
    if (chess.userData.CheckGameType(ChessGameType::Endgame)) return _isWhite == chess.tools.IsPlayerWhite;
    return _isWhite == chess.userData.UserSelectPrcesWhite;
}

void PiecesViewItem::RefreshPiecesImage(const MsgParams&) { SetPicureTexture(_ChessType); }

void PiecesViewItem::SetPicureTexture(ChessType type) {
    ChessContext& chess = ChessContext::S();
    const UserData& state = chess.userData;
    const bool flat = state.ViewType == ChessViewType::ChessView2D;
    const bool puzzle = state.CheckGameType(ChessGameType::Endgame);
    if (!ChessPiece) return;
    ChessPiece->SetSprite(chess.dataHandle.GetChessTexture(type, DrawnWhite(), flat));
    const bool upsideDown = state.GameModel == hub::GameModel::Friend && !_isWhite;
    // The angle is written in both cases, so a redraw also turns a picture upright again.
    ChessPiece->Owner().GetTransform().SetLocalEulerAngles({0, 0, upsideDown ? 180.0f : 0.0f});
    if (auto* outline = ChessPiece->Owner().GetComponent<fw::Outline>()) outline->SetEnabled(!flat);

    engine::Vector2 size;
    engine::Vector2 pivot;
    // Flat sizes come from the chess state's cell size, which starts at 0, so it must be set
    // before a flat piece is drawn. Puzzles use the height for both sides to get a square.
    if (flat) {
        size = puzzle ? engine::Vector2{state._ItemSizeY, state._ItemSizeY}
                      : engine::Vector2{state._ItemSizeX, state._ItemSizeY};
        pivot = kPivot2D;
    } else {
        // With the base size of 124 this gives 192.2 in puzzles and 148.8 against the computer.
        const float scale = puzzle ? kPuzzleScale : kComputerScale;
        size = {m_Size.x * scale, m_Size.y * scale};
        pivot = kPivot3D;
    }
    engine::RectTransform* picture = rect ? rect.Get() : nullptr;
    if (picture) {
        picture->SetSizeDelta(size);
        picture->SetPivot(pivot);
    }
    // The movable rectangle takes the same size but keeps its own pivot; only the picture's pivot
    // depends on the style.
    if (bottom) bottom->SetSizeDelta(size);
}

void PiecesViewItem::FailTexture() {
    if (!ChessPiece) return;
    const bool playerWhite = ChessContext::S().tools.IsPlayerWhite;
    const bool white = _isWhite == playerWhite;
    // The mated picture lasts until the next SetPicureTexture call, which puts the ordinary sprite
    // back.
    ChessPiece->SetSprite(ChessContext::S().dataHandle.GetFailTexture(white));
    ChessPiece->SetNativeSize();
}

}  // namespace games::chess
