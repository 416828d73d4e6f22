/*
 * Builds a level's board over several frames and then turns touches into moves on it. A build lays
 * the background tiles one at a time, creates the cells and the ConnectBoard together, and only
 * then sets the panel to Gaming. Each pointer handler maps the touch to a cell index, passes it to
 * the ConnectBoard and calls Refresh, which repaints everything from the board's state. Results of
 * a release or a hint go on to the panel. Recycle must run between two builds, since it stops the
 * old one and empties the shared containers.
 */
#include "games/levels/colorconnect/color_connect_grid.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_tools.h"
#include "games/levels/colorconnect/color_connect_panel.h"
#include "hub/base/game_board_utilities.h"
#include "hub/nav/game_helper.h"
#include "hub/vibrate_helper.h"

namespace games::colorconnect {

const engine::TypeInfo& ColorConnectGrid::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ColorConnectGrid>("ColorConnectGrid", &hub::SquareGrid::StaticType());
    return info;
}

// A board without a panel counts as not playing, so the pointer handlers ignore input.
bool ColorConnectGrid::Gaming() const {
    const ColorConnectPanel* p = panel.Get();
    return p && p->gameState == hub::GameState::Gaming;
}

ColorConnectCell* ColorConnectGrid::CellAt(int row, int col) const {
    // Negative indexes are refused before the casts to size_t, which would turn them into huge
    // values. Before a build the list is empty and the answer is null for any cell.
    if (row < 0 || col < 0 || row >= static_cast<int>(_roboticFlowsNodes.size())) return nullptr;
    const auto& cells = _roboticFlowsNodes[static_cast<std::size_t>(row)];
    return col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)].Get() : nullptr;
}

ColorConnectCellBackground* ColorConnectGrid::BgAt(int row, int col) const {
    // Uses find so that asking for a tile not laid yet gives null and adds no entry.
    const auto it = nodeBgGrid.find({row, col});
    return it == nodeBgGrid.end() ? nullptr : it->second.Get();
}

// ---- Building ----

engine::Task<> ColorConnectGrid::GenerateGridAndBg(int level, int rows, int cols, engine::CancellationToken stop) {
    // Either source ends the build: _build through Recycle, `stop` through the panel. The linked
    // source is a local of the coroutine, so it lives across the wait below.
    const engine::CancellationTokenSource build = engine::CancellationTokenSource::CreateLinked({_build.Token(), stop});
    const engine::CancellationToken token = build.Token();
    co_await GenerateGridBg(kBgPool, rows, cols, token);
    GenerateCells(rows, cols);
    ColorConnectPanel* p = panel.Get();
    if (!p) co_return;
    // Comes after the cells and the board exist, because the pointer handlers work on both.
    p->UpdateGameState(hub::GameState::Gaming);
    p->LogLevelEvent("Connect_Gamepage_Level_Start", level);
}

engine::Task<> ColorConnectGrid::GenerateGridBg(const char* pool, int rows, int cols, engine::CancellationToken token) {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    engine::SceneObject* parent = Owner().Find(kBgParent);
    if (!parent) parent = &Owner();
    if (!pools || !pools->HasPool(pool) || rows <= 0 || cols <= 0) {
        engine::log::Error("ColorConnectGrid: no background tiles from the pool {}", pool);
        co_return;
    }
    // One tile is borrowed just to measure the template, and goes back before the loop allocates
    // its own.
    engine::SceneObject* sample = pools->Allocate(pool);
    if (!sample) co_return;
    const engine::Rect tileRect = static_cast<engine::RectTransform&>(sample->GetTransform()).GetRect();
    const float s = hub::GameBoardUtilities::GetActiveTileScaleByHeight(RectT().GetRect(), tileRect, cols, rows);
    const float tileH = tileRect.height * s, tileW = tileRect.width * s;
    pools->Recycle(pool, sample);

    // On a 5 by 5 board the step is 0.2 / 25 = 0.008 s. The loop waits once per tile and once more
    // at the start of each row, so 30 waits ask for 0.24 s. The check above keeps the divisor from
    // being zero.
    const float step = kBuildSeconds / static_cast<float>(rows * cols);
    for (int r = rows - 1; r >= 0; --r) {
        co_await engine::Delay(step, token);
        for (int c = 0; c < cols; ++c) {
            engine::SceneObject* tile = pools->Allocate(pool);
            ColorConnectCellBackground* bg = tile ? tile->GetComponent<ColorConnectCellBackground>() : nullptr;
            if (!bg) {
                engine::log::Error("ColorConnectGrid: a tile of {} has no background", pool);
                // This tile is not in nodeBgGrid, where Recycle looks for tiles to return, so it
                // has to go back here.
                if (tile) pools->Recycle(pool, tile);
                co_return;
            }
            // Entered before the next wait: if the build is cancelled there, Recycle still finds
            // the tile.
            nodeBgGrid[{r, c}] = engine::Ref<ColorConnectCellBackground>(bg);
            tile->SetParent(parent, false);
            fw::UITools::SetSceneObjectLayer(*tile, Owner().Layer());
            tile->SetName(std::to_string(r) + "-" + std::to_string(c) + "-bg");
            const engine::Vector2 p = SquareGrid::GetCellPosition_Center(r, c, rows, cols, tileH, tileW);
            tile->GetTransform().SetLocalPosition({p.x, p.y, 0});
            tile->GetTransform().SetLocalScale({s, s, 1});
            bg->ScaleShow();
            co_await engine::Delay(step, token);
        }
    }
}

