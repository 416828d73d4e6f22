/*
 * Evaluates Bezier curves by weighting the control points directly. The vector overloads size an
 * array and hand it to the span overloads, which call the point functions once per element.
 */
#include "framework/util/bezier_helper.h"

namespace fw {

using engine::Vector3;

// The weights sum to 1; t = 0.5 gives 0.25, 0.5 and 0.25.
Vector3 BezierHelper::Calculate2OrderPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1.0f - t;
    const float a = u * u;
    const float b = 2.0f * u * t;
    const float c = t * t;
    return p0 * a + p1 * b + p2 * c;
}

std::vector<Vector3> BezierHelper::Get2OrderPoints(int segmentNum, Vector3 p0, Vector3 p1, Vector3 p2) {
    // A negative count cast straight to size_t would become a huge size.
    std::vector<Vector3> points(segmentNum > 0 ? static_cast<std::size_t>(segmentNum) : 0);
    Get2OrderPoints(points, p0, p1, p2);
    return points;
}

void BezierHelper::Get2OrderPoints(std::span<Vector3> outData, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float n = static_cast<float>(outData.size());
    // Four elements get t = 0.25, 0.5, 0.75 and 1. An empty span skips the loop, so n = 0 never
    // divides.
    for (std::size_t i = 1; i <= outData.size(); ++i) {
        outData[i - 1] = Calculate2OrderPoint(static_cast<float>(i) / n, p0, p1, p2);
    }
}

Vector3 BezierHelper::Calculate3OrderPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float u = 1.0f - t;
    const float uu = u * u;
    const float tt = t * t;
    // At t = 0.5 the weights of p0 to p3 are 0.125, 0.375, 0.375 and 0.125.
    return p3 * (tt * t) + (p0 * (uu * u) + p1 * (3.0f * t * uu) + p2 * (3.0f * tt * u));
}

std::vector<Vector3> BezierHelper::Get3OrderPoints(int segmentNum, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    std::vector<Vector3> points(segmentNum > 0 ? static_cast<std::size_t>(segmentNum) : 0);
    Get3OrderPoints(points, p0, p1, p2, p3);
    return points;
}

void BezierHelper::Get3OrderPoints(std::span<Vector3> outData, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float n = static_cast<float>(outData.size());
    for (std::size_t i = 1; i <= outData.size(); ++i) {
        outData[i - 1] = Calculate3OrderPoint(static_cast<float>(i) / n, p0, p1, p2, p3);
    }
}

}  // namespace fw
