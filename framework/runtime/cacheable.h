#pragma once
// The contract of objects that a generic object pool hands out and takes back.

namespace fw {

class ICacheAble {
public:
    virtual ~ICacheAble() = default;
    // Clears the object's state; the pool calls it when the object comes back.
    virtual void OnCacheReset() = 0;
    // True while the object sits in a pool's cache.
    virtual bool cacheFlag() const = 0;
    virtual void cacheFlag(bool cached) = 0;
};

}  // namespace fw