void ColorConnectGrid::GenerateCells(int rows, int cols) {
    _roboticFlowsNodes.clear();
    for (auto& row : GenerateGrid<ColorConnectCell>(kCellPool, rows, cols)) _roboticFlowsNodes.emplace_back(row.begin(), row.end());
    _nodes.clear();
    const ColorConnectPanel* p = panel.Get();
    // Made before the loop, which asks it for the end dots. Only the row count is passed as the
    // size, and the panel's edges must already be those of the new level.
    _board = ConnectBoard(rows, p ? p->edges : std::vector<RoboticFlowEdge>{});
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = 0; c < cols; ++c) {
            ColorConnectCell* cell = CellAt(r, c);
            if (!cell) continue;
            cell->Init();
            const int k = _board.GetColorId({r, c});
            // -1 marks a cell that is no end dot; it stays as Init left it.
            if (k != -1 && p) cell->SetColorForPoint(k, p->NodeColor(k));
            cell->DapShow();
            _nodes.emplace_back(cell);
            cell->Owner().SetName(std::to_string(r) + std::to_string(c));
            cell->row = r;
            cell->col = c;
        }
    }
}

void ColorConnectGrid::Recycle() {
    // Cancels first so that a running build cannot add tiles while the map is being emptied. The
    // source is then replaced because a cancelled one stays cancelled and would stop the next
    // build at once.
    _build.Cancel();
    _build = engine::CancellationTokenSource();
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    for (auto& [cell, ref] : nodeBgGrid) {
        ColorConnectCellBackground* bg = ref.Get();
        if (!bg) continue;
        // Takes off a path's highlight before the tile waits in the pool for its next use.
        bg->Reset();
        if (pools) pools->Recycle(kBgPool, &bg->Owner());
    }
    nodeBgGrid.clear();
    hub::SquareGrid::Recycle();
    _nodes.clear();
    _roboticFlowsNodes.clear();
    _board = ConnectBoard();
}

// ---- Input ----

int ColorConnectGrid::GetNode(engine::Vector2 screenPosition) {
    const hub::GridCell cell = GetTouchNodeV2(GetLocalPosition(screenPosition));
    // In a GridCell x is the row and y the column. A point that falls on no existing cell gives
    // -1, which the handlers take as nothing touched.
    if (cell.x < 0 || cell.y < 0 || !CellAt(cell.x, cell.y)) return -1;
    return _board.IndexOf({cell.x, cell.y});
}

void ColorConnectGrid::OnPointerDown(engine::PointerEventData& event) {
    if (!Gaming()) return;
    const int cell = GetNode(event.position);
    if (cell < 0) return;
    _board.Press(cell);
    Refresh();
}

void ColorConnectGrid::OnDrag(engine::PointerEventData& event) {
    if (!Gaming()) return;
    const int cell = GetNode(event.position);
    // Dragging off the board leaves the path as it is, and it can go on when the finger returns.
    if (cell < 0) return;
    _board.Drag(cell);
    Refresh();
}

void ColorConnectGrid::OnPointerUp(engine::PointerEventData& /*event*/) {
    if (!Gaming()) return;
    // The position is not looked at, so lifting the finger outside the board also ends the stroke.
    const ConnectBoard::Result result = _board.Release();
    Refresh();
    HandleResult(result);
}

bool ColorConnectGrid::TipPath() {
    // Does not test the game state itself; OnHintClick does so before it calls.
    const ConnectBoard::Result result = _board.TipPath();
    Refresh();
    HandleResult(result);
    return true;
}

void ColorConnectGrid::ResetConnect() {
    _board.ResetConnect();
    Refresh();
}

void ColorConnectGrid::HandleResult(ConnectBoard::Result result) {
    ColorConnectPanel* p = panel.Get();
    if (!p) return;
    if (result == ConnectBoard::Result::Uncovered) {
        hub::GameHelper::ShowMessage(kCoverToast, kToastSeconds);
    } else if (result == ConnectBoard::Result::Won) {
        // The order matters: the finish event logs the panel's current level, and UpdateNextLevel
        // then raises it. Swapped, the event would name the level after the one just won.
        p->HandlerGameFinished();
        p->UpdateNextLevel();
        p->GameOver(true);
    }
}

void ColorConnectGrid::Refresh() {
    const ColorConnectPanel* p = panel.Get();
    if (!p) return;
    // Repaints every cell rather than only the changed ones, as one move can alter several paths.
    for (int i = 0; i < _board.CellCount(); ++i) {
        const CellPoint at = _board.PointOf(i);
        const ConnectBoard::Cell& state = _board.At(i);
        if (ColorConnectCell* cell = CellAt(at.x, at.y)) {
            cell->colorId = state.colorId;
            cell->Show(state.segments, _board.ShowsTip(i), p->NodeColor(state.colorId));
        }
        if (ColorConnectCellBackground* bg = BgAt(at.x, at.y)) {
            // A negative highlight means no path lies here, so the tile gets back the colour
            // recorded in Awake.
            bg->SetColor(state.highlight >= 0 ? p->HighLightColor(state.highlight) : bg->color);
        }
    }
    // Fetched after the repaint, so a blink starts on dots already in their new state. A negative
    // blinkColor means no blink.
    const ConnectBoard::Effects effects = _board.TakeEffects();
    for (float seconds : effects.vibrations) hub::VibrateHelper::Vibrate(0.5f, 0.5f, seconds);
    if (effects.blinkColor >= 0) {
        if (const std::vector<int>* heads = _board.HeadMap().Find(effects.blinkColor)) {
            for (int head : *heads) {
                const CellPoint at = _board.PointOf(head);
                if (ColorConnectCell* cell = CellAt(at.x, at.y)) cell->PointBlink();
            }
        }
    }
}

}  // namespace games::colorconnect
