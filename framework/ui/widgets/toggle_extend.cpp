/*
 * Listens to a toggle and activates one root object while deactivating the other. The listener is
 * added in Awake and removed in OnDestroy, and replacing a root later applies the toggle's state
 * to the new object at once.
 */
#include "framework/ui/widgets/toggle_extend.h"

namespace fw {

const engine::TypeInfo& ToggleExtend::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ToggleExtend>("ToggleExtend", &engine::Behaviour::StaticType())
                                             .Field("m_Toggle", &ToggleExtend::m_Toggle)
                                             .Field("m_EnableStateRoot", &ToggleExtend::m_EnableStateRoot)
                                             .Field("m_DisableStateRoot", &ToggleExtend::m_DisableStateRoot);
    return info;
}

void ToggleExtend::Awake() {
    if (!m_Toggle) m_Toggle = Owner().GetComponent<engine::Toggle>();
    // Leaves m_Listener unbound, which OnDestroy checks before removing it.
    if (!m_Toggle) return;
    m_Listener = engine::Delegate<void(bool)>::Bind(this, &ToggleExtend::OnValueChange);
    m_Toggle->onValueChanged.Add(m_Listener);
    // Brings the roots into line with the starting state, without waiting for a first change.
    OnValueChange(m_Toggle->IsOn());
}

void ToggleExtend::OnDestroy() {
    if (engine::Toggle* t = m_Toggle.Get(); t && m_Listener) t->onValueChanged.Remove(m_Listener);
}

void ToggleExtend::OnValueChange(bool on) {
    if (engine::SceneObject* root = m_EnableStateRoot.Get()) root->SetActive(on);
    if (engine::SceneObject* root = m_DisableStateRoot.Get()) root->SetActive(!on);
}

void ToggleExtend::SetEnableStateRoot(engine::SceneObject* go) {
    // Hiding the old root first matters when the same object is passed again: it ends up in the
    // toggle's state, not hidden. Null just clears the root.
    if (engine::SceneObject* old = m_EnableStateRoot.Get()) old->SetActive(false);
    if (go) go->SetActive(IsOn());
    m_EnableStateRoot = go;
}

void ToggleExtend::SetDisableStateRoot(engine::SceneObject* obj) {
    if (engine::SceneObject* old = m_DisableStateRoot.Get()) old->SetActive(false);
    // Without a toggle IsOn() is false, so a new object here is shown.
    if (obj) obj->SetActive(!IsOn());
    m_DisableStateRoot = obj;
}

}  // namespace fw
