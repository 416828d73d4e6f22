#pragma once
// CanvasScaler: sets a root screen-space canvas's scale factor from the screen size so that the
// canvas keeps the reference resolution's units. With matchWidthOrHeight 0 the canvas is
// referenceResolution.x units wide, with 1 it is referenceResolution.y units high; between them
// the scale is interpolated in log space (scale = 2^lerp(log2(w/rw), log2(h/rh), match)).
// With scaleWithScreenSize off the factor is constantScaleFactor.

#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    bool scaleWithScreenSize = true;
    float constantScaleFactor = 1;

    // The scale factor for a screen of `pixels`.
    float ScaleFactorFor(Vector2 pixels) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
