#pragma once
// BoardViewItem: one cell of the chess board. Its face shows the cell's state in colour (plain
// light or dark by parity, selected, capture, hint, castling, check); a dot marks a cell the
// selected piece may move to; two marks show the last move's start and end. In the 3D style a
// cell on the board's lower edge also shows a darker second face and a shadow under the face.
//
// A hint or check mark (_IsTips) survives ordinary repaints and the tap reset (a reset with the
// Hint argument); only a full reset clears it. The cell listens on the chess context's dispatcher
// for ResertBoardState, RefreshPiecesImage and MoveTrace from when it wakes until it is destroyed.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/chess/board_item_type.h"
#include "games/chess/views/murn_msg_dispatcher.h"

namespace games::chess {

class BoardViewItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    BoardViewItem() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the cell's template, not owned.
    engine::Ref<engine::RectTransform> m_RectTransform;  // the cell; pieces stand at its anchored position
    engine::Ref<engine::Image> MainBackTexture;           // the face
    engine::Ref<engine::Image> DownImage;                 // the second face (3D style, lower edge)
    engine::Ref<engine::SceneObject> shadown;             // shown and hidden with the second face
    engine::Ref<engine::SceneObject> MoveStateImage;      // the move dot
    engine::Ref<engine::SceneObject> MoveOld;             // the last move's start mark
    engine::Ref<engine::SceneObject> MoveNew;             // the last move's end mark
    engine::Ref<engine::Image> NewState;                  // an extra face that every repaint hides
    bool _ShowDownImage = false;

    int BoardX() const { return m_BoardX; }
    int BoardY() const { return m_BoardY; }
    BoardItemType GetBoardState() const { return _boardItemTyperue; }
    bool IsTips() const { return _IsTips; }

    // The cell's place, its plain state by parity and whether it shows the second face.
    void InitView(int x, int y, bool showDownImage);
    // Marks the cell (the board controller's and the move history's way to paint one cell).
    void SetBoardViewItemTexture(BoardItemType type);
    // Shows the start mark (true) or the end mark (false) and hides the other.
    void SetMoveState(bool isOld);

    // Message handlers.
    void ResertBoardState(const MsgParams& param);
    void RefreshPiecesImage(const MsgParams& param);
    void MoveTrace_Event(const MsgParams& param);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Paint(BoardItemType type);
    static void Show(const engine::Ref<engine::SceneObject>& object, bool show);

    int m_BoardX = 0;
    int m_BoardY = 0;
    BoardItemType _boardItemTyperue = BoardItemType::OddNumber;
    bool _IsTips = false;
};

// The plain state of a cell: OddNumber (light) when x + y is even, Even (dark) otherwise.
constexpr BoardItemType PlainState(int x, int y) {
    return (x + y) % 2 == 0 ? BoardItemType::OddNumber : BoardItemType::Even;
}

}  // namespace games::chess
