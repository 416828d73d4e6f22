/*
 * Keeps a toggle's on state, its graphic and its group in step. Clicks and setters meet in Set,
 * which settles the value with the group before it updates the graphic and notifies. A group
 * switches its other members off by writing their state directly, without going back through Set.
 * Toggles join the group's list when enabled and leave it when disabled.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

const TypeInfo& Toggle::StaticType() {
    // Writing the isOn property stores the value alone; the group rule and the graphic catch up in
    // OnEnable.
    static const TypeInfo info = TypeInfo::Make<Toggle>("Toggle", &Selectable::StaticType())
                                     .Property("isOn", &Toggle::IsOnField, &Toggle::SetIsOnField)
                                     .Field("graphic", &Toggle::graphic)
                                     .Field("group", &Toggle::m_Group);
    return info;
}

const TypeInfo& ToggleGroup::StaticType() {
    static const TypeInfo info = TypeInfo::Make<ToggleGroup>("ToggleGroup", &Behaviour::StaticType())
                                     .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    return info;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_Group.Get()) {
        g->Register(*this);
        // Settles without notifying: when two toggles of an active group start on, the one enabled
        // later stays on.
        if (m_IsOn && g->IsActiveAndEnabled()) g->NotifyToggleOn(*this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_Group.Get()) g->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, while m_Group still refers to it.
    if (ToggleGroup* old = m_Group.Get()) old->Unregister(*this);
    m_Group = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        if (m_IsOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_IsOn) return;
    m_IsOn = on;
    ToggleGroup* g = m_Group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // m_IsOn already holds the new value, so AnyTogglesOn counts this toggle as it would
        // become. Switching off the only one on, with allowSwitchOff false, finds none on and
        // turns it back on.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            m_IsOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(m_IsOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        Color t = g->Tint();
        t.a = m_IsOn ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : m_Toggles) {
        if (t && t->IsOn()) out.push_back(t.Get());
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // With this false, Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    const auto toggles = m_Toggles;
    for (const auto& t : toggles) {
        if (t) t->Set(false, notify);
    }
    allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Iterates a copy, because a listener run below may register or unregister toggles.
    const auto toggles = m_Toggles;
    for (const auto& t : toggles) {
        if (!t || t.Get() == &toggle || !t->IsOn()) continue;
        // Off without the group's checks (the one turned on keeps the group satisfied).
        t->m_IsOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Register(Toggle& t) {
    std::erase_if(m_Toggles, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(m_Toggles.begin(), m_Toggles.end(), Ref<Toggle>(&t)) == m_Toggles.end()) m_Toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(m_Toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

}  // namespace engine
