#pragma once
// How a tweened value type interpolates: start + change * t for floats, vectors and colours (not
// clamped, so Back and Elastic overshoot), rounded to nearest (ties to even) for ints, spherical
// for quaternions (clamped to the two ends).

#include <cmath>

#include "engine/core/math.h"

namespace engine {

template <class T>
struct TweenValue {
    static T At(const T& start, const T& /*end*/, const T& change, float t) { return start + change * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Change(const T& start, const T& end) { return end - start; }
    // The offset of loop `k` of an incremental loop.
    static T Loop(const T& change, int k) { return change * static_cast<float>(k); }
};

template <>
struct TweenValue<int> {
    static int At(int start, int /*end*/, int change, float t) {
        return static_cast<int>(std::nearbyint(static_cast<double>(start) + static_cast<double>(change) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Change(int start, int end) { return end - start; }
    static int Loop(int change, int k) { return change * k; }
};

template <>
struct TweenValue<Quaternion> {
    static Quaternion At(const Quaternion& start, const Quaternion& end, const Quaternion&, float t) {
        return Quaternion::Slerp(start, end, t);
    }
    // Relative: the end rotation is applied after the start rotation.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    static Quaternion Change(const Quaternion&, const Quaternion&) { return Quaternion::Identity(); }
    static Quaternion Loop(const Quaternion&, int) { return Quaternion::Identity(); }
};

}  // namespace engine
