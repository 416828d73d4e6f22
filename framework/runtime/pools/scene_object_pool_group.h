#pragma once
// Named scene-object pools whose containers live under one parent and share one strategy. The
// group owns its pools. Misuse (unknown names, a second pool of a name) is logged and ignored.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/pools/i_scene_object_pool_strategy.h"
#include "framework/runtime/pools/scene_object_pool.h"

namespace fw {

class SceneObjectPoolGroup {
public:
    // Pools put their containers under `parent`; `strategy` (a singleton, may be null for the
    // default) goes to every pool the group creates.
    SceneObjectPoolGroup(engine::SceneObject* parent, ISceneObjectPoolStrategy* strategy);
    SceneObjectPoolGroup(const SceneObjectPoolGroup&) = delete;
    SceneObjectPoolGroup& operator=(const SceneObjectPoolGroup&) = delete;

    bool HasPool(std::string_view poolName) const;
    // A new initialised pool under the name; a taken name logs the warning "Already Init
    // SceneObjectPool:" + name and keeps the old pool.
    void AddPool(std::string_view poolName, engine::SceneObject* prefab, int maxCount, int initCount);
    // Registers a pool made elsewhere; a taken name logs an error and keeps the old pool.
    void AddPool(std::string_view poolName, std::unique_ptr<SceneObjectPool> pool);
    // Destroys the pool's container and cached copies (and its template when asked) and forgets
    // it; an unknown name does nothing.
    void RemovePool(std::string_view poolName, bool deleteTemplate);
    void RemoveAllPool(bool deleteTemplate);
    // A copy from the named pool; null with "Allocate Not Find Pool:" + name for an unknown name.
    engine::SceneObject* Allocate(std::string_view poolName);
    // An unknown name logs "Recycle Not Find Pool:" + name and leaves the object untouched.
    void Recycle(std::string_view poolName, engine::SceneObject* obj);
    // Into the pool named like the object.
    void Recycle(engine::SceneObject* obj);
    // The named pool, or null.
    SceneObjectPool* GetPool(std::string_view poolName) const;

private:
    engine::Ref<engine::SceneObject> m_Parent;
    ISceneObjectPoolStrategy* m_Strategy;  // not owned
    std::map<std::string, std::unique_ptr<SceneObjectPool>, std::less<>> m_PoolMap;
};

}  // namespace fw
