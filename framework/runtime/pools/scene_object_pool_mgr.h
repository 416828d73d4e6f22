#pragma once
// The game-wide scene-object pools: a hosted singleton on "[Tools]/PoolMgr" owning one group with
// the default strategy, whose pool containers live under the manager's object (kept across
// scenes). Game panels add their named pools when they build their boards and remove them when
// they close. Main thread only.

#include <memory>
#include <string_view>

#include "framework/runtime/hosted_singleton.h"
#include "framework/runtime/pools/scene_object_pool_group.h"

namespace fw {

class SceneObjectPoolMgr : public THostedSingleton<SceneObjectPoolMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/PoolMgr"};

    void OnSingletonInit() override;

    SceneObjectPoolGroup& group() { return *m_Group; }

    void AddPool(std::string_view poolName, engine::SceneObject* prefab, int maxCount, int initCount) {
        m_Group->AddPool(poolName, prefab, maxCount, initCount);
    }
    bool HasPool(std::string_view name) const { return m_Group->HasPool(name); }
    engine::SceneObject* Allocate(std::string_view poolName) { return m_Group->Allocate(poolName); }
    void Recycle(std::string_view poolName, engine::SceneObject* obj) { m_Group->Recycle(poolName, obj); }
    void Recycle(engine::SceneObject* obj) { m_Group->Recycle(obj); }
    void RemovePool(std::string_view poolName, bool deleteTemplate) { m_Group->RemovePool(poolName, deleteTemplate); }
    void RemoveAllPool(bool deleteTemplate) { m_Group->RemoveAllPool(deleteTemplate); }

    // A new group whose pools live under the manager's object and use `strategy`; the caller owns
    // it (the list views and float messages keep their own).
    std::unique_ptr<SceneObjectPoolGroup> CreatePoolGroup(ISceneObjectPoolStrategy* strategy);
    // A new initialised pool under the manager's object, registered nowhere; the caller owns it.
    std::unique_ptr<SceneObjectPool> CreatePool(std::string_view poolName, engine::SceneObject* prefab, int maxCount,
                                                int initCount, ISceneObjectPoolStrategy* strategy);

private:
    std::unique_ptr<SceneObjectPoolGroup> m_Group;
};

}  // namespace fw
