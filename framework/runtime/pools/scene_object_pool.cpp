/*
 * Keeps copies of a template under a container and reuses the last one returned. Allocate pops the
 * stack and makes a copy only when no usable one is left; Recycle puts copies back or destroys
 * them. Handles can go stale while cached, so both weed out dead entries before relying on the
 * stack.
 */
#include "framework/runtime/pools/scene_object_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/runtime/pools/default_pool_strategy.h"
#include "framework/runtime/pools/pool_object_component.h"

namespace fw {

namespace {

// Cached and still usable: not freed and not waiting for its end-of-frame destruction.
bool Usable(const engine::Ref<engine::SceneObject>& ref) {
    const engine::SceneObject* o = ref.Get();
    return o && !o->IsDestroyRequested();
}

}  // namespace

void SceneObjectPool::InitPool(std::string poolName, engine::SceneObject* parent, engine::SceneObject* prefab,
                               int maxCount, int initCount, ISceneObjectPoolStrategy* strategy) {
    // A live template marks the pool as initialised; once it is gone, the pool can be initialised
    // again.
    if (m_Template) {
        engine::log::Error("Already Init SceneObjectPool.");
        return;
    }
    if (!prefab) return;
    m_Strategy = strategy ? strategy : &DefaultPoolStrategy::S();
    m_PoolName = std::move(poolName);
    engine::SceneObject& container = engine::SceneObject::Create(m_PoolName);
    container.SetParent(parent, true);
    m_Root = container;
    // Runs before any copy exists, so pre-created copies are made under an already prepared
    // container.
    m_Strategy->ProcessContainer(container);
    m_Template = prefab;
    m_MaxCount = maxCount;
    // maxCount 5 with initCount 8 makes 5 copies; maxCount 0 makes all 8.
    const int count = maxCount < 1 ? initCount : std::min(maxCount, initCount);
    m_CacheStack.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // Past the create cap CreateCopy gives null, which Recycle ignores.
    for (int i = 0; i < count; ++i) Recycle(CreateCopy());
}

engine::SceneObject* SceneObjectPool::CreateCopy() {
    if (m_MaxCreateCount >= 1 && m_CreateCount >= m_MaxCreateCount) return nullptr;
    engine::SceneObject* prefab = m_Template.Get();
    engine::SceneObject* container = m_Root.Get();
    if (!prefab || !container) return nullptr;
    // Counted only after the checks, so a failed attempt does not use up the create cap.
    ++m_CreateCount;
    engine::SceneObject& copy = engine::Instantiate(*prefab, container, true);
    copy.SetName(m_PoolName);
    return &copy;
}

engine::SceneObject* SceneObjectPool::Allocate() {
    engine::SceneObject* obj = nullptr;
    // Unusable entries met on the way down are dropped for good.
    while (!obj && !m_CacheStack.empty()) {
        engine::Ref<engine::SceneObject> top = std::move(m_CacheStack.back());
        m_CacheStack.pop_back();
        if (Usable(top)) obj = top.Get();
    }
    if (!obj) {
        if (!m_Template) {
            engine::log::Error("SceneObjectPool Not Init With Template.");
            return nullptr;
        }
        obj = CreateCopy();
    }
    if (obj) m_Strategy->OnAllocate(*obj);
    return obj;
}

void SceneObjectPool::Recycle(engine::SceneObject* obj) {
    if (!obj) return;
    // Copies destroyed while cached free their slots first.
    std::erase_if(m_CacheStack, [](const engine::Ref<engine::SceneObject>& r) { return !Usable(r); });
    // Without this check a copy recycled twice could be handed to two callers.
    const bool cached = std::any_of(m_CacheStack.begin(), m_CacheStack.end(),
                                    [obj](const engine::Ref<engine::SceneObject>& r) { return r.Get() == obj; });
    if (cached) return;
    engine::SceneObject* container = m_Root.Get();
    if (!container || (m_MaxCount >= 1 && currentCount() >= m_MaxCount)) {
        RunResetHooks(*obj);
        engine::Destroy(obj);
        return;
    }
    obj->SetParent(container, true);
    if (m_Strategy) m_Strategy->OnRecycle(*obj);
    // The copy is cached before its hooks run, so a hook that recycles it again is turned away by
    // the check above.
    m_CacheStack.emplace_back(obj);
    RunResetHooks(*obj);
}

void SceneObjectPool::RunResetHooks(engine::SceneObject& obj) {
    for (PoolObjectComponent* hook : obj.GetComponents<PoolObjectComponent>()) hook->OnReset2Cache();
}

void SceneObjectPool::RemoveAllObject(bool destroySelf, bool destroyTemplate) {
    if (destroyTemplate) {
        if (engine::SceneObject* prefab = m_Template.Get()) engine::Destroy(prefab);
        m_Template.Reset();
    }
    if (destroySelf) {
        // The cached copies are the container's children and go with it, so only their handles
        // need clearing.
        if (engine::SceneObject* container = m_Root.Get()) engine::Destroy(container);
        m_Root.Reset();
        m_CacheStack.clear();
        return;
    }
    for (const engine::Ref<engine::SceneObject>& copy : m_CacheStack) {
        if (engine::SceneObject* o = copy.Get()) engine::Destroy(o);
    }
    m_CacheStack.clear();
}

}  // namespace fw
