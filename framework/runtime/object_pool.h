#pragma once
// ObjectPool<T>: one process-wide pool per type of plain (non-scene) objects, reached through its
// plain singleton: ObjectPool<TimerItem>::S().Allocate().
//
// Objects are shared: Allocate hands out a std::shared_ptr and Recycle takes one back, so an
// object a caller still holds after recycling it stays valid memory (it is reset and may be handed
// out again, as the cache flag tells). An object is never cached twice. Main thread only.

#include <concepts>
#include <memory>
#include <vector>

#include "framework/runtime/cacheable.h"
#include "framework/runtime/singleton.h"

namespace fw {

template <class T>
    requires std::derived_from<T, ICacheAble> && std::default_initializable<T>
class ObjectPool : public TSingleton<ObjectPool<T>> {
public:
    // Sets the cache cap, then tops the cache up to n objects: n = maxCount when
    // 0 < maxCount < initCount, else initCount.
    void Init(int maxCount, int initCount) {
        maxCacheCount(maxCount);
        const int target = (maxCount > 0 && maxCount < initCount) ? maxCount : initCount;
        for (int i = currentCount(); i < target; ++i) Recycle(Create());
    }

    // A cached object (the last recycled), else a new one; never null, cache flag false.
    std::shared_ptr<T> Allocate() {
        std::shared_ptr<T> t;
        if (!m_CacheStack.empty()) {
            t = std::move(m_CacheStack.back());
            m_CacheStack.pop_back();
        } else {
            t = Create();
        }
        t->cacheFlag(false);
        return t;
    }

    // True when `t` went into the cache. False for null and for an object already cached; false
    // after running its OnCacheReset when the cache is full.
    bool Recycle(const std::shared_ptr<T>& t) {
        if (!t || t->cacheFlag()) return false;
        if (m_MaxCount >= 1 && currentCount() >= m_MaxCount) {
            t->OnCacheReset();
            return false;
        }
        t->cacheFlag(true);
        t->OnCacheReset();
        m_CacheStack.push_back(t);
        return true;
    }

    int currentCount() const { return static_cast<int>(m_CacheStack.size()); }
    // The cache cap; below 1 means no cap. Lowering it below the cached count drops the surplus,
    // most recently cached first.
    int maxCacheCount() const { return m_MaxCount; }
    void maxCacheCount(int count) {
        m_MaxCount = count;
        while (m_MaxCount >= 1 && currentCount() > m_MaxCount) m_CacheStack.pop_back();
    }
    // Creations are counted up to this limit (0: always); the limit refuses nothing.
    int maxCreateCount() const { return m_MaxCreateCount; }
    void maxCreateCount(int count) { m_MaxCreateCount = count; }

private:
    std::shared_ptr<T> Create() {
        if (m_MaxCreateCount == 0 || (m_MaxCreateCount > 0 && m_CreateCount < m_MaxCreateCount)) ++m_CreateCount;
        return std::make_shared<T>();
    }

    int m_MaxCount = 0;
    std::vector<std::shared_ptr<T>> m_CacheStack;  // last recycled at the back
    int m_CreateCount = 0;
    int m_MaxCreateCount = 0;
};

}  // namespace fw
