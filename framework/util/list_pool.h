#pragma once
// Process-wide cache of reusable lists per element type, so code that builds a temporary list
// every frame does not allocate one each time. Main thread only; no lock.
//
// Ownership moves with the list: `Allocate` hands a list to the caller and `Recycle` takes it
// back, so a list cannot be cached twice.

#include <memory>
#include <vector>

namespace fw {

template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    // The most recently recycled list (last in, first out), else a new empty one.
    static std::unique_ptr<List> Allocate() {
        if (m_CacheStack.empty()) {
            return std::make_unique<List>();
        }
        std::unique_ptr<List> list = std::move(m_CacheStack.back());
        m_CacheStack.pop_back();
        return list;
    }

    // Empties the list (its capacity stays) and caches it; null does nothing. The cache has no
    // upper bound.
    static void Recycle(std::unique_ptr<List> list) {
        if (!list) {
            return;
        }
        list->clear();
        m_CacheStack.push_back(std::move(list));
    }

private:
    inline static std::vector<std::unique_ptr<List>> m_CacheStack;
};

}  // namespace fw
