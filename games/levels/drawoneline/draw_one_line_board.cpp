/*
 * Turns pointer positions into a stroke over a figure and keeps the line pieces on screen in step
 * with it. CreateGame puts a figure into _tracker, and the drawing code reads it back from there:
 * DrawLineBg for the edges, GetCurLinePos and DrawPosLine for the stroke. Presses and moves go
 * through DrawLineStart and DrawLineEnd, and a step that changes the stroke repaints it as a
 * whole. EndDrawLine closes input and starts a cancellable routine that has the panel settle the
 * result. Init must come first, since without its pool no piece can be taken.
 */
#include "games/levels/drawoneline/draw_one_line_board.h"

#include <utility>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_tools.h"
#include "games/levels/drawoneline/draw_one_line_panel.h"

namespace games::drawoneline {
namespace {

// Fully transparent colours (the sum of the squares of the four components under 1e-10) mark
// pieces that show nothing; they keep that colour when the stroke is dyed.
bool Visible(engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f; }

// Its squares sum to 0, under the limit of Visible, so the dyeing methods pass over a piece with
// this colour until it is given a visible one again.
constexpr engine::Color kClear{0, 0, 0, 0};

// A copy starts with the template's own transform. At position 0, scale 1 and no rotation, a
// piece's points are plain lineGo coordinates, the space that pointer positions are converted to.
void ResetTrs(engine::Transform& t) {
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalRotation(engine::Quaternion::Identity());
}

// Invisible, one point at the origin.
void ResetPiece(engine::UILineRenderer& piece) {
    piece.SetColor(kClear);
    piece.SetPoints({engine::Vector2{0, 0}});
}

// The points with the last one twice more, as every piece is given them.
std::vector<engine::Vector2> WithEnd(std::vector<engine::Vector2> points) {
    // An empty list stays empty, as back() needs an element. Points a, b, c come out as a, b, c,
    // c, c.
    if (!points.empty()) {
        const engine::Vector2 last = points.back();
        points.push_back(last);
        points.push_back(last);
    }
    return points;
}

// Null while there is no UI manager or root. Both conversions between screen and figure use this
// camera, so that one stays the inverse of the other.
const engine::Camera* UiCamera() {
    if (fw::UIMgr* ui = fw::UIMgr::S()) {
        if (fw::UIRoot* root = ui->uiRoot()) return root->uiCamera();
    }
    return nullptr;
}

}  // namespace

const engine::TypeInfo& DrawOneLineBoard::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<DrawOneLineBoard>("DrawOneLineBoard", &engine::Behaviour::StaticType())
            .Field("content", &DrawOneLineBoard::content)
            .Field("lineGo", &DrawOneLineBoard::lineGo)
            .Field("lineTemplate", &DrawOneLineBoard::lineTemplate)
            .Field("_isTEST", &DrawOneLineBoard::_isTEST);
    return info;
}

DrawOneLinePanel* DrawOneLineBoard::Panel() const { return _panel.Get(); }

void DrawOneLineBoard::Init(DrawOneLinePanel& panel) {
    _panel = engine::Ref<DrawOneLinePanel>(&panel);
    CreateLinePool();
}

// ---- Pool ----

void DrawOneLineBoard::CreateLinePool() {
    // A second Init keeps the existing pool and the pieces in it.
    if (_linePool) return;
    _linePool = std::make_unique<fw::CustomPool<Piece>>([this] { return CreatePoolWordItem(); },
                                                        [](Piece& p) {
                                                            if (engine::UILineRenderer* piece = p.Get()) ResetPiece(*piece);
                                                        },
                                                        kPoolInitCount, kPoolMaxCount);
}

