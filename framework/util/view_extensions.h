#pragma once
// Extension operations on cameras, the screen, animators and buttons: moving UI targets onto
// points another camera sees, pixel and density-independent units, sampling an animator's state,
// and button listeners.

#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {
class Animator;
class Button;
class Camera;
class Transform;
}  // namespace engine

namespace fw {

// A screen point (pixels) seen by `sceneCamera` -> its viewport point -> the world point of
// `uiCamera` at that viewport point; `uiTarget` takes that world position, then local z 0.
void ScreenPosition2UIPosition(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                               engine::Vector3 posInScreen, engine::Transform& uiTarget);
// The same from a world point of the scene camera.
void ScenePosition2UIPosition(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                              engine::Vector3 posInScene, engine::Transform& uiTarget);
// A world point of the UI camera -> viewport -> the world point of the scene camera, z 0.
engine::Vector3 UIPosToScenePos(const engine::Camera& sceneCamera, const engine::Camera& uiCamera, engine::Vector3 uiPos);

// pixel x 160 / screen dpi, and back.
float Pixel2DP(float pixel);
float DP2Pixel(float dp);

// Stops the animator and shows the state at `normalizedTime`, frozen there (the animator has one
// layer; `layer` is kept for callers that name one).
void SampleAnim(engine::Animator& animator, std::string_view stateName, float normalizedTime, int layer = 0);
// Plays the clip at speed 1 when the animator has it.
void PlayAnim(engine::Animator& animator, std::string_view clipName);

// A new size x size texture with the render texture's pixels, read from its full rectangle
// (scaled to fit by nearest pixel).
engine::TexturePtr toTexture2D(const engine::Texture& rTex, int size);

void AddListener(engine::Button& btn, std::function<void()> call);
void RemoveAllListeners(engine::Button& btn);

}  // namespace fw
