/*
 * Arranges child rects in a grid of equal cells, filling along a start axis from a start corner.
 * The two calculate methods report the size the grid needs, from the child count, the constraint
 * and, for flexible rows, the current width. The horizontal layout pass then only sizes the
 * children, and the vertical pass places them on both axes, so the passes must run in that order.
 * Property setters mark the layout dirty when a value really changes.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& GridLayoutGroup::StaticType() {
    static const TypeInfo info = TypeInfo::Make<GridLayoutGroup>("GridLayoutGroup", &LayoutGroup::StaticType())
                                     .Field("cellSize", &GridLayoutGroup::m_CellSize)
                                     .Field("spacing", &GridLayoutGroup::m_Spacing)
                                     .Field("startCorner", &GridLayoutGroup::m_StartCorner)
                                     .Field("startAxis", &GridLayoutGroup::m_StartAxis)
                                     .Field("constraint", &GridLayoutGroup::m_Constraint)
                                     .Field("constraintCount", &GridLayoutGroup::m_ConstraintCount);
    return info;
}

// Like the setters below, returns early on an equal value, so assigning the same value again does
// not trigger a new layout.
void GridLayoutGroup::SetCellSize(Vector2 v) {
    if (v == m_CellSize) return;
    m_CellSize = v;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
    if (v == m_Spacing) return;
    m_Spacing = v;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    if (c == m_StartCorner) return;
    m_StartCorner = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(StartAxis a) {
    if (a == m_StartAxis) return;
    m_StartAxis = a;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    if (c == m_Constraint) return;
    m_Constraint = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // Clamped before the comparison, so 0 or a negative count is treated as 1, and repeating it
    // causes no new layout.
    n = std::max(1, n);
    if (n == m_ConstraintCount) return;
    m_ConstraintCount = n;
    SetDirty();
}

namespace {
// Division rounded up, giving the lines needed for a items at b per line: 7 at 3 per line gives 9
// / 3 = 3, 6 gives 8 / 3 = 2, and 0 gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call comes before RectChildren is read. The vertical calculation makes no such call
    // and uses the list as it stands.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns, preferredColumns;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, m_ConstraintCount);
    } else {
        // With no constraint the grid can shrink to one column but prefers a roughly square shape:
        // 10 children prefer ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(m_Padding.Horizontal());
    // Each column counts one cell and one gap, and the gap after the last column is taken off
    // again. With padding 20, cells of 100, spacing 10 and 3 columns: 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        // A fixed row count reserves all its rows, even when there are too few children to fill
        // them.
        minRows = m_ConstraintCount;
    } else {
        // Reads the rect's actual width, so the width must already be settled when the vertical
        // calculation runs; otherwise the row count belongs to an old width.
        const float width = GetRectTransform().GetRect().width;
        // One spacing is added because n columns have only n - 1 gaps, and 0.001 keeps an exact
        // fit from rounding down. Width 310, padding 20, cells of 90 and spacing 10 give 300.001 /
        // 100, so 3 columns.
        const int columns = std::max(1, static_cast<int>(std::floor((width - m_Padding.Horizontal() + m_Spacing.x + 0.001f) /
                                                                    (m_CellSize.x + m_Spacing.x))));
        minRows = CeilDiv(count, columns);
    }
    const float space = static_cast<float>(m_Padding.Vertical()) + (m_CellSize.y + m_Spacing.y) * minRows - m_Spacing.y;
    // Minimum and preferred height are equal, because the number of rows is already decided here.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions follow in the vertical pass.
        for (RectTransform* c : children) c->Set({0, 1}, {0, 1}, c->Pivot(), c->AnchoredPosition(), m_CellSize);
        return;
    }
    // Both axes are placed in this pass, since the flexible column and row counts depend on the
    // final width and height.
    const Rect r = GetRectTransform().GetRect();
    int cellsX = 1, cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        // With no more children than columns, one row is enough and cellsY keeps its 1.
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellsY = m_ConstraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = m_CellSize.x + m_Spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((r.width - m_Padding.Horizontal() + m_Spacing.x + 0.001f) /
                                                               (m_CellSize.x + m_Spacing.x))));
        cellsY = m_CellSize.y + m_Spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((r.height - m_Padding.Vertical() + m_Spacing.y + 0.001f) /
                                                               (m_CellSize.y + m_Spacing.y))));
    }
    // The corner's numeric value carries two flags: 1 mirrors the columns, 2 mirrors the rows, 3
    // mirrors both and 0 neither. Reordering the enum would change the layout.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    // perMainAxis is how many children fit before the next line starts; actualX and actualY are
    // the columns and rows really occupied. Two children with three fixed columns occupy 2 by 1,
    // so the block is aligned by its real width. The max with 1 keeps the upper clamp bound from
    // falling below the lower one when there are no children.
    int perMainAxis, actualX, actualY;
    if (m_StartAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perMainAxis)));
    }
    // Size of the occupied block without padding, with one gap fewer than cells: 3 columns of 100
    // with spacing 10 need 320.
    const Vector2 required{actualX * m_CellSize.x + (actualX - 1) * m_Spacing.x,
                           actualY * m_CellSize.y + (actualY - 1) * m_Spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (m_StartAxis == StartAxis::Horizontal) {
            // Filling horizontally with 3 per line, child 4 lands at column 4 % 3 = 1 and row 4 /
            // 3 = 1. The vertical case below swaps the two roles.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the occupied columns, not the allowed ones, so no empty column appears at
        // the start corner: with 3 occupied, columns 0, 1, 2 become 2, 1, 0.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& c = *children[static_cast<std::size_t>(i)];
        // Cells step by size plus spacing from the block's start: with cells of 100 and spacing
        // 10, column 2 begins at start.x + 220.
        SetChildAlongAxis(c, 0, start.x + (m_CellSize.x + m_Spacing.x) * x, m_CellSize.x);
        SetChildAlongAxis(c, 1, start.y + (m_CellSize.y + m_Spacing.y) * y, m_CellSize.y);
    }
}

}  // namespace engine
