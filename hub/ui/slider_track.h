#pragma once
// SliderTrack: the run of a slider's handle across its area, in the area's local canvas units:
// from the area's left edge + a left inset to its right edge - a right inset, taken once from the
// area's corners. Maps values to handle positions and screen points (UI camera) to positions on
// the run. Main thread only.

#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace hub {

struct SliderTrack {
    float min = 0;
    float max = 0;
    bool initialized = false;

    // Takes the run from `area` the first time there is one; later calls do nothing.
    void Init(const engine::RectTransform* area, float leftInset, float rightInset);
    // The handle's distance from the run's start for `value` in [lo, hi]; 0 for an empty range.
    float OffsetAt(float value, float lo, float hi) const;
    // The handle's x for `value`: the run's start plus its offset.
    float XAt(float value, float lo, float hi) const { return min + OffsetAt(value, lo, hi); }
    // The value in [lo, hi] at handle x; lo when the run is empty.
    float ValueAt(float x, float lo, float hi) const;
    // The screen point's x in `area`'s local space, clamped into the run (an inverted run is
    // treated as its start).
    float LocalX(const engine::RectTransform& area, engine::Vector2 screen) const;
};

}  // namespace hub
