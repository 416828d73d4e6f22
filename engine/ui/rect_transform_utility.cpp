/*
 * Casts a ray from a screen point onto a rect's plane and passes the hit on in narrower forms: the
 * world point is mapped into the rect's local space, and that local point is tested against the
 * rect. Without a camera the ray starts at the pixel and runs along +z. If the ray misses the
 * plane, the chain returns false and leaves the caller's output unwritten.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector3& world) {
    Vector3 origin{screen.x, screen.y, 0};
    Vector3 direction{0, 0, 1};
    if (camera) {
        origin = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        direction = camera->GetTransform().TransformDirection({0, 0, 1});
    }
    const Vector3 normal = rect.TransformDirection({0, 0, 1});
    const float denom = Vector3::Dot(direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    // t may come out negative, so a plane behind the ray's start still yields a point.
    const float t = Vector3::Dot(rect.Position() - origin, normal) / denom;
    world = origin + direction * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect.InverseTransformPoint(world).xy();
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

}  // namespace engine::RectTransformUtility
