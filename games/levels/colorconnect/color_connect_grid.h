#pragma once
// ColorConnectGrid: the colour-connect board. For each level it builds the background tiles (from
// the pool "ColorConnectItemBgPool", under its child "BgConnect", row by row from the top) and
// the cells (from "ColorConnectItemPool"), then opens for input: the panel turns Gaming. Presses,
// drags and releases go to the board's ConnectBoard, whose state the cells and tiles then show;
// a release that covers the board wins the level, one that leaves a cell empty shows the cover
// toast. The hint redraws one colour along its solution.
//
// The build is a task of the board that the next Recycle cancels and that ends with the board,
// so a closed panel is never touched. Seconds of scaled time; main thread only.

#include <map>
#include <utility>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "games/levels/colorconnect/color_connect_cell.h"
#include "games/levels/colorconnect/connect_board.h"
#include "hub/base/square_grid.h"

namespace games::colorconnect {

class ColorConnectPanel;

class ColorConnectGrid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kCellPool = "ColorConnectItemPool";
    static constexpr const char* kBgPool = "ColorConnectItemBgPool";
    static constexpr const char* kBgParent = "BgConnect";
    static constexpr float kBuildSeconds = 0.2f;  // the background's appearance, in all
    static constexpr const char* kCoverToast = "Remember, you need to cover the entire board";
    static constexpr float kToastSeconds = 2.5f;

    ColorConnectGrid() = default;

    // The owning panel: its pairs, colours, state and level flow.
    void SetPanel(ColorConnectPanel& owner) { panel = owner; }

    // Builds the board of the panel's pairs: background, cells, then Gaming and the level's
    // start event. The build ends early with the board, on Recycle, or when `stop` is cancelled
    // (the panel's own source, which leaving the page cancels before its pools go).
    engine::Task<> GenerateGridAndBg(int level, int rows, int cols, engine::CancellationToken stop = {});

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    // The cell index under a screen point, or -1.
    int GetNode(engine::Vector2 screenPosition);
    // The hint: one colour redrawn along its solution, then the win test. Always true.
    bool TipPath();
    // Every cell loses its first link: paths drawn from an end dot go.
    void ResetConnect();
    // The cells and tiles back to their pools; a build still running ends.
    void Recycle() override;

    const ConnectBoard& Board() const { return _board; }
    // The cell at (row, column), or null.
    ColorConnectCell* CellAt(int row, int col) const;
    ColorConnectCellBackground* BgAt(int row, int col) const;

    engine::Ref<ColorConnectPanel> panel;

private:
    engine::Task<> GenerateGridBg(const char* pool, int rows, int cols, engine::CancellationToken token);
    void GenerateCells(int rows, int cols);
    // The cells and tiles drawn from the board's state, then its effects played.
    void Refresh();
    void HandleResult(ConnectBoard::Result result);
    bool Gaming() const;

    ConnectBoard _board;
    std::vector<engine::Ref<ColorConnectCell>> _nodes;                       // in build order
    std::vector<std::vector<engine::Ref<ColorConnectCell>>> _roboticFlowsNodes;  // [row][column]
    std::map<std::pair<int, int>, engine::Ref<ColorConnectCellBackground>> nodeBgGrid;
    engine::CancellationTokenSource _build;
};

}  // namespace games::colorconnect