DrawOneLineBoard::Piece DrawOneLineBoard::CreatePoolWordItem() {
    engine::UILineRenderer* original = lineTemplate.Get();
    engine::RectTransform* parent = lineGo.Get();
    // Without a template or a parent the result is an empty Ref, which TakePiece reports as an
    // error.
    if (!original || !parent) return {};
    engine::SceneObject& copy = engine::Instantiate(original->Owner(), &parent->Owner(), false);
    fw::UITools::SetSceneObjectLayer(copy, parent->Owner().Layer());
    copy.SetActive(true);
    ResetTrs(copy.GetTransform());
    engine::UILineRenderer* piece = copy.GetComponent<engine::UILineRenderer>();
    if (!piece) return {};
    ResetPiece(*piece);
    return Piece(piece);
}

engine::UILineRenderer* DrawOneLineBoard::TakePiece() {
    if (!_linePool) return nullptr;
    // Tries at most as many times as there are cached pieces, dropping the dead ones: with three
    // cached and the first two destroyed, the third is returned. The Allocate after the loop
    // serves the case where no cached piece was alive.
    for (int cached = _linePool->CurCount(); cached > 0; --cached) {
        if (engine::UILineRenderer* piece = _linePool->Allocate().Get()) return piece;
    }
    engine::UILineRenderer* piece = _linePool->Allocate().Get();
    if (!piece) engine::log::Error("DrawOneLineBoard: no line template: the figure is not drawn");
    return piece;
}

void DrawOneLineBoard::InitLine(engine::UILineRenderer& piece) { piece.GetTransform().SetAsLastSibling(); }

// ---- Levels ----

bool DrawOneLineBoard::CreateGame(std::string_view data, int row) {
    _isCanClick = false;
    // A routine still waiting from the previous level must not wake up later, clear the new stroke
    // or turn input back on. The fresh source is needed because a cancelled one would cancel the
    // next routine too.
    _cts.Cancel();
    _cts = {};
    _tracker.Clear();
    ResetLine();
    std::optional<Figure> figure = SvgUtility::BuildFigure(data, row);
    if (!figure) {
        // An empty figure has no groups, so DrawLineBg only returns the old level's pieces to the
        // pool and draws nothing. Input stays off.
        InitNodeGroup(Figure{});
        DrawLineBg();
        return false;
    }
    // The figure has to be in the tracker before DrawLineBg runs, which takes its groups from
    // there.
    InitNodeGroup(std::move(*figure));
    ResetKeyImage();
    ResetPatinLine();
    DrawLineBg();
    _isCanClick = true;
    return true;
}

void DrawOneLineBoard::InitNodeGroup(Figure figure) {
    _tracker = StrokeTracker(std::move(figure));
    TESTDrawKey();
}

void DrawOneLineBoard::DrawLineBg() {
    for (Piece& piece : _bgLines) {
        if (piece && _linePool) _linePool->Recycle(piece);
    }
    _bgLines.clear();
    for (const NodeGroup& group : _tracker.figure().groups) {
        engine::UILineRenderer* piece = TakePiece();
        if (!piece) return;
        InitLine(*piece);
        piece->SetColor(kFigure);
        piece->SetPoints(WithEnd(group.nodes));
        _bgLines.emplace_back(piece);
    }
}

void DrawOneLineBoard::TESTDrawKey() {
    // Markers are destroyed, not recycled: they hang under content and have another thickness, and
    // ResetPiece restores only colour and points. This runs before the _isTEST check, so markers
    // also go once the flag is turned off.
    for (Piece& piece : _keyLines) {
        if (engine::UILineRenderer* p = piece.Get()) engine::Destroy(&p->Owner());
    }
    _keyLines.clear();
    if (!_isTEST) return;
    engine::SceneObject* parent = content ? &content->Owner() : nullptr;
    for (std::int32_t key : _tracker.figure().keyPos) {
        const PosNode* node = _tracker.Node(key);
        engine::UILineRenderer* piece = node && parent ? TakePiece() : nullptr;
        if (!piece) continue;
        InitLine(*piece);
        piece->SetColor(kMarker);
        piece->SetLineThickness(kMarkerThickness);
        piece->SetPoints({node->pos, node->pos + engine::Vector2{1, 0}});
        piece->Owner().SetParent(parent, false);
        _keyLines.emplace_back(piece);
    }
}

