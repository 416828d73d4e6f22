/*
 * Keeps one board cell's stored state apart from what is currently painted on it. Marks arrive
 * through SetBoardViewItemTexture, while resets, style changes and move traces arrive as
 * dispatcher messages, which Awake subscribes to and OnDestroy drops. Once a hint or check is
 * stored, later marks are painted over it without replacing it, so a tap reset can bring it back
 * from the stored state.
 */
#include "games/chess/views/board_view_item.h"

#include "games/chess/chess_context.h"
#include "games/chess/views/data_handle.h"
#include "hub/vibrate_helper.h"

namespace games::chess {

const engine::TypeInfo& BoardViewItem::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<BoardViewItem>("BoardViewItem", &engine::Behaviour::StaticType())
            .Field("m_RectTransform", &BoardViewItem::m_RectTransform)
            .Field("MainBackTexture", &BoardViewItem::MainBackTexture)
            .Field("DownImage", &BoardViewItem::DownImage)
            .Field("shadown", &BoardViewItem::shadown)
            .Field("MoveStateImage", &BoardViewItem::MoveStateImage)
            .Field("MoveOld", &BoardViewItem::MoveOld)
            .Field("MoveNew", &BoardViewItem::MoveNew)
            .Field("NewState", &BoardViewItem::NewState)
            .Field("_ShowDownImage", &BoardViewItem::_ShowDownImage);
    return info;
}

void BoardViewItem::Awake() {
    MurnMsgDispatcher& dispatcher = ChessContext::S().dispatcher;
    dispatcher.AddMessageHandler(*this, ECustomMessageType::ResertBoardState,
                                 engine::BindDelegate<void(const MsgParams&)>(this, &BoardViewItem::ResertBoardState));
    dispatcher.AddMessageHandler(*this, ECustomMessageType::RefreshPiecesImage,
                                 engine::BindDelegate<void(const MsgParams&)>(this, &BoardViewItem::RefreshPiecesImage));
    dispatcher.AddMessageHandler(*this, ECustomMessageType::MoveTrace,
                                 engine::BindDelegate<void(const MsgParams&)>(this, &BoardViewItem::MoveTrace_Event));
}

void BoardViewItem::OnDestroy() { ChessContext::S().dispatcher.RemoveAllMessageHandler(*this); }

void BoardViewItem::Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) object->SetActive(show);
}

// Leaves _boardItemTyperue alone, which is what lets a caller paint a temporary state over a
// stored one.
void BoardViewItem::Paint(BoardItemType type) {
    DataHandle::GetItemTexture(type, MainBackTexture.Get(), DownImage.Get());
    if (NewState) NewState->Owner().SetActive(false);
}

void BoardViewItem::InitView(int x, int y, bool showDownImage) {
    m_BoardX = x;
    m_BoardY = y;
    _boardItemTyperue = PlainState(x, y);
    _ShowDownImage = showDownImage;
    // Reads _ShowDownImage, so that flag has to be set first. The empty argument is fine because
    // the handler ignores its parameters.
    RefreshPiecesImage({});
    Paint(_boardItemTyperue);
    Show(MoveOld, false);
    Show(MoveNew, false);
}

void BoardViewItem::SetBoardViewItemTexture(BoardItemType type) {
    // The dot lies on top of the face, so neither the stored state nor the colour changes and a
    // hinted cell keeps its mark.
    if (type == BoardItemType::CanMove) {
        Show(MoveStateImage, true);
        return;
    }
    if (type == BoardItemType::Checkmate) hub::VibrateHelper::Vibrate();
    // On a marked cell only check and selection show in their own colour; anything else, such as
    // CanEat, is painted as Hint. The stored state stays as it was.
    if (_IsTips) {
        const bool asked = type == BoardItemType::Checkmate || type == BoardItemType::Selected;
        Paint(asked ? type : BoardItemType::Hint);
        return;
    }
    _boardItemTyperue = type;
    Paint(type);
    if (type == BoardItemType::Hint || type == BoardItemType::Checkmate) _IsTips = true;
    else Show(MoveStateImage, false);
}

void BoardViewItem::SetMoveState(bool isOld) {
    Show(MoveOld, isOld);
    Show(MoveNew, !isOld);
}

void BoardViewItem::ResertBoardState(const MsgParams& param) {
    const bool tapReset = !param.empty() && param.front() == static_cast<int>(BoardItemType::Hint);
    // A cell without a stored mark falls through to the full reset even on a tap, so a Selected
    // cell at (2, 3) goes back to Even because 5 is odd.
    if (tapReset && (_boardItemTyperue == BoardItemType::Checkmate || _boardItemTyperue == BoardItemType::Hint)) {
        Paint(_boardItemTyperue);
        Show(MoveStateImage, false);
        return;
    }
    _boardItemTyperue = PlainState(m_BoardX, m_BoardY);
    _IsTips = false;
    Show(MoveStateImage, false);
    Paint(_boardItemTyperue);
}

void BoardViewItem::RefreshPiecesImage(const MsgParams&) {
    const bool show = ChessContext::S().userData.ViewType == ChessViewType::ChessView3D && _ShowDownImage;
    // The second face is coloured by Paint even while hidden, so switching the style only has to
    // toggle visibility.
    if (DownImage) DownImage->Owner().SetActive(show);
    Show(shadown, show);
}

void BoardViewItem::MoveTrace_Event(const MsgParams& param) {
    Show(MoveOld, false);
    Show(MoveNew, false);
    // Both marks are already hidden here, so a message with fewer than four values simply clears
    // the trace. With {4, 6, 4, 4}, cell (4, 6) shows the start mark and cell (4, 4) the end mark.
    if (param.size() < 4) return;
    if (m_BoardX == param[0] && m_BoardY == param[1]) Show(MoveOld, true);
    else if (m_BoardX == param[2] && m_BoardY == param[3]) Show(MoveNew, true);
}

}  // namespace games::chess
