#pragma once
// Points on quadratic and cubic Bezier curves. Sampled arrays hold the points at t = i / n for
// i = 1 .. n (t computed as float(i) / float(n)): the start point is never in them and the end
// point is always their last element.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace fw {

class BezierHelper {
public:
    BezierHelper() = delete;

    // p0 u² + p1 2u t + p2 t², with u = 1 - t.
    static engine::Vector3 Calculate2OrderPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    // One new array of segmentNum points (empty for segmentNum < 1).
    static std::vector<engine::Vector3> Get2OrderPoints(int segmentNum, engine::Vector3 p0, engine::Vector3 p1,
                                                        engine::Vector3 p2);
    // Fills every element in place, t = i / outData.size(); allocates nothing.
    static void Get2OrderPoints(std::span<engine::Vector3> outData, engine::Vector3 p0, engine::Vector3 p1,
                                engine::Vector3 p2);

    // p3 t³ + (p0 u³ + p1 3t u² + p2 3t² u), with u = 1 - t.
    static engine::Vector3 Calculate3OrderPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                engine::Vector3 p3);
    static std::vector<engine::Vector3> Get3OrderPoints(int segmentNum, engine::Vector3 p0, engine::Vector3 p1,
                                                        engine::Vector3 p2, engine::Vector3 p3);
    static void Get3OrderPoints(std::span<engine::Vector3> outData, engine::Vector3 p0, engine::Vector3 p1,
                                engine::Vector3 p2, engine::Vector3 p3);
};

}  // namespace fw
