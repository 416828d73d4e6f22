#pragma once
// InitOnStart: refills the LoopScrollRect on the same object from item 0 when the object starts.

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace fw {

class InitOnStart : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    InitOnStart() : engine::Behaviour(engine::kHookNone) {}

protected:
    void Start() override;
};

}  // namespace fw
