#pragma once
// RectMask2D: clips the graphics below it to its own rect, and refuses pointer rays outside it.
// Masks nest by intersection. Clipping is axis-aligned in the canvas's world space.

#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Camera;
class RectTransform;

class RectMask2D : public UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    // The clip rect: the axis-aligned bounds of the rect's world corners.
    Rect WorldClipRect() const;
    // Whether a screen point (through `camera`, nullptr for overlays) falls inside the rect.
    bool ContainsScreenPoint(Vector2 screen, const Camera* camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