// ---- Painting ----

void DrawOneLineBoard::ResetLine() {
    for (Piece& piece : _paintedLines) {
        // Pieces are only hidden and keep their index in _paintedLines, where DrawPosLine finds
        // them for the next stroke.
        if (engine::UILineRenderer* p = piece.Get()) p->SetColor(kClear);
    }
}

void DrawOneLineBoard::ResetPatinLine() { ResetLine(); }

void DrawOneLineBoard::ResetKeyImage() {
    for (auto& image : _keyImages) {
        if (engine::Image* i = image.Get()) i->SetColor(kClear);
    }
}

void DrawOneLineBoard::DyesPaintedLine(engine::Color color) {
    for (Piece& piece : _paintedLines) {
        engine::UILineRenderer* p = piece.Get();
        // Pieces left over from a longer list of sections are hidden and must stay so; colouring
        // them would bring their old points back on screen.
        if (p && Visible(p->GetColor())) p->SetColor(color);
    }
}

void DrawOneLineBoard::DrawKeyImageColor(engine::Color color) {
    for (auto& image : _keyImages) {
        engine::Image* i = image.Get();
        if (i && Visible(i->GetColor())) i->SetColor(color);
    }
}

std::vector<std::vector<engine::Vector2>> DrawOneLineBoard::GetCurLinePos() const {
    const std::vector<std::int32_t>& stroke = _tracker.stroke();
    // Positions in the stroke, not keys, of the junctions passed so far. They cut the stroke into
    // sections, and neighbouring sections share the junction between them.
    std::vector<std::size_t> junctions;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        if (_tracker.IsJunction(stroke[i])) junctions.push_back(i);
    }
    auto section = [&](std::size_t from, std::size_t to) {
        std::vector<engine::Vector2> points;
        for (std::size_t i = from; i <= to && i < stroke.size(); ++i) {
            if (const PosNode* node = _tracker.Node(stroke[i])) points.push_back(node->pos);
        }
        return points;
    };
    std::vector<std::vector<engine::Vector2>> sections;
    auto keep = [&](std::vector<engine::Vector2> points) {
        // A section needs at least three points to be drawn, so the first step away from a
        // junction shows nothing yet.
        if (points.size() > 2) sections.push_back(WithEnd(std::move(points)));
    };
    // With junctions at positions 0 and 3 of a 6-key stroke, this keeps 0 to 3 as a completed
    // edge, and the block below keeps 3 to 5 as the run in progress.
    for (std::size_t j = 1; j < junctions.size(); ++j) keep(section(junctions[j - 1], junctions[j]));
    if (!stroke.empty() && !_tracker.IsJunction(stroke.back())) {
        keep(section(junctions.empty() ? 0 : junctions.back(), stroke.size() - 1));
    }
    return sections;
}

void DrawOneLineBoard::DrawPosLine() {
    std::vector<std::vector<engine::Vector2>> sections = GetCurLinePos();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Section i reuses piece i. A missing or destroyed piece is replaced at the same index, so
        // the order of pieces follows the order of sections.
        engine::UILineRenderer* piece = i < _paintedLines.size() ? _paintedLines[i].Get() : nullptr;
        if (!piece) {
            piece = TakePiece();
            if (!piece) return;
            InitLine(*piece);
            if (i < _paintedLines.size()) _paintedLines[i] = Piece(piece);
            else _paintedLines.emplace_back(piece);
        }
        piece->SetColor(kYellow);
        piece->SetPoints(std::move(sections[i]));
        // Reused pieces may be older than the current level's figure pieces, which were put last
        // when drawn. Moving them to the end again keeps the stroke on top.
        piece->GetTransform().SetAsLastSibling();
    }
    // The section count can fall, for example when a new stroke starts, and the surplus pieces
    // would still show the old one.
    for (std::size_t i = sections.size(); i < _paintedLines.size(); ++i) {
        if (engine::UILineRenderer* p = _paintedLines[i].Get()) p->SetColor(kClear);
    }
}

