#pragma once
// CustomPool<T>: a pool of handles (pointers, Ref or shared_ptr) made by a factory and cleared by
// an optional reset function on their way back. The pool owns what T owns while cached. A handle
// already in the cache is refused, so two users never share one object. Main thread only.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace fw {

template <class T>
class CustomPool {
public:
    using Factory = std::function<T()>;
    using Reset = std::function<void(T&)>;

    // Makes `initCount` objects with the factory and caches them at once. `maxCount` is kept as the
    // pool's cap, which recycling does not apply.
    CustomPool(Factory factoryMethod, Reset resetMethod, int initCount, int maxCount)
        : m_Factory(std::move(factoryMethod)), mResetMethod(std::move(resetMethod)), m_MaxCount(maxCount) {
        for (int i = 0; i < initCount; ++i) m_CacheStack.push_back(m_Factory());
    }

    // The last recycled object, else a new one from the factory.
    T Allocate() {
        if (m_CacheStack.empty()) return m_Factory();
        T t = std::move(m_CacheStack.back());
        m_CacheStack.pop_back();
        return t;
    }

    // Resets and caches `obj`; false (nothing done) when it is already cached.
    bool Recycle(T obj) {
        if (std::find(m_CacheStack.begin(), m_CacheStack.end(), obj) != m_CacheStack.end()) return false;
        if (mResetMethod) mResetMethod(obj);
        m_CacheStack.push_back(std::move(obj));
        return true;
    }

    int CurCount() const { return static_cast<int>(m_CacheStack.size()); }
    int MaxCount() const { return m_MaxCount; }

private:
    Factory m_Factory;
    Reset mResetMethod;
    int m_MaxCount;
    std::vector<T> m_CacheStack;  // last recycled at the back
};

}  // namespace fw
