/*
 * Feeds pointer events to the board's rules and shows each resulting step with pooled dots and
 * lines. Init clears the previous level and starts CreatePoint, which fills the dots after a wait
 * and then lets input in through the panel's state. A press takes a line renderer from the pool;
 * drags and releases go through Play, which redraws, drops or keeps that renderer and, after a
 * finished line, runs CheckWin. The board and the renderers are separate records of the same
 * lines, so undo, failure and clearing must change both.
 */
#include "games/levels/twodots/twodots_grid.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_tools.h"
#include "framework/util/color_helper.h"
#include "games/common/random_helper_draw.h"
#include "games/levels/twodots/two_dots_panel.h"
#include "hub/vibrate_helper.h"

namespace games::twodots {

using engine::Vector2;
using Step = TwodotsBoard::Step;

void TwodotsLineRenderer::Reset() {
    if (engine::UILineRenderer* line = lineRenderer.Get()) {
        line->SetPoints({{0, 0}});
        line->SetColor(engine::Color::White());
    }
}

const engine::TypeInfo& TwodotsGrid::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<TwodotsGrid>("TwodotsGrid", &hub::UIComponentBase::StaticType())
                                             .Field("touchImg", &TwodotsGrid::touchImg)
                                             .Field("circleRadius", &TwodotsGrid::circleRadius);
    return info;
}

// Without a panel this is false, so input before the first Init is ignored.
bool TwodotsGrid::Gaming() const {
    const TwoDotsPanel* p = _panel.Get();
    return p && p->gameState == hub::GameState::Gaming;
}

// ---- Building ----

void TwodotsGrid::Init(TwoDotsPanel& panel, const TwodotsLevelData& data, int level) {
    _panel = panel;
    _nodeParent = panel.NodeParent;
    _boardLine = panel.Board;
    _lineParent = panel.LineParent;
    // Kept as a member because CreatePoint reads it again after its wait, when the caller's
    // reference may no longer be valid.
    _twoDotLevelData = data;
    // This has to come before the new source is stored: Recycle cancels whatever _level holds,
    // which here is still the previous level's source.
    Recycle();
    // Input waits for the dots (a skip builds the next level while the state is still Gaming).
    panel.UpdateGameState(hub::GameState::None);
    _level = panel.GetCancellationTokenSource();
    CreatePoint(level, _level->Token()).Forget();
}

engine::Task<> TwodotsGrid::CreatePoint(int level, engine::CancellationToken token) {
    _board = TwodotsBoard(_twoDotLevelData, circleRadius);
    std::vector<Vector2> outline = _board.Outline();
    // The renderer draws an open run of points, so the first corner is repeated to close the
    // shape: 4 corners become 5 points. This is a local copy; the board's outline stays without
    // the repeat.
    if (!outline.empty()) outline.push_back(outline.front());
    if (engine::UILineRenderer* board = _boardLine.Get()) board->SetPoints(std::move(outline));
    co_await engine::Delay(kBuildSeconds, token);

    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    if (!_random) _random = std::make_unique<RandomHelperDraw>();
    // One palette index per dot, parallel to towDotNodeDatas, so dots sharing a colour id get the
    // same index.
    const std::vector<int> colors = DrawDotColors(_twoDotLevelData, *_random);
    engine::SceneObject* parent = _nodeParent ? &_nodeParent->Owner() : &Owner();
    for (std::size_t i = 0; i < _twoDotLevelData.towDotNodeDatas.size() && pools; ++i) {
        const TwodotsNodeData& data = _twoDotLevelData.towDotNodeDatas[i];
        engine::SceneObject* object = pools->Allocate(kNodePool);
        TwodotsNode* node = object ? object->GetComponent<TwodotsNode>() : nullptr;
        if (!node) {
            engine::log::Error("TwodotsGrid: no dot from the pool {}", kNodePool);
            if (object) pools->Recycle(kNodePool, object);
            break;
        }
        object->SetParent(parent, false);
        object->SetActive(true);
        fw::UITools::SetSceneObjectLayer(*object, Owner().Layer());
        const int color = colors[i];
        // An index of -1 means no colour was left for this id; it must not reach kDotPalette, and
        // the dot is made fully transparent instead.
        node->SetColor(data.colorId, color >= 0 ? fw::ColorHelper::GetColor(kDotPalette[color]) : engine::Color{0, 0, 0, 0});
        object->GetTransform().SetLocalPosition({data.pos.x, data.pos.y, 0});
        object->GetTransform().SetLocalScale({1, 1, 1});
        node->ScaleShow();
        // Nodes are appended in level order, so a dot index from the board, such as StartDot(),
        // also finds its node here.
        _twoDotNodes.emplace_back(node);
    }
    TwoDotsPanel* p = _panel.Get();
    if (!p) co_return;
    p->UpdateGameState(hub::GameState::Gaming);
    p->LogLevelEvent("Dots_Gamepage_Level_Start", level);
}