// ---- Stroke ----

engine::Vector2 DrawOneLineBoard::GetLocalPosOfLineGo(engine::Vector2 screenPos) const {
    engine::Vector2 local{};
    if (const engine::RectTransform* rect = lineGo.Get()) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPos, UiCamera(), local);
    }
    return local;
}

engine::Vector2 DrawOneLineBoard::GetScreenPosOfLocal(engine::Vector2 localPos) const {
    const engine::RectTransform* rect = lineGo.Get();
    if (!rect) return {};
    return engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), rect->TransformPoint({localPos.x, localPos.y, 0}));
}

void DrawOneLineBoard::DrawLineStart(engine::Vector2 localPos) {
    if (_tracker.DrawLineStart(localPos)) DrawPosLine();
}

void DrawOneLineBoard::DrawLineEnd(engine::Vector2 localPos) {
    const StrokeTracker::Step step = _tracker.DrawLineEnd(localPos);
    if (step == StrokeTracker::Step::Unchanged) return;
    // Repaint before ending, since the result colour reaches only pieces that are already visible
    // and would miss the last edge.
    DrawPosLine();
    if (step == StrokeTracker::Step::Stuck) EndDrawLine();
}

void DrawOneLineBoard::OnPointerDown(engine::PointerEventData& e) {
    if (_isCanClick) DrawLineStart(GetLocalPosOfLineGo(e.position));
}

void DrawOneLineBoard::OnPointerMove(engine::PointerEventData& e) {
    // The stroke is empty until a press has started one, so moves without a press, or after a
    // press that started nothing, are ignored.
    if (_isCanClick && !_tracker.stroke().empty()) DrawLineEnd(GetLocalPosOfLineGo(e.position));
}

void DrawOneLineBoard::OnPointerUp(engine::PointerEventData& /*e*/) {
    if (_isCanClick && !_tracker.stroke().empty()) EndDrawLine();
}

// A release and a leave can both arrive for one stroke. The second finds input off or, once a
// short stroke has been dropped, an empty stroke, and does nothing.
void DrawOneLineBoard::OnPointerExit(engine::PointerEventData& /*e*/) {
    if (_isCanClick && !_tracker.stroke().empty()) EndDrawLine();
}

void DrawOneLineBoard::ClearStroke() {
    ResetKeyImage();
    ResetPatinLine();
    _tracker.Clear();
}

void DrawOneLineBoard::EndDrawLine() {
    _cts.Cancel();
    _cts = {};
    // Off before the first wait, so a release after the stuck test or a leave after a release
    // starts no second routine.
    _isCanClick = false;
    EndDrawLineRoutine(_cts.Token()).Forget();
}

engine::Task<> DrawOneLineBoard::EndDrawLineRoutine(engine::CancellationToken token) {
    // With a limit of 8, a stroke of 7 keys is cleared without a word to the panel, and input is
    // back at once.
    if (_tracker.stroke().size() < kMinJudgedKeys) {
        ClearStroke();
        _isCanClick = true;
        co_return;
    }
    // Taken once, before any wait: the panel's verdict, the colour and the branch below all have
    // to agree.
    const bool win = _tracker.IsWin();
    if (DrawOneLinePanel* panel = Panel()) panel->SettleLevel(win);
    const engine::Color color = win ? kGreen : kRed;
    DyesPaintedLine(color);
    DrawKeyImageColor(color);
    co_await engine::Delay(kResultSeconds, token);
    if (!win) {
        ClearStroke();
        _isCanClick = true;
        co_return;
    }
    // Input stays off after a win, 1.1 s in all up to this wait's end, and comes back only when
    // CreateGame builds a level.
    co_await engine::Delay(kNextLevelSeconds, token);
    if (DrawOneLinePanel* panel = Panel()) panel->PlayNextGame();
    _tracker.Clear();
}

}  // namespace games::drawoneline
