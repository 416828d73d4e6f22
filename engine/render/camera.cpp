/*
 * Keeps the enabled cameras in a per-runtime list and converts points between world, viewport and
 * screen space. OnEnable and OnDisable maintain the list, which Main and AllCameras read. The
 * conversions chain through viewport space: world to viewport uses the transform and
 * orthographicSize, viewport to screen uses the pixel size of the target texture or screen.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
struct CameraList : RuntimeService {
    explicit CameraList(Runtime&) {}
    std::vector<Camera*> cameras;  // enabled ones, in enable order
};
}  // namespace

const TypeInfo& Camera::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Camera>("Camera", &Behaviour::StaticType())
                                     .Field("orthographicSize", &Camera::orthographicSize)
                                     .Field("cullingMask", &Camera::cullingMask)
                                     .Field("depth", &Camera::depth)
                                     .Field("backgroundColor", &Camera::backgroundColor)
                                     .Field("clearColor", &Camera::clearColor)
                                     .Field("viewport", &Camera::viewport)
                                     .Field("isMain", &Camera::isMain);
    return info;
}

void Camera::OnEnable() {
    Runtime::Current().Service<CameraList>().cameras.push_back(this);
    Runtime::Current().MarkRedraw();
}

void Camera::OnDisable() {
    std::erase(Runtime::Current().Service<CameraList>().cameras, this);
    Runtime::Current().MarkRedraw();
}

Camera* Camera::Main() {
    auto& list = Runtime::Current().Service<CameraList>().cameras;
    for (Camera* c : list) {
        if (c->isMain) return c;
    }
    // The fallback depends on the list staying in enable order, which is why AllCameras sorts a
    // copy.
    return list.empty() ? nullptr : list.front();
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out = Runtime::Current().Service<CameraList>().cameras;
    // A stable sort, so cameras of equal depth draw in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Vector2 Camera::TargetPixels() const {
    if (targetTexture) return {static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())};
    return Runtime::Current().ScreenPixels();
}

Matrix4x4 Camera::WorldToClip(float aspect) const {
    const float halfH = orthographicSize, halfW = orthographicSize * aspect;
    Matrix4x4 projection;
    // Scales half the view extent to 1: with orthographicSize 9.6, a point 9.6 above the camera
    // lands at y = 1. A zero extent gives a zero scale instead of a division by zero.
    projection.m[0][0] = halfW != 0 ? 1 / halfW : 0;
    projection.m[1][1] = halfH != 0 ? 1 / halfH : 0;
    return projection * GetTransform().WorldToLocal();
}

Vector2 Camera::PixelSize() const {
    const Vector2 screen = TargetPixels();
    return {screen.x * viewport.width, screen.y * viewport.height};
}

float Camera::Aspect() const {
    const Vector2 px = PixelSize();
    // An area without height counts as square, which avoids dividing by zero.
    return px.y > 0 ? px.x / px.y : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 v = GetTransform().InverseTransformPoint(world);
    const float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    // With orthographicSize 9.6, a point 4.8 above the camera gives (4.8 / 9.6 + 1) * 0.5 = 0.75.
    // z stays the camera-space depth, which ViewportToWorldPoint needs to get back to the same
    // point.
    return {(v.x / halfW + 1) * 0.5f, (v.y / halfH + 1) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    const float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    return GetTransform().TransformPoint({(p.x * 2 - 1) * halfW, (p.y * 2 - 1) * halfH, p.z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    const Vector2 screen = TargetPixels();
    const Vector2 px = PixelSize();
    // On a 1920-pixel-wide screen, a viewport with x 0.5 and width 0.5 maps p.x = 0.5 to 960 + 0.5
    // * 960 = 1440.
    return {viewport.x * screen.x + p.x * px.x, viewport.y * screen.y + p.y * px.y, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Vector2 screen = TargetPixels();
    const Vector2 px = PixelSize();
    // An axis without pixels has no inverse and yields 0.
    return {px.x > 0 ? (s.x - viewport.x * screen.x) / px.x : 0, px.y > 0 ? (s.y - viewport.y * screen.y) / px.y : 0,
            s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
