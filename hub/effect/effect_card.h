#pragma once
// EffectCard: the base of the effect panel's dialogs and prompts that the layout treats as UI
// items (the UI component base), with the steps they share: show and hide their node.

#include "engine/core/scene_object.h"
#include "engine/ui/ui_behaviour.h"

namespace hub {

class EffectCard : public engine::UIBehaviour {
public:
    void ShowNode() { Owner().SetActive(true); }
    void HideNode() { Owner().SetActive(false); }
};

}  // namespace hub
