/*
 * Resolves '/'-separated names against the live scene one level at a time, and wraps a few
 * transform reads and a re-parenting. Only the first name is searched for in the active scene;
 * from then on the object just found becomes the parent for the next name. Nothing is cached, so
 * each call walks the whole path again.
 */
#include "framework/util/scene_object_helper.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace fw {

engine::SceneObject* SceneObjectHelper::FindSceneObject(std::string_view path, bool build, bool dontDestroy) {
    if (path.empty()) return nullptr;
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return nullptr;

    engine::SceneObject* current = nullptr;
    bool first = true;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        engine::SceneObject* found =
            current ? current->FindChild(name) : runtime->ActiveScene().FindActive(name);
        if (!found && build) {
            // `current` is null on the first pass, so that object has no parent. If
            // "[App]/ThreadMgr" is wholly absent, "[App]" is created first and "ThreadMgr" goes
            // under it.
            found = &engine::SceneObject::Create(std::string(name), current);
            if (first && dontDestroy) found->KeepAcrossScenes();
        }
        if (!found) return nullptr;
        if (slash == std::string_view::npos) return found;
        current = found;
        first = false;
        path.remove_prefix(slash + 1);
    }
}

engine::Vector3 SceneObjectHelper::LocalPostion(const engine::SceneObject& root) {
    return root.GetTransform().LocalPosition();
}

engine::Vector3 SceneObjectHelper::LocalEulerAngles(const engine::SceneObject& root) {
    return root.GetTransform().LocalEulerAngles();
}

engine::Vector3 SceneObjectHelper::LocalScale(const engine::SceneObject& root) {
    return root.GetTransform().LocalScale();
}

void SceneObjectHelper::SetParent(engine::SceneObject& root, engine::SceneObject* parent) {
    // The parent changes first, so the position and scale written next are relative to the new
    // parent.
    root.SetParent(parent, true);
    root.GetTransform().SetLocalPosition({0, 0, 0});
    root.GetTransform().SetLocalScale({1, 1, 1});
}

}  // namespace fw
