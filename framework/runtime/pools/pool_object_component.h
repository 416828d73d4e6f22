#pragma once
// A component of a pooled copy that wants to hear when the copy goes back to its pool (to clear
// its state). The hook runs on every recycle, also when the pool is full and destroys the copy.

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace fw {

class PoolObjectComponent : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    PoolObjectComponent() : engine::Behaviour(engine::kHookNone) {}
    virtual void OnReset2Cache() {}

protected:
    explicit PoolObjectComponent(unsigned hooks) : engine::Behaviour(hooks) {}
};

}  // namespace fw
