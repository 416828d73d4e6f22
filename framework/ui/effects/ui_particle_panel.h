#pragma once
// UIParticlePanel: the top-layer panel that hosts UI effects; its object is the parent of every
// effect the effect manager shows in the UI. Registered under EngineUI::UIParticlePanel with a
// cache count of 1 by the effect manager.

#include "framework/ui/abstract_panel.h"

namespace fw {

class UIParticlePanel : public AbstractPanel {
    TOVEX_COMPONENT_TYPE()
};

}  // namespace fw
