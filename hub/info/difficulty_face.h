#pragma once
// DifficultyFace and DifficultyLabel: the picture and the rolling label of the game-info page
// that follow the difficulty slider's value (0 Easy, 1 Medium, 2 Hard). Offsets are local, in
// canvas units, `interval` apart.

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace hub {

class DifficultyFace : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    DifficultyFace() : engine::Behaviour(engine::kHookNone) {}
    engine::Ref<engine::Image> easy, medium, hard;
    float interval = 465;
    void UpdateValue(float value);
};

class DifficultyLabel : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    DifficultyLabel() : engine::Behaviour(engine::kHookNone) {}
    engine::Ref<engine::Text> easy, medium, hard;
    float interval = 60;
    void UpdateValue(float value);
    // Sets the local rotation of `tf` about x to `angle` degrees.
    static void UpdateAngle(engine::Transform& tf, float angle);
};

}  // namespace hub
