#pragma once
// Toggle: a selectable switch. A click flips isOn (when active and interactable); its graphic
// (the check mark) shows while on. In a toggle group, turning one on turns the others off, and the
// last one on stays on unless the group allows switching off.

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    Toggle() = default;
    ListenerList<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return m_IsOn; }
    // Sets the value; onValueChanged runs when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool IsOnField() const { return m_IsOn; }
    void SetIsOnField(bool on) { m_IsOn = on; }
    bool m_IsOn = true;
    Ref<ToggleGroup> m_Group;
};

class ToggleGroup : public UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void Register(Toggle& t);
    void Unregister(Toggle& t);

private:
    std::vector<Ref<Toggle>> m_Toggles;
};

}  // namespace engine
