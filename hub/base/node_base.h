#pragma once
// NodeBase: the UI component of one board tile, with appear and disappear effects on its own
// canvas group alpha and transform, and a virtual Reset run when the tile goes back to its pool.
// Durations are seconds of scaled time. Tweens are linked to the tile's object and die with it.
// SquareNode adds the tile's row and column. Main thread only.

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "hub/base/ui_component_base.h"

namespace engine {
class Canvas;
}

namespace hub {

class NodeBase : public UIComponentBase {
    TOVEX_COMPONENT_TYPE()

public:
    NodeBase() = default;

    // Alpha set to `start`, then tweened to `end`; a duration of 0 or less becomes a random one in
    // [0.2, 1) seconds. Returns the duration used.
    float Fade(float start, float end, float duration);
    void Show();        // Fade(0, 1, 0.5)
    void ScaleShow();   // from alpha 0 and 0.8 × the scale, to alpha 1 and the x scale, 0.5 s
    void DapShow();     // Show and Dap
    // A bounce from the current x scale s: 1.05 s, 0.95 s, then s, 0.25 s each, one after the other.
    void Dap();
    void RotateShow();  // ScaleShow and Rotate
    void Rotate();      // z rotation 30 degrees, back to 0 over 0.5 s
    // Waits `delay` seconds, then fades alpha to 0 over 0.1 s and waits for the fade to end.
    engine::Routine DoHiddle(float delay);
    // Gives the node its own canvas (own sorting, order 20) so it draws above its board; once.
    void ShowCanvasTop();
    // Alpha 0 and the node's own canvas removed. Overrides call the base and clear their state.
    virtual void Reset();
    void ShakeNode() {}

    engine::Canvas* OwnCanvas() const { return _canvas.Get(); }

protected:
    explicit NodeBase(unsigned hooks) : UIComponentBase(hooks) {}

    // Added by ShowCanvasTop; not owned (it lives on the node's object), may be absent.
    engine::Ref<engine::Canvas> _canvas;
};

class SquareNode : public NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    SquareNode() = default;

    int row = 0;
    int col = 0;

protected:
    explicit SquareNode(unsigned hooks) : NodeBase(hooks) {}
};

}  // namespace hub
