#pragma once
// UIRotate: turns its element about its own z axis at a constant speed, in scaled time.

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace hub {

class UIRotate : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    UIRotate() : engine::Behaviour(engine::kHookUpdate) {}

    float speed = 0;  // degrees per second

protected:
    void Update() override;
};

}  // namespace hub
