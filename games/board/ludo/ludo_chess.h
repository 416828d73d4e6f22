#pragma once
// LudoChess: one ludo piece: its image (tinted `red` or `blue`), the may-move ring `circle`, its
// own canvas (drawn above the board while captured or finishing) and the piece's colour and road
// index as the board last placed it. Tweens are tied to the piece's object. Main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"

namespace games::ludo {

class LudoChess : public engine::UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kMarkGrowSeconds = 0.15f;
    static constexpr float kMarkSettleDelay = 0.15f;
    static constexpr float kMarkSettleSeconds = 0.15f;

    LudoChess() = default;

    engine::Ref<engine::Canvas> canvas;  // parts of the piece, not owned
    engine::Ref<engine::Image> chess;
    engine::Ref<engine::Image> circle;
    engine::Color red{0.85f, 0.2f, 0.2f, 1};
    engine::Color blue{0.2f, 0.42f, 0.85f, 1};

    bool IsRed() const { return _isRed; }
    int Index() const { return _index; }
    int Piece() const { return _piece; }
    bool CanMove() const { return _canMove; }

    // At home (-1), the colour's tint, own sorting off, mark hidden.
    void Init(bool isRed, int piece);
    void SetIndex(int index) { _index = index; }
    // Shows the mark (scale 0 to 1.1 over 0.15 s, then to 1 over 0.15 s after 0.15 s) or hides it.
    void UpdateCanMove(bool canMove);
    // Own sorting on (with the order) or off.
    void UpdateOrder(bool overrideSorting, int sortingOrder);
    // The world point lies within the piece's rectangle, edges included.
    bool CheckPointInChess(engine::Vector3 worldPoint) const;

private:
    bool _isRed = true;
    int _piece = 0;
    int _index = -1;
    bool _canMove = false;
};

}  // namespace games::ludo
