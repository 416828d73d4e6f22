#pragma once
// GraphicRaycaster: finds the raycast-target graphics of its canvas (those whose nearest canvas it
// is) under a screen point. A graphic is hit when the point lies in its rect, every enabled rect
// mask above it contains the point, and no canvas group above it stops rays. Turning a
// raycaster off (or its canvas) makes its canvas's graphics unreachable for pointers; a nested
// canvas needs its own raycaster.

#include <vector>

#include "engine/core/field_table.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    bool ignoreReversedGraphics = true;

    // Appends the graphics under `screen` (pixels, origin bottom-left), topmost first.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out);
    Canvas* GetCanvas() const;
    const Camera* EventCamera() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
