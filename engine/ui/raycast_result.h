#pragma once
// One graphic under a pointer, as a raycaster reports it.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class GraphicRaycaster;
class Camera;

struct RaycastResult {
    Ref<SceneObject> gameObject;
    GraphicRaycaster* module = nullptr;  // valid during the event dispatch that produced it
    const Camera* eventCamera = nullptr;
    bool overlay = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::int64_t depth = 0;        // drawing order inside its root canvas; higher is on top
    float distance = 0;            // from the camera, world units (0 for overlays)
    Vector2 screenPosition;
    Vector3 worldPosition;
    int index = 0;                 // position in the raycaster's own results

    bool IsValid() const { return gameObject.IsAlive(); }
};

}  // namespace engine
