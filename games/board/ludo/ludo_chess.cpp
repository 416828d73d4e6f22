/*
 * Shows one piece's state on its image, ring and canvas, and tests whether a point hits it. Init
 * must run before the piece is used, as it sets the side, number and tint and puts the ring and
 * sorting back to rest. Missing image, ring or canvas references are skipped, while the state
 * itself is still recorded.
 */
#include "games/board/ludo/ludo_chess.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/tween_kit.h"
#include "games/board/ludo/ludo_helper.h"

namespace games::ludo {

const engine::TypeInfo& LudoChess::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<LudoChess>("LudoChess", &engine::UIBehaviour::StaticType())
                                             .Field("canvas", &LudoChess::canvas)
                                             .Field("chess", &LudoChess::chess)
                                             .Field("circle", &LudoChess::circle)
                                             .Field("red", &LudoChess::red)
                                             .Field("blue", &LudoChess::blue);
    return info;
}

void LudoChess::Init(bool isRed, int piece) {
    _index = -1;
    _isRed = isRed;
    _piece = piece;
    if (engine::Image* image = chess.Get()) image->SetColor(isRed ? red : blue);
    UpdateOrder(false, 0);
    UpdateCanMove(false);
}

// The flag is stored before the ring is looked up, so CanMove answers correctly even for a piece
// without a ring.
void LudoChess::UpdateCanMove(bool canMove) {
    _canMove = canMove;
    engine::Image* mark = circle.Get();
    if (!mark) return;
    mark->Owner().SetActive(canMove);
    if (!canMove) return;
    engine::Transform& t = mark->GetTransform();
    fw::TweenKit::DoScaleFromTo(t, 0, 1.1f, kMarkGrowSeconds);
    // The delay equals the growing time, so the two scale tweens run one after the other: 0 to 1.1
    // until 0.15 s, then back to 1 by 0.3 s.
    fw::TweenKit::DoScale(t, 1, kMarkSettleSeconds).SetDelay(kMarkSettleDelay);
}

void LudoChess::UpdateOrder(bool overrideSorting, int sortingOrder) {
    engine::Canvas* own = canvas.Get();
    if (!own) return;
    own->SetOverrideSorting(overrideSorting);
    if (overrideSorting) own->SetSortingOrder(sortingOrder);
}

bool LudoChess::CheckPointInChess(engine::Vector3 worldPoint) const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&GetTransform());
    if (!rect) return false;
    const std::array<engine::Vector3, 4> corners = rect->WorldCorners();
    return LudoHelper::PointInCorners(corners, worldPoint);
}

}  // namespace games::ludo
