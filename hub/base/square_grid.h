#pragma once
// SquareGrid: the grid of rectangular boards. Coordinates are local to the grid: origin at its
// centre, row 0 at the bottom, column 0 at the left, canvas units.

#include <vector>

#include "hub/base/grid_base.h"

namespace hub {

class SquareGrid : public GridBase {
    TOVEX_COMPONENT_TYPE()

public:
    SquareGrid() = default;

    // The first cell, in row-major order, whose rectangle holds the point (edges included), so a
    // point on a shared edge belongs to the lower row, then the left column; kNoCell when none.
    GridCell GetGridCellAt(engine::Vector2 localPosition) override;
    // A cell's top edge when the rows stand on the bottom edge of the grid's rectangle.
    engine::Vector2 GetCellPosition_Bottom(int row, int col) override;
    engine::Vector2 GetCellPosition_Center(int row, int col) override;
    engine::Vector2 GetCellPosition_Center(int row, int col, float tileH, float tileW) const;
    static engine::Vector2 GetCellPosition_Center(int row, int col, int rows, int cols, float tileH, float tileW);
    engine::Vector2 GetNodePosition(int row, int col) { return GetCellPosition_Center(row, col); }

    // The first node's local position plus its parent's, raised by half its rectangle height times
    // its x scale; zero for an empty list.
    template <class T>
    engine::Vector3 GetTopNodePos(const std::vector<T*>& lastRowsNodes) const;

protected:
    explicit SquareGrid(unsigned hooks) : GridBase(hooks) {}
};

template <class T>
engine::Vector3 SquareGrid::GetTopNodePos(const std::vector<T*>& lastRowsNodes) const {
    if (lastRowsNodes.empty() || !lastRowsNodes.front()) return {};
    const T& node = *lastRowsNodes.front();
    engine::Transform& t = node.GetTransform();
    engine::Vector3 p = t.LocalPosition();
    if (engine::Transform* parent = t.Parent()) p = p + parent->LocalPosition();
    p.y += node.RectT().GetRect().height * 0.5f * t.LocalScale().x;
    return p;
}

}  // namespace hub
