/*
 * Works out box fitting, edge corrections, spring and inertia steps and scroll bar ratios from
 * plain values. Corners are first mapped into the view's space, the content box is grown to at
 * least the view's size, and EdgeOffset measures the correction between the two boxes.
 * StepReleased then feeds that correction to SmoothDamp or lets the velocity decay. Velocity is
 * carried from frame to frame by the caller.
 */
#include "engine/ui/scroll_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

ScrollBounds BoundsInView(const Matrix4x4& toView, const std::array<Vector3, 4>& worldCorners) {
    // Starts inverted, so the first corner replaces both limits.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (const Vector3& w : worldCorners) {
        const Vector3 p = toView.MultiplyPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

ScrollBounds FitContentToView(const ScrollBounds& view, const ScrollBounds& content, Vector2 pivot) {
    Vector2 size = content.Size(), centre = content.Center();
    const Vector2 excess = view.Size() - size;
    for (int a = 0; a < 2; ++a) {
        if (AxisOf(excess, a) > 0) {
            // Grows the box away from the pivot. With a view of 0..100, content at 0..40 and pivot
            // 0, the centre moves from 20 to 50 and the box becomes 0..100, its lower edge
            // unmoved.
            AxisOf(centre, a) -= AxisOf(excess, a) * (AxisOf(pivot, a) - 0.5f);
            AxisOf(size, a) = AxisOf(view.Size(), a);
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 EdgeOffset(const ScrollBounds& view, const ScrollBounds& content, Vector2 delta, bool horizontal, bool vertical) {
    Vector2 offset;
    Vector2 lo = content.min, hi = content.max;
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        const float maxOffset = view.max.x - hi.x, minOffset = view.min.x - lo.x;
        // View 0..100 and content -50..150 moved by 70 leave a gap of 20 at the left, so the
        // offset is -20. Both tests can hold only for content smaller than the view; then x lines
        // up the left edges, while y below lines up the top ones.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        const float maxOffset = view.max.y - hi.y, minOffset = view.min.y - lo.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Pulling 100 past the edge of a view 100 long shows 100 * (1 - 1 / 1.55), about 35.5; the
    // sign follows the pull.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x by a polynomial, which stays stable for long frames.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the output has passed the target from either side; it then lands exactly there and
    // the speed is dropped.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

Vector2 StepReleased(Vector2 position, Vector2 offset, Vector2& velocity, const ScrollMotion& motion, float dt) {
    const Vector2 start = position;
    for (int axis = 0; axis < 2; ++axis) {
        if (motion.elastic && AxisOf(offset, axis) != 0) {
            float speed = AxisOf(velocity, axis);
            AxisOf(position, axis) =
                SmoothDamp(AxisOf(start, axis), AxisOf(start, axis) + AxisOf(offset, axis), speed, motion.smoothTime, dt);
            if (std::fabs(speed) < 1) speed = 0;
            AxisOf(velocity, axis) = speed;
        } else if (motion.inertia) {
            // Raising the rate to dt makes the decay independent of the frame rate: two half steps
            // multiply to the same factor as one whole step.
            AxisOf(velocity, axis) *= std::pow(motion.decelerationRate, dt);
            if (std::fabs(AxisOf(velocity, axis)) < 1) AxisOf(velocity, axis) = 0;
            AxisOf(position, axis) += AxisOf(velocity, axis) * dt;
        } else {
            AxisOf(velocity, axis) = 0;
        }
    }
    return position;
}

Vector2 DragVelocity(Vector2 velocity, Vector2 position, Vector2 previous, float dt) {
    const Vector2 newVelocity = (position - previous) / dt;
    // A frame of 0.02 s takes a fifth of the new velocity, one of 0.1 s or more takes all of it.
    // dt must not be zero because of the division above.
    return Vector2::Lerp(velocity, newVelocity, std::min(1.0f, dt * 10));
}

float NormalizedScroll(float lead, float edge, float total, float view, bool fits) {
    // Equal lengths would divide by zero below, hence the separate case. Otherwise a view of 100
    // starting 50 into content of 200 gives 50 / 100 = 0.5.
    if (fits) return lead > edge ? 1.0f : 0.0f;
    return (lead - edge) / (total - view);
}

float ScrollbarSize(float view, float full) { return full > 0 ? Clamp01(view / full) : 1.0f; }

bool ScrollbarNeeded(float view, float full) { return full > view + 0.001f; }

}  // namespace engine
