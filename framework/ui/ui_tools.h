#pragma once
// Switches over a whole node tree (inactive nodes included), and re-parenting a UI node without
// changing its layout.

#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace fw {

class UITools {
public:
    UITools() = delete;
    static void SetSceneObjectLayer(engine::SceneObject& root, int layer);
    static void SetGraphicRaycasterState(engine::SceneObject& root, bool state);
    static void SetCanvasState(engine::SceneObject& root, bool state);
};

class UIHelper {
public:
    UIHelper() = delete;
    // Moves `go` under `parent` keeping its anchored position, size, local scale and rotation;
    // nothing for a null `go`. A node without a RectTransform is re-parented without a write-back.
    static void AttachUI(engine::SceneObject* go, engine::SceneObject* parent);
    // Sets `color` on the images and plain texts of the whole tree; nothing for null.
    static void SetUINodeColor(engine::SceneObject* uiObj, const engine::Color& color);
    static void SetUINodeGrey(engine::SceneObject* uiObj) { SetUINodeColor(uiObj, {0.5f, 0.5f, 0.5f, 1}); }
    static void SetUINodeNormal(engine::SceneObject* uiObj) { SetUINodeColor(uiObj, {1, 1, 1, 1}); }
};

}  // namespace fw
