#pragma once
// EffectCard: the base of the effect panel's dialogs and prompts that are UI items (the UI
// component base), with the steps they share: show and hide their node.

#include "engine/core/scene_object.h"
#include "hub/base/ui_component_base.h"

namespace hub {

class EffectCard : public UIComponentBase {
public:
    void ShowNode() { Owner().SetActive(true); }
    void HideNode() { Owner().SetActive(false); }
};

}  // namespace hub
