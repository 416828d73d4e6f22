#pragma once
// ColorConnectCell: the picture of one colour-connect cell, a pooled tile: its end dot, the small
// dot of a path's tip and the four link segments toward the cell above, below, left and right
// (each reaching the neighbour's centre, so a link drawn from one side shows on its own). The
// links themselves are the board's ConnectBoard; the cell only shows what the board tells it.
// ColorConnectCellBackground is the tile under a cell, which lights up in a path's colour.
// Main thread only.

#include <array>

#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "hub/base/node_base.h"

namespace games::colorconnect {

class ColorConnectCell : public hub::SquareNode {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kBlinkScale = 1.3f;
    static constexpr float kBlinkSeconds = 0.1f;

    ColorConnectCell() = default;

    // Parts of the tile's template, not owned.
    engine::Ref<engine::Image> _point;
    engine::Ref<engine::Image> _displayPoint;
    engine::Ref<engine::Image> _topEdge;
    engine::Ref<engine::Image> _bottomEdge;
    engine::Ref<engine::Image> _leftEdge;
    engine::Ref<engine::Image> _rightEdge;

    int colorId = 0;

    // Everything hidden; not an end dot.
    void Init();
    // An end dot of the colour.
    void SetColorForPoint(int colorId, engine::Color color);
    bool IsHead() const { return _isHead; }
    // The segments shown (top, bottom, left, right) and the tip dot, in `color`.
    void Show(const std::array<bool, 4>& segments, bool tip, engine::Color color);
    // The end dot grows to 1.3 in 0.1 s and back in 0.1 s.
    void PointBlink();
    void Reset() override;

private:
    std::array<engine::Image*, 4> Segments() const {
        return {_topEdge.Get(), _bottomEdge.Get(), _leftEdge.Get(), _rightEdge.Get()};
    }

    bool _isHead = false;
};

class ColorConnectCellBackground : public hub::SquareNode {
    TOVEX_COMPONENT_TYPE()

public:
    ColorConnectCellBackground() = default;

    engine::Ref<engine::Image> _bg;  // part of the tile's template, not owned
    engine::Color color;             // the image's colour as the tile was made

    void SetColor(engine::Color c);
    // The tile's own colour back.
    void Reset() override;

protected:
    void Awake() override;

private:
    bool _recorded = false;
};

}  // namespace games::colorconnect
