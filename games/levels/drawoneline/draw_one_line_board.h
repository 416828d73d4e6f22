#pragma once
// DrawOneLineBoard: the draw-in-one-line board, a component on the panel's content area. For each
// level it parses the figure's path string, draws every edge as a line piece in the figure's
// colour and opens for input; a press starts the stroke at a junction, moves follow the edges
// (StrokeTracker) and repaint the stroke in yellow, one piece per completed edge and one for the
// run in progress. A release, the pointer leaving the board, or a stroke stuck at a used-up
// junction ends the stroke: under 8 keys it is dropped silently; otherwise the panel judges it
// (SettleLevel), it turns green or red for 0.8 s, and a lost stroke is cleared with input back
// while a won one hands over to the panel's next level 0.3 s later.
//
// Line pieces are copies of `lineTemplate` under `lineGo`, whose local space is the figure's (the
// path's top-left corner at its origin, y up), from a pool made once. The figure's pieces go back
// to the pool at each level; the stroke's stay with the board and are reused. The board's own
// input flag gates every pointer step. The end-of-stroke routine is a task of this component, so
// it ends silently with the board. Seconds of scaled time; main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line_renderer.h"
#include "framework/runtime/custom_pool.h"
#include "games/levels/drawoneline/stroke_tracker.h"

namespace games::drawoneline {

class DrawOneLinePanel;

class DrawOneLineBoard : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerMoveHandler,
                         public engine::IPointerExitHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr std::size_t kMinJudgedKeys = 8;  // shorter strokes are dropped unjudged
    static constexpr float kResultSeconds = 0.8f;      // the green or red stroke shows this long
    static constexpr float kNextLevelSeconds = 0.3f;   // then, after a win, the next level
    static constexpr int kPoolInitCount = 10;
    static constexpr int kPoolMaxCount = 100;
    static constexpr float kMarkerThickness = 10;

    static constexpr engine::Color kGreen{0, 0.8f, 0.03137255f, 1};
    static constexpr engine::Color kRed{0.95686275f, 0.3019608f, 0.34117648f, 1};
    static constexpr engine::Color kYellow{1, 0.73333335f, 0.14901961f, 1};
    static constexpr engine::Color kFigure{0.4f, 0.6156863f, 0.6509804f, 1};
    static constexpr engine::Color kMarker{0, 1, 1, 1};

    DrawOneLineBoard() : engine::Behaviour(engine::kHookNone) {}

    // Layout fields (part of the panel's template, not owned).
    engine::Ref<engine::RectTransform> content;           // parent of the junction markers
    engine::Ref<engine::RectTransform> lineGo;            // parent of every line piece
    engine::Ref<engine::UILineRenderer> lineTemplate;     // a dormant line piece
    bool _isTEST = false;                                 // cyan markers on the junctions
    std::vector<engine::Ref<engine::Image>> _keyImages;   // junction marks coloured with the stroke

    // Keeps the panel and makes the pool.
    void Init(DrawOneLinePanel& panel);
    // Builds and shows the level of `data` and turns input on; false (input off, nothing drawn,
    // one logged error naming `row`) when the path string makes no figure.
    bool CreateGame(std::string_view data, int row = -1);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerMove(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    // Starts the end-of-stroke routine and returns at once.
    void EndDrawLine();

    // A stroke step in the figure's space (the pointer handlers convert screen points first).
    void DrawLineStart(engine::Vector2 localPos);
    void DrawLineEnd(engine::Vector2 localPos);
    engine::Vector2 GetLocalPosOfLineGo(engine::Vector2 screenPos) const;
    // The screen point of a point of the figure's space (the inverse of GetLocalPosOfLineGo).
    engine::Vector2 GetScreenPosOfLocal(engine::Vector2 localPos) const;

    bool IsCanClick() const { return _isCanClick; }
    const StrokeTracker& Tracker() const { return _tracker; }
    // The stroke's sections as drawn: each one's points, its last point repeated twice more.
    std::vector<std::vector<engine::Vector2>> GetCurLinePos() const;
    const std::vector<engine::Ref<engine::UILineRenderer>>& BgLines() const { return _bgLines; }
    const std::vector<engine::Ref<engine::UILineRenderer>>& PaintedLines() const { return _paintedLines; }
    const std::vector<engine::Ref<engine::UILineRenderer>>& KeyLines() const { return _keyLines; }
    int PooledPieces() const { return _linePool ? _linePool->CurCount() : 0; }

private:
    using Piece = engine::Ref<engine::UILineRenderer>;

    engine::Task<> EndDrawLineRoutine(engine::CancellationToken token);
    void InitNodeGroup(Figure figure);
    void DrawPosLine();
    void DrawLineBg();
    void ResetLine();
    void ResetPatinLine();
    void ResetKeyImage();
    void DyesPaintedLine(engine::Color color);
    void DrawKeyImageColor(engine::Color color);
    void TESTDrawKey();
    void CreateLinePool();
    void InitLine(engine::UILineRenderer& piece);
    Piece CreatePoolWordItem();
    // A live piece from the pool (pieces destroyed meanwhile are skipped), or null.
    engine::UILineRenderer* TakePiece();
    void ClearStroke();

    DrawOneLinePanel* Panel() const;

    engine::Ref<DrawOneLinePanel> _panel;
    StrokeTracker _tracker;
    std::unique_ptr<fw::CustomPool<Piece>> _linePool;
    std::vector<Piece> _bgLines;
    std::vector<Piece> _paintedLines;
    std::vector<Piece> _keyLines;
    bool _isCanClick = false;
    engine::CancellationTokenSource _cts;
};

}  // namespace games::drawoneline
