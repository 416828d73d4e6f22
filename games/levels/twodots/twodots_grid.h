#pragma once
// TwodotsGrid: the two-dots board on the panel's grid object. For each level it draws the outline
// on the panel's Board renderer, waits 0.2 s, then takes the dots from the pool "TwoDotNodePool"
// (colours drawn from the palette per colour id) and opens for input: the panel turns Gaming.
// The grid area's press, drags and release go to a TwodotsBoard (the rules of lines); the line
// being drawn is a pooled renderer from "TwoDotLineRendererPool" under the panel's LineParent,
// kept per colour once finished (`_colorLineRenderers`, newest last) and back in its pool when it
// fails or is taken back. Failures show the panel's failure mark; a finished line refreshes the
// panel's Undo and runs the win test, which ends the level: Finished, 0.5 s, the success mark,
// the level stored, 0.5 s, GameOver(true).
//
// The build and the win's waits are tasks of the grid that hold a cancellation source of the
// panel, so leaving the page (or the next build) ends them before anything else is touched.
// Points are in the grid's local canvas units (the template gives NodeParent, LineParent and
// Board the grid's own space). Main thread only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line_renderer.h"
#include "framework/util/insertion_ordered_map.h"
#include "games/common/random_draw.h"
#include "games/levels/twodots/twodots_board.h"
#include "games/levels/twodots/twodots_level.h"
#include "games/levels/twodots/twodots_node.h"
#include "hub/base/ui_component_base.h"

namespace games::twodots {

class TwoDotsPanel;

// One finished line's renderer (an object of the line pool, not owned).
struct TwodotsLineRenderer {
    explicit TwodotsLineRenderer(engine::UILineRenderer& renderer) : lineRenderer(renderer) {}
    engine::Ref<engine::UILineRenderer> lineRenderer;
    // One point at (0, 0), opaque white.
    void Reset();
};

class TwodotsGrid : public hub::UIComponentBase,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kNodePool = "TwoDotNodePool";
    static constexpr const char* kLinePool = "TwoDotLineRendererPool";
    static constexpr float kBuildSeconds = 0.2f;
    static constexpr float kWinSeconds = 0.5f;
    static constexpr float kVibrateSeconds = 0.05f;

    TwodotsGrid() = default;

    // From the template: the marker that follows the finger, and a dot's hit radius.
    engine::Ref<engine::Image> touchImg;
    float circleRadius = TwodotsBoard::kDefaultRadius;

    // Starts the level (the build runs on; the state turns Gaming once the dots are there).
    void Init(TwoDotsPanel& panel, const TwodotsLevelData& data, int level);
    // Every dot and line back to its pool; the board empty. A build or win test still running ends.
    void Recycle();

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    // A screen point in the grid's local units; the touch marker moves there.
    engine::Vector2 GetLocalPosition(engine::Vector2 screenPosition);

    bool CanRevocation() const { return _board.CanUndo(); }
    // Takes back the newest finished line.
    void Revocation();

    const TwodotsBoard& Board() const { return _board; }
    const std::vector<engine::Ref<TwodotsNode>>& Nodes() const { return _twoDotNodes; }
    const fw::InsertionOrderedMap<int, TwodotsLineRenderer>& LineRenderers() const { return _colorLineRenderers; }
    engine::UILineRenderer* CurrentLine() const { return _curlineRender.Get(); }

    // The palette's draws (the framework's RandomHelper by default); tests give their own.
    void UseRandom(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

private:
    engine::Task<> CreatePoint(int level, engine::CancellationToken token);
    engine::Task<> CheckWin(engine::CancellationToken token);
    void Play(const TwodotsBoard::Outcome& outcome);
    void PulseColor(int colorId);
    // The line being drawn back to its pool.
    void ClearCurLine();
    bool Gaming() const;

    engine::Ref<TwoDotsPanel> _panel;
    engine::Ref<engine::RectTransform> _nodeParent;
    engine::Ref<engine::UILineRenderer> _boardLine;
    engine::Ref<engine::RectTransform> _lineParent;
    TwodotsLevelData _twoDotLevelData;
    TwodotsBoard _board;
    std::vector<engine::Ref<TwodotsNode>> _twoDotNodes;
    engine::Ref<engine::UILineRenderer> _curlineRender;
    fw::InsertionOrderedMap<int, TwodotsLineRenderer> _colorLineRenderers;
    std::shared_ptr<engine::CancellationTokenSource> _level;  // the panel's, for this level's tasks
    std::unique_ptr<RandomDraw> _random;
};

}  // namespace games::twodots
