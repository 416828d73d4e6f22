#pragma once
// Finding scene objects by a '/'-separated path, building the missing levels; the hosted
// singletons live on the objects it returns ("[App]/ThreadMgr", "[Tools]/UIMgr"). Main thread only.
// The returned objects are owned by the scene (or their parents); the pointers are not kept here.

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace fw {

class SceneObjectHelper {
public:
    SceneObjectHelper() = delete;

    // The object at `path`, or nullptr. The first part is looked up among the scene's active
    // objects (anywhere in the tree), each later part among the direct children of the one
    // before. Empty parts are names too ("a//b" has the part ""). With `build`, missing levels are
    // created under the level before; a top-level object created here is kept across scenes when
    // `dontDestroy` is set (a found one is left as it is). An empty path gives nullptr.
    static engine::SceneObject* FindSceneObject(std::string_view path, bool build, bool dontDestroy);

    static engine::Vector3 LocalPostion(const engine::SceneObject& root);
    // Degrees.
    static engine::Vector3 LocalEulerAngles(const engine::SceneObject& root);
    static engine::Vector3 LocalScale(const engine::SceneObject& root);
    // Re-parents `root` under `parent` (nullptr: a root of the scene), then sets its local
    // position to zero and its local scale to one; the local rotation is kept.
    static void SetParent(engine::SceneObject& root, engine::SceneObject* parent);
};

}  // namespace fw
