#pragma once
// A pool of copies of one template scene object. The pool owns a container object (a child of the
// parent given at initialisation, named after the pool) that holds the cached copies, and a stack
// of them, last recycled on top; copies are named after the pool, so a copy finds its pool by
// name. The scene owns every object: the pool holds handles, which read null once an object is
// gone, so a copy destroyed by anyone is never handed out again.
//
// Caps: at most maxCacheCount cached copies (below 1: no cap) and at most maxCreateCount copies
// ever made (below 1: no cap). Lowering maxCacheCount below the cached count keeps the surplus;
// the new cap applies to later recycles. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/pools/count_observer_able.h"
#include "framework/runtime/pools/i_scene_object_pool_strategy.h"

namespace fw {

class SceneObjectPool : public CountObserverAble {
public:
    SceneObjectPool() = default;
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    // Makes the container under `parent` (keeping its world position) and hands it to the
    // strategy (DefaultPoolStrategy when null), then pre-creates initCount copies, at most
    // maxCount when maxCount >= 1. A call while the pool has its template logs "Already Init
    // SceneObjectPool." and changes nothing; a null template leaves the pool uninitialised.
    void InitPool(std::string poolName, engine::SceneObject* parent, engine::SceneObject* prefab, int maxCount,
                  int initCount, ISceneObjectPoolStrategy* strategy = nullptr);

    // The top cached copy that still exists, else a new copy (null at the create cap, and with a
    // logged error when the pool has no template). The copy stays a child of the container, after
    // the strategy's OnAllocate; the caller re-parents it.
    engine::SceneObject* Allocate();
    // Takes a copy back: nothing for null or for a copy already cached; when the cache is full (or
    // the container is gone) the copy's reset hooks run and it is destroyed; else it moves under
    // the container (keeping its world position), goes through the strategy's OnRecycle, is cached,
    // and its reset hooks run.
    void Recycle(engine::SceneObject* obj);
    // destroyTemplate: destroys the template. destroySelf: destroys the container with every
    // cached copy; else destroys the cached copies one by one. Copies handed out are not touched.
    void RemoveAllObject(bool destroySelf, bool destroyTemplate);

    const std::string& poolName() const { return m_PoolName; }
    int currentCount() const override { return static_cast<int>(m_CacheStack.size()); }
    int maxCacheCount() const { return m_MaxCount; }
    void maxCacheCount(int count) { m_MaxCount = count; }
    int maxCreateCount() const { return m_MaxCreateCount; }
    void maxCreateCount(int count) { m_MaxCreateCount = count; }
    // Copies made so far (never decreases).
    int createCount() const { return m_CreateCount; }
    engine::SceneObject* container() const { return m_Root.Get(); }

private:
    engine::SceneObject* CreateCopy();
    static void RunResetHooks(engine::SceneObject& obj);

    std::string m_PoolName;
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::SceneObject> m_Template;
    int m_MaxCount = 10;
    int m_MaxCreateCount = -1;
    ISceneObjectPoolStrategy* m_Strategy = nullptr;  // a singleton; not owned
    std::vector<engine::Ref<engine::SceneObject>> m_CacheStack;
    int m_CreateCount = 0;
};

}  // namespace fw
