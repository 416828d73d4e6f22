/*
 * Supplies the panel's type record, built on first use with AbstractPanel as its base.
 */
#include "framework/ui/effects/ui_particle_panel.h"

namespace fw {

const engine::TypeInfo& UIParticlePanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<UIParticlePanel>("UIParticlePanel", &AbstractPanel::StaticType());
    return info;
}

}  // namespace fw
