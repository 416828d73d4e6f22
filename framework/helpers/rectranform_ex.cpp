/*
 * Applies an anchor preset by setting a rectangle's pivot, parent-edge insets, anchors and
 * position.
 */
#include "framework/helpers/rectranform_ex.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace fw::RectranformEX {

void SetAnchor(engine::RectTransform* rect, AnchorType anchor) {
    if (!rect) return;
    using Edge = engine::RectTransform::Edge;
    // Read before any setter runs, so that both edge calls and the position work from the original
    // size.
    const engine::Vector2 size = rect->SizeDelta();
    switch (anchor) {
        case AnchorType::TopRight:
            rect->SetPivot(pivotCenter);
            rect->SetInsetAndSizeFromParentEdge(Edge::Right, 0, size.x);
            rect->SetInsetAndSizeFromParentEdge(Edge::Top, 0, size.y);
            // With a centred pivot the position lies half the size in from the corner: a 200 x 100
            // rectangle gets (-100, -50).
            rect->SetAnchoredPosition({-size.x / 2, -size.y / 2});
            return;
        case AnchorType::TopLeft:
            rect->SetPivot(pivotCenter);
            rect->SetInsetAndSizeFromParentEdge(Edge::Left, 0, size.x);
            rect->SetInsetAndSizeFromParentEdge(Edge::Top, 0, size.y);
            rect->SetAnchoredPosition({size.x / 2, -size.y / 2});
            return;
        case AnchorType::Stretch:
        case AnchorType::StretchTop:
            if (anchor == AnchorType::StretchTop) rect->SetPivot(pivotTop);
            for (Edge edge : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom}) rect->SetInsetAndSizeFromParentEdge(edge, 0, 0);
            // Stretch spans the whole parent, StretchTop only its top edge, as both of its anchors
            // have y = 1.
            rect->SetAnchorMin(anchor == AnchorType::Stretch ? engine::Vector2{0, 0} : engine::Vector2{0, 1});
            rect->SetAnchorMax({1, 1});
            return;
    }
    // Reached only by a value outside the enum, since each case returns.
    engine::log::Error("未知的锚点类型");
}

}  // namespace fw::RectranformEX