void TwodotsGrid::Recycle() {
    // The level's tasks are cancelled before the dots and lines go back, so a build or win
    // sequence still waiting cannot go on with recycled objects.
    if (_level) {
        if (TwoDotsPanel* p = _panel.Get()) p->CancelTask(_level);
        _level.reset();
    }
    ClearCurLine();
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    for (engine::Ref<TwodotsNode>& ref : _twoDotNodes) {
        if (TwodotsNode* node = ref.Get()) {
            // The node is reset while it is still held, before the pool can hand it out again.
            node->Reset();
            if (pools) pools->Recycle(kNodePool, &node->Owner());
        }
    }
    _twoDotNodes.clear();
    for (auto& [colorId, line] : _colorLineRenderers) {
        line.Reset();
        if (engine::UILineRenderer* renderer = line.lineRenderer.Get(); renderer && pools) pools->Recycle(kLinePool, &renderer->Owner());
    }
    _colorLineRenderers.Clear();
    // A default board has no lines and no line in progress, so Undo is unavailable and drags are
    // ignored until the next build.
    _board = TwodotsBoard();
}

// ---- Input ----

Vector2 TwodotsGrid::GetLocalPosition(Vector2 screenPosition) {
    const engine::Camera* camera = nullptr;
    if (fw::UIMgr* ui = fw::UIMgr::S()) {
        if (fw::UIRoot* root = ui->uiRoot()) camera = root->uiCamera();
    }
    Vector2 local{};
    // The marker below moves with each conversion, so calling this method has a visible effect
    // besides its result.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(RectT(), screenPosition, camera, local);
    if (engine::Image* marker = touchImg.Get()) marker->GetTransform().SetLocalPosition({local.x, local.y, 0});
    return local;
}

void TwodotsGrid::OnPointerDown(engine::PointerEventData& event) {
    if (!Gaming()) return;
    const TwodotsBoard::Outcome outcome = _board.Press(GetLocalPosition(event.position));
    if (outcome.step != Step::Started) return;
    hub::VibrateHelper::Vibrate(0.5f, 0.5f, kVibrateSeconds);
    PulseColor(outcome.colorId);
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    engine::SceneObject* object = pools ? pools->Allocate(kLinePool) : nullptr;
    engine::UILineRenderer* line = object ? object->GetComponent<engine::UILineRenderer>() : nullptr;
    // The board has already started its line at this point. Play and Revocation both accept a line
    // without a renderer, so the gesture can continue undrawn.
    if (!line) {
        engine::log::Error("TwodotsGrid: no line from the pool {}", kLinePool);
        if (object) pools->Recycle(kLinePool, object);
        return;
    }
    object->SetParent(_lineParent ? &_lineParent->Owner() : &Owner(), false);
    fw::UITools::SetSceneObjectLayer(*object, Owner().Layer());
    object->GetTransform().SetLocalPosition({0, 0, 0});
    object->GetTransform().SetLocalScale({1, 1, 1});
    object->SetActive(true);
    // A start of -1 would become a huge unsigned value, so the single size comparison below
    // rejects it along with dots that have no node.
    const auto dot = static_cast<std::size_t>(_board.StartDot());
    const TwodotsNode* start = dot < _twoDotNodes.size() ? _twoDotNodes[dot].Get() : nullptr;
    line->SetColor(start ? start->GetColor() : engine::Color::White());
    line->SetPoints({});
    _curlineRender = *line;
}

