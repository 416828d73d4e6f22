#pragma once
// UIEffectHelper: attaches an effect object to a UI object and draws its renderers above the
// UI object's canvas.
namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace fw {

struct UIEffectHelper {
    // Puts `effect` under `parent` (keeping its world position) and gives every renderer on it or
    // below it, inactive ones included, the sorting order of the canvas above `parent` plus
    // `offset` (`offset` alone without a canvas). Nothing when either is missing.
    static void AddUIEffect(engine::Transform* parent, engine::SceneObject* effect, int offset);
    // The sorting order of the canvas above `transform` plus `offset`; `offset` alone without one.
    static int GetLayerOffset(const engine::Transform* transform, int offset);
};

}  // namespace fw
