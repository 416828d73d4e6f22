#pragma once
// The arithmetic of scroll views, as free functions over values: bounds in the view's local
// units (y up), velocities in units per second, times in seconds. Nothing here reads or writes a
// scene object; every input is a parameter.

#include <array>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned box in the view's local units.
struct ScrollBounds {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool operator==(const ScrollBounds&) const = default;
};

// Component `axis` (0 = x, 1 = y) of `v`.
inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The box around four world-space corners once mapped by `toView` (world to the view's local).
ScrollBounds BoundsInView(const Matrix4x4& toView, const std::array<Vector3, 4>& worldCorners);

// Content smaller than the view along an axis counts as the view's size there, placed by the
// content's pivot (0..1).
ScrollBounds FitContentToView(const ScrollBounds& view, const ScrollBounds& content, Vector2 pivot);

// How far the content, moved by `delta`, must move back to lie on the view's edges (0 on an axis
// that is not scrolled or already inside within 0.001 units).
Vector2 EdgeOffset(const ScrollBounds& view, const ScrollBounds& content, Vector2 delta, bool horizontal, bool vertical);

// The part of an over-stretch past the edge that an elastic drag shows: it grows ever more slowly
// and never reaches `viewSize`. 0 for an empty view.
float RubberDelta(float overStretching, float viewSize);

// A critically damped spring: moves `current` toward `target`, reaching it in about `smoothTime`
// seconds; `velocity` (units per second) is read and updated; it never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// How a released scroll view keeps moving.
struct ScrollMotion {
    bool elastic = true;           // springs back from past the edges
    bool inertia = true;           // keeps its speed, decelerating
    float smoothTime = 0.1f;       // seconds of the spring back
    float decelerationRate = 0.135f;  // velocity factor per second
};

// One frame (`dt` seconds) of the released content at `position` that lies `offset` past the
// edges (see EdgeOffset): returns the new position and updates `velocity`. Speeds under 1 unit
// per second stop.
Vector2 StepReleased(Vector2 position, Vector2 offset, Vector2& velocity, const ScrollMotion& motion, float dt);

// The velocity tracked while dragging: eased toward the frame's movement from `previous` to
// `position` over `dt` seconds.
Vector2 DragVelocity(Vector2 velocity, Vector2 position, Vector2 previous, float dt);

// 0..1 along one axis of a view `view` long over content `total` long, where `lead - edge` is how
// far the view has travelled from the content's start. Content that `fits` the view gives 1 when
// the view is past the start, else 0.
float NormalizedScroll(float lead, float edge, float total, float view, bool fits);

// The handle size (0..1) of a scroll bar for a view `view` long over content `full` long.
float ScrollbarSize(float view, float full);
// Whether content `full` long needs a scroll bar in a view `view` long.
bool ScrollbarNeeded(float view, float full);

}  // namespace engine
