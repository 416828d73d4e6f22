#pragma once
// ToggleExtend: shows one of two objects by a toggle's state (the toggle on the same object when
// none is set; without a toggle it does nothing).

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

namespace fw {

class ToggleExtend : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    ToggleExtend() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::SceneObject> m_EnableStateRoot;   // shown while the toggle is on
    engine::Ref<engine::SceneObject> m_DisableStateRoot;  // shown while it is off

    engine::Toggle* toggle() const { return m_Toggle.Get(); }
    // Replace a state object: the previous one is hidden, the new one shown by the toggle's state.
    void SetEnableStateRoot(engine::SceneObject* go);
    void SetDisableStateRoot(engine::SceneObject* obj);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChange(bool on);
    bool IsOn() const { return m_Toggle && m_Toggle->IsOn(); }

    engine::Delegate<void(bool)> m_Listener;
};

}  // namespace fw
