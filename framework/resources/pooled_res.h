#pragma once
// PooledRes<Derived, Base>: the pool plumbing every resource kind shares. Allocate takes an
// object from the kind's own pool and runs its set-up with the name; Recycle2Cache gives it back
// (the pool resets it and keeps it while below its cap).

#include <memory>
#include <string>

#include "framework/runtime/object_pool.h"

namespace fw {

template <class Derived, class Base>
class PooledRes : public Base {
public:
    static std::shared_ptr<Derived> Allocate(const std::string& name) {
        std::shared_ptr<Derived> res = ObjectPool<Derived>::S().Allocate();
        res->SetUp(name);
        return res;
    }
    void Recycle2Cache() override {
        ObjectPool<Derived>::S().Recycle(std::static_pointer_cast<Derived>(this->shared_from_this()));
    }

protected:
    std::shared_ptr<Derived> Self() { return std::static_pointer_cast<Derived>(this->shared_from_this()); }
};

}  // namespace fw
