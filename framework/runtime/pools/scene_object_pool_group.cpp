/*
 * Keeps scene-object pools in a map keyed by name and sends each allocate or recycle call to the
 * pool of that name. Pools it creates itself are initialised with the group's parent and strategy,
 * while pools handed in are stored as they come. Requests that name no registered pool end here
 * and do not reach a pool.
 */
#include "framework/runtime/pools/scene_object_pool_group.h"

#include "engine/core/log.h"
#include "framework/util/log.h"

namespace fw {

SceneObjectPoolGroup::SceneObjectPoolGroup(engine::SceneObject* parent, ISceneObjectPoolStrategy* strategy)
    : m_Parent(parent), m_Strategy(strategy) {}

bool SceneObjectPoolGroup::HasPool(std::string_view poolName) const { return m_PoolMap.contains(poolName); }

// The returned pointer is borrowed: the map still owns the pool, so it dangles once RemovePool or
// RemoveAllPool drops that entry.
SceneObjectPool* SceneObjectPoolGroup::GetPool(std::string_view poolName) const {
    const auto it = m_PoolMap.find(poolName);
    return it == m_PoolMap.end() ? nullptr : it->second.get();
}

void SceneObjectPoolGroup::AddPool(std::string_view poolName, engine::SceneObject* prefab, int maxCount,
                                   int initCount) {
    // Checked before the pool is built, so a taken name never runs InitPool for a pool that would
    // then be thrown away.
    if (HasPool(poolName)) {
        Log::w(std::string("Already Init SceneObjectPool:").append(poolName));
        return;
    }
    auto pool = std::make_unique<SceneObjectPool>();
    pool->InitPool(std::string(poolName), m_Parent.Get(), prefab, maxCount, initCount, m_Strategy);
    m_PoolMap.emplace(std::string(poolName), std::move(pool));
}

void SceneObjectPoolGroup::AddPool(std::string_view poolName, std::unique_ptr<SceneObjectPool> pool) {
    if (!pool) return;
    if (HasPool(poolName)) {
        engine::log::Error("A pool named {} is already registered; the new one is dropped", poolName);
        return;
    }
    m_PoolMap.emplace(std::string(poolName), std::move(pool));
}

void SceneObjectPoolGroup::RemovePool(std::string_view poolName, bool deleteTemplate) {
    const auto it = m_PoolMap.find(poolName);
    if (it == m_PoolMap.end()) return;
    // The objects go first, while the pool still exists; erasing the entry then destroys the pool
    // itself.
    it->second->RemoveAllObject(true, deleteTemplate);
    m_PoolMap.erase(it);
}

void SceneObjectPoolGroup::RemoveAllPool(bool deleteTemplate) {
    for (auto& [name, pool] : m_PoolMap) pool->RemoveAllObject(true, deleteTemplate);
    m_PoolMap.clear();
}

engine::SceneObject* SceneObjectPoolGroup::Allocate(std::string_view poolName) {
    SceneObjectPool* pool = GetPool(poolName);
    if (!pool) {
        engine::log::Error("Allocate Not Find Pool:{}", poolName);
        return nullptr;
    }
    return pool->Allocate();
}

void SceneObjectPoolGroup::Recycle(std::string_view poolName, engine::SceneObject* obj) {
    SceneObjectPool* pool = GetPool(poolName);
    if (!pool) {
        engine::log::Error("Recycle Not Find Pool:{}", poolName);
        return;
    }
    pool->Recycle(obj);
}

void SceneObjectPoolGroup::Recycle(engine::SceneObject* obj) {
    if (!obj) return;
    // The object's current name is the only link to its pool, so an object renamed after
    // allocation is looked up under the new name.
    Recycle(obj->Name(), obj);
}

}  // namespace fw
