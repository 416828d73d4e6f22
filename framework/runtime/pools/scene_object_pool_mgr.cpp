/*
 * Sets up the manager's own group and builds further groups and single pools, all parented to the
 * object that hosts the singleton. The group is made in the initialisation hook, so the calls that
 * forward to it need that hook to have run.
 */
#include "framework/runtime/pools/scene_object_pool_mgr.h"

#include <string>

namespace fw {

void SceneObjectPoolMgr::OnSingletonInit() { m_Group = std::make_unique<SceneObjectPoolGroup>(&Owner(), nullptr); }

std::unique_ptr<SceneObjectPoolGroup> SceneObjectPoolMgr::CreatePoolGroup(ISceneObjectPoolStrategy* strategy) {
    return std::make_unique<SceneObjectPoolGroup>(&Owner(), strategy);
}

std::unique_ptr<SceneObjectPool> SceneObjectPoolMgr::CreatePool(std::string_view poolName, engine::SceneObject* prefab,
                                                                int maxCount, int initCount,
                                                                ISceneObjectPoolStrategy* strategy) {
    auto pool = std::make_unique<SceneObjectPool>();
    pool->InitPool(std::string(poolName), &Owner(), prefab, maxCount, initCount, strategy);
    return pool;
}

}  // namespace fw
