/*
 * Carries points between two cameras by way of viewport coordinates, which both share, and adds
 * small helpers for units, animation, textures and buttons. The two functions that place a UI
 * target differ only in how they reach the viewport point.
 */
#include "framework/util/view_extensions.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"

namespace fw {

namespace {

// The order matters: the world position is set first, and the local position read back afterwards
// already reflects the target's parent. Only then can the depth be flattened without disturbing
// local x and y.
void PlaceAtViewport(const engine::Camera& uiCamera, engine::Vector3 viewport, engine::Transform& uiTarget) {
    uiTarget.SetPosition(uiCamera.ViewportToWorldPoint(viewport));
    engine::Vector3 local = uiTarget.LocalPosition();
    local.z = 0;
    uiTarget.SetLocalPosition(local);
}

}  // namespace

void ScreenPosition2UIPosition(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                               engine::Vector3 posInScreen, engine::Transform& uiTarget) {
    PlaceAtViewport(uiCamera, sceneCamera.ScreenToViewportPoint(posInScreen), uiTarget);
}

void ScenePosition2UIPosition(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                              engine::Vector3 posInScene, engine::Transform& uiTarget) {
    PlaceAtViewport(uiCamera, sceneCamera.WorldToViewportPoint(posInScene), uiTarget);
}

engine::Vector3 UIPosToScenePos(const engine::Camera& sceneCamera, const engine::Camera& uiCamera, engine::Vector3 uiPos) {
    engine::Vector3 world = sceneCamera.ViewportToWorldPoint(uiCamera.WorldToViewportPoint(uiPos));
    world.z = 0;
    return world;
}

// At 320 dpi, 100 pixels give 100 * 160 / 320 = 50.
float Pixel2DP(float pixel) { return pixel * 160 / engine::GetScreen().Dpi(); }

float DP2Pixel(float dp) { return engine::GetScreen().Dpi() / 160 * dp; }

void SampleAnim(engine::Animator& animator, std::string_view stateName, float normalizedTime, int /*layer*/) {
    animator.Stop();
    // The second Stop holds the pose that Play has just set; when Play returns false, the first
    // Stop is all that happens.
    if (animator.Play(stateName, normalizedTime)) animator.Stop();
}

void PlayAnim(engine::Animator& animator, std::string_view clipName) {
    // Checked before the speed is touched, so a missing clip leaves the animator as it was.
    if (!animator.HasClip(clipName)) return;
    animator.speed = 1;
    animator.Play(clipName);
}

engine::TexturePtr toTexture2D(const engine::Texture& rTex, int size) {
    // A size of 0 or below becomes 1, which also keeps n usable as a divisor below.
    const int n = std::max(size, 1);
    auto out = std::make_shared<engine::Texture>(n, n);
    if (rTex.Width() <= 0 || rTex.Height() <= 0) return out;
    for (int y = 0; y < n; ++y) {
        // Multiplying before dividing keeps the fraction: with a source 8 wide and n = 4, x = 3
        // reads column 3 * 8 / 4 = 6. As x stays below n, the column stays below the width.
        for (int x = 0; x < n; ++x) out->SetPixel(x, y, rTex.GetPixel(x * rTex.Width() / n, y * rTex.Height() / n));
    }
    return out;
}

void AddListener(engine::Button& btn, std::function<void()> call) { btn.onClick.Add(std::move(call)); }

void RemoveAllListeners(engine::Button& btn) { btn.onClick.Clear(); }

}  // namespace fw
