#pragma once
// GridLayoutGroup: places the children in cells of cellSize, spacing apart, filling rows
// (startAxis Horizontal) or columns first from startCorner. The number of columns (or rows) is
// fixed by the constraint, or is as many as fit the padded rect (Flexible). Cells are sized to
// cellSize; the block of cells is aligned in the rect by childAlignment.

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    TOVEX_COMPONENT_TYPE()

public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 v);
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 v);
    Corner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner c);
    StartAxis GetStartAxis() const { return m_StartAxis; }
    void SetStartAxis(StartAxis a);
    Constraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(Constraint c);
    int ConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing{0, 0};
    Corner m_StartCorner = Corner::UpperLeft;
    StartAxis m_StartAxis = StartAxis::Horizontal;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine
