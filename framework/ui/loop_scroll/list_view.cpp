/*
 * Supplies the axis-dependent part of the looping scroll: it measures cells, turns a length along
 * the axis into a content shift and decides which end gains or loses a row. The base's
 * UpdateBounds calls UpdateItems with both boxes in the view's space; that calls the base's row
 * methods, which come back here for GetSize and GetVector. The shared `threshold` is how far the
 * content may reach past the view before a row is dropped.
 */
#include "framework/ui/loop_scroll/list_view.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace fw {

const engine::TypeInfo& ListView::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ListView>("ListView", &LoopScrollRect::StaticType());
    return info;
}

void ListView::Start() {
    // A mismatch is reported and nothing more; the list goes on with the grid as it is.
    engine::GridLayoutGroup* grid = m_Content ? m_Content->Owner().GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    using Constraint = engine::GridLayoutGroup::Constraint;
    if (m_Direction == eDirection::kHorizontal && grid->GetConstraint() != Constraint::FixedRowCount) {
        engine::log::Error("[Horizontal Mode ListView] the grid layout must be constrained by a fixed row count");
    } else if (m_Direction == eDirection::kVertical && grid->GetConstraint() != Constraint::FixedColumnCount) {
        engine::log::Error("[Vertical Mode ListView] the grid layout must be constrained by a fixed column count");
    }
}

float ListView::GetSize(engine::RectTransform& cell) {
    // Goes first because the first contentSpacing() call also stores the content's grid in
    // m_GridLayout. A cell of 100 with spacing 10 counts as 110.
    const float spacing = contentSpacing();
    const bool horizontal = m_Direction == eDirection::kHorizontal;
    if (engine::GridLayoutGroup* grid = gridLayout()) return spacing + (horizontal ? grid->CellSize().x : grid->CellSize().y);
    return spacing + (horizontal ? engine::LayoutUtility::GetPreferredWidth(cell) : engine::LayoutUtility::GetPreferredHeight(cell));
}

float ListView::GetDimension(engine::Vector2 v) { return m_Direction == eDirection::kHorizontal ? v.x : v.y; }

// A positive value moves the content toward its start side, left or up: 30 becomes (-30, 0) or (0,
// 30).
engine::Vector2 ListView::GetVector(float value) {
    m_TempVector = m_Direction == eDirection::kHorizontal ? engine::Vector2{-value, 0} : engine::Vector2{0, value};
    return m_TempVector;
}

bool ListView::Added(float size) {
    if (size <= 0) return false;
    // Keeps a new row from being dropped on the next pass: with a threshold below 100, a row of
    // 100 raises it to 110, more than the overhang that row can add.
    if (threshold < size) threshold = size * 1.1f;
    return true;
}

// Handles at most one row per end per call; the caller repeats when it needs more. With y up, the
// end of a vertical list is min.y and its start max.y. The margin of 1 makes edges that just touch
// count as needing a row: view and content both at -200 give -200 < -199.
bool ListView::UpdateItems(const Bounds& view, const Bounds& content) {
    bool changed = false;
    if (m_Direction == eDirection::kHorizontal) {
        if (view.max.x > content.max.x) changed |= Added(NewItemAtEnd());
        else if (view.max.x < content.max.x - threshold) changed |= DeleteItemAtEnd() > 0;
        if (view.min.x < content.min.x) changed |= Added(NewItemAtStart());
        else if (view.min.x > content.min.x + threshold) changed |= DeleteItemAtStart() > 0;
    } else {
        if (view.min.y < content.min.y + 1) changed |= Added(NewItemAtEnd());
        else if (view.min.y > content.min.y + threshold) changed |= DeleteItemAtEnd() > 0;
        if (view.max.y > content.max.y - 1) changed |= Added(NewItemAtStart());
        else if (view.max.y < content.max.y - threshold) changed |= DeleteItemAtStart() > 0;
    }
    return changed;
}

}  // namespace fw
