#pragma once
// UIClickSoundComponent: plays a named sound through the audio service when a button or toggle
// calls it (soundName, else the class-wide defaultSoundName).

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace fw {

class UIClickSoundComponent : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    UIClickSoundComponent() : engine::Behaviour(engine::kHookNone) {}

    std::string soundName;
    static inline std::string defaultSoundName;  // empty unless a caller sets it

    // Once, not looped; with no name "sound name is null!!!" is logged and nothing plays.
    void PlaySound();
    void PlayToggleSound(bool /*isOn*/) { PlaySound(); }
};

}  // namespace fw