void TwodotsGrid::OnDrag(engine::PointerEventData& event) {
    // Testing Drawing() first also keeps the touch marker still once a line has failed or
    // finished.
    if (!Gaming() || !_board.Drawing()) return;
    Play(_board.Drag(GetLocalPosition(event.position)));
}

void TwodotsGrid::OnPointerUp(engine::PointerEventData& event) {
    if (!Gaming()) return;
    Play(_board.Release(GetLocalPosition(event.position)));
}

void TwodotsGrid::Play(const TwodotsBoard::Outcome& outcome) {
    TwoDotsPanel* p = _panel.Get();
    switch (outcome.step) {
        case Step::Nothing:
        case Step::Started: return;
        case Step::Extended:
            // The whole line is sent again, since one step can add several points: the first move
            // adds three.
            if (engine::UILineRenderer* line = _curlineRender.Get()) line->SetPoints(_board.CurrentLine());
            return;
        case Step::Failed:
            ClearCurLine();
            if (p) p->ShowWrong(outcome.point);
            return;
        case Step::Finished: break;
    }
    hub::VibrateHelper::Vibrate(0.5f, 0.5f, kVibrateSeconds);
    PulseColor(outcome.colorId);
    if (engine::UILineRenderer* line = _curlineRender.Get()) {
        // The points come from the board's stored line, which includes the run from the rim to the
        // centre of the end dot.
        line->SetPoints(_board.Lines().At(outcome.colorId));
        _colorLineRenderers.Add(outcome.colorId, TwodotsLineRenderer(*line));
    }
    // The renderer now belongs to the finished line. Left here, it would be recycled by the next
    // ClearCurLine while its line is still shown.
    _curlineRender.Reset();
    if (p) p->RefreshRevocation();
    CheckWin(_level ? _level->Token() : engine::CancellationToken{}).Forget();
}

void TwodotsGrid::PulseColor(int colorId) {
    for (engine::Ref<TwodotsNode>& ref : _twoDotNodes) {
        if (TwodotsNode* node = ref.Get(); node && node->colorId == colorId) node->Dap();
    }
}

void TwodotsGrid::ClearCurLine() {
    engine::UILineRenderer* line = _curlineRender.Get();
    // The reference is dropped first, and a call with no current line returns just below, so
    // Recycle can call this unconditionally.
    _curlineRender.Reset();
    if (!line) return;
    TwodotsLineRenderer(*line).Reset();
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->Recycle(kLinePool, &line->Owner());
}

// ---- Undo and the win ----

void TwodotsGrid::Revocation() {
    // The board picks the line and the renderer follows by colour id: after finishing 2 and then
    // 0, this returns 0 and the renderer of 2 stays.
    const int colorId = _board.Undo();
    if (colorId < 0) return;
    if (TwodotsLineRenderer* line = _colorLineRenderers.Find(colorId)) {
        line->Reset();
        if (engine::UILineRenderer* renderer = line->lineRenderer.Get()) {
            if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->Recycle(kLinePool, &renderer->Owner());
        }
    }
    // The entry goes last because `line` points into this map.
    _colorLineRenderers.Remove(colorId);
}

engine::Task<> TwodotsGrid::CheckWin(engine::CancellationToken token) {
    if (!_board.IsWon()) co_return;
    TwoDotsPanel* p = _panel.Get();
    if (!p) co_return;
    // Leaving Gaming shuts out presses, drags and releases during both waits.
    p->UpdateGameState(hub::GameState::Finished);
    co_await engine::Delay(kWinSeconds, token);
    // The panel may be gone after a wait, so it is looked up again each time before use.
    if (!(p = _panel.Get())) co_return;
    p->ShowSuccess();
    p->HandlerGameFinished();
    // The level is updated before the second wait, so a cancel during that half second skips just
    // GameOver and the final pulse of the dots.
    p->UpdateLevel();
    co_await engine::Delay(kWinSeconds, token);
    if (!(p = _panel.Get())) co_return;
    p->GameOver(true);
    for (engine::Ref<TwodotsNode>& ref : _twoDotNodes) {
        if (TwodotsNode* node = ref.Get()) node->Dap();
    }
}

}  // namespace games::twodots
