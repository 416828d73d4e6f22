#pragma once
// Camera: an orthographic view along +z from its transform. orthographicSize is half the view
// height in world units (the main camera's 9.6 shows 19.2 units, 1920 canvas units). The culling
// mask selects object layers (bit n = layer n). Screen points are in pixels, origin bottom-left;
// viewport points are 0..1.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Camera : public Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    Camera() : Behaviour(kHookNone) {}

    float orthographicSize = 9.6f;
    int cullingMask = ~0;
    int depth = 0;  // cameras draw in ascending depth
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
    bool clearColor = true;
    Rect viewport{0, 0, 1, 1};  // normalised rectangle of the screen it draws into
    bool isMain = false;
    // When set, the camera draws into this texture (a render texture) instead of the screen, and
    // its pixel size is the texture's. Shared with whoever reads the texture.
    TexturePtr targetTexture;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
    // Pixel size of the area it draws into.
    Vector2 PixelSize() const;
    float Aspect() const;
    // World space to clip space (x and y in -1..1 across the viewport).
    Matrix4x4 WorldToClip() const { return WorldToClip(Aspect()); }
    // The same for a viewport of another width / height ratio.
    Matrix4x4 WorldToClip(float aspect) const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

    // The first enabled camera marked main, else the first enabled camera.
    static Camera* Main();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Pixel size of what it draws into: the target texture or the screen.
    Vector2 TargetPixels() const;
};

}  // namespace engine
