/*
 * Supplies the geometry of a grid to the base list view: how many cells to keep, which index comes
 * first, how large the content is and where each cell sits. Init fixes the cells per row and
 * column, and the other methods build on those counts. A vertical list fills row by row and a
 * horizontal one column by column.
 */
#include "framework/ui/list_view/u_grid_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace fw {

const engine::TypeInfo& UGridListView::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<UGridListView>("UGridListView", &IUListView::StaticType())
                                             .Field("m_MaxRow", &UGridListView::m_MaxRow)
                                             .Field("m_MaxCol", &UGridListView::m_MaxCol)
                                             .Field("itemSize", &UGridListView::itemSize);
    return info;
}

namespace {
// trunc(a / b) as an int; 0 when the quotient is not finite.
int TruncDiv(float a, float b) {
    const float q = a / b;
    return std::isfinite(q) ? static_cast<int>(std::trunc(q)) : 0;
}
}  // namespace

void UGridListView::Init() {
    // Must run first, since it measures m_ScrollRectSize, which the divisions below need.
    IUListView::Init();
    if (itemTemplate) {
        if (auto* view = itemTemplate->GetComponent<IUListItemView>()) itemSize = view->GetItemSize(-1);
    }
    // A width of 350 with items of 100 and spacing 10 gives 350 / 110, cut to 3 per row.
    numPerRow = m_MaxRow > 0 ? m_MaxRow : TruncDiv(m_ScrollRectSize.x, itemSize.x + spacing.x);
    numPerColumn = m_MaxCol > 0 ? m_MaxCol : TruncDiv(m_ScrollRectSize.y, itemSize.y + spacing.y);
    if (numPerRow < 1 || numPerColumn < 1) engine::log::Error("ScrollRect size is too small to contain even one item");
}

int UGridListView::GetMaxShowItemNum() {
    // The two extra rows cover those partly visible at the top and bottom edges. A height of 400
    // with items of 100 and 3 per row keeps (4 + 2) * 3 = 18 cells.
    if (layout == Layout::Vertical) return (TruncDiv(m_ScrollRectSize.y, itemSize.y) + 2) * numPerRow;
    return (TruncDiv(m_ScrollRectSize.x, itemSize.x) + 2) * numPerColumn;
}

int UGridListView::GetStartIndex() {
    const engine::Vector2 pos = ContentPos();
    if (layout == Layout::Vertical) {
        // Whole rows scrolled past, times the cells in a row: an offset of 250 with a row pitch of
        // 110 is 2 rows, so index 6 at 3 per row. The horizontal case negates x because the
        // content moves left as it scrolls.
        return GuardedIndex(std::trunc(pos.y / (itemSize.y + spacing.y)) * static_cast<float>(numPerRow), lstCount);
    }
    return GuardedIndex(std::trunc(-pos.x / (itemSize.x + spacing.x)) * static_cast<float>(numPerColumn), lstCount);
}

engine::Vector2 UGridListView::GetContentSize() {
    if (layout == Layout::Vertical) {
        // Rounds up so that a part-filled last row counts: 10 items at 3 per row need 4 rows, with
        // 3 gaps between them.
        const int rows = numPerRow > 0 ? (lstCount + numPerRow - 1) / numPerRow : 0;
        const float r = static_cast<float>(rows);
        return {m_ScrollRectSize.x, padding.y + r * itemSize.y + spacing.y * static_cast<float>(std::max(rows - 1, 0)) + padding.w};
    }
    const int cols = numPerColumn > 0 ? (lstCount + numPerColumn - 1) / numPerColumn : 0;
    const float c = static_cast<float>(cols);
    return {padding.x + c * itemSize.x + spacing.x * static_cast<float>(std::max(cols - 1, 0)) + padding.z, m_ScrollRectSize.y};
}

engine::Vector2 UGridListView::GetItemAnchorPos(int index) {
    const engine::Vector2 c = ContentSize();
    const float sx = itemSize.x, sy = itemSize.y;
    if (layout == Layout::Vertical) {
        const int per = std::max(numPerRow, 1);
        const float row = static_cast<float>(index / per), col = static_cast<float>(index % per);
        const float o = center ? -static_cast<float>(m_MaxCol - 1) * (sx + spacing.x) / 2 : -(c.x - sx) / 2;
        // Positions run from the content's centre to the item's centre, with y upwards. Row 0
        // therefore starts half the content height up, less half an item and the leading padding.
        return {col * (sx + spacing.x) + o + padding.x, c.y / 2 - sy / 2 - row * (sy + spacing.y) - padding.y};
    }
    const int per = std::max(numPerColumn, 1);
    const float col = static_cast<float>(index / per), row = static_cast<float>(index % per);
    return {col * (sx + spacing.x) + sx / 2 - c.x / 2 + padding.x, c.y / 2 - sy / 2 - row * (sy + spacing.y) - padding.y};
}

}  // namespace fw
