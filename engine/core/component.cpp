/*
 * Forwards a component's common queries to its owner and turns changes of the enabled flag into
 * LifeCycle calls while the behaviour is awake and its owner active.
 */
#include "engine/core/component.h"

#include "engine/core/field_table.h"
#include "engine/core/life_cycle.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }

const std::string& Component::Name() const { return m_Owner->Name(); }

void Behaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // The flag is already stored here, so a dormant or inactive behaviour keeps the new setting
    // without its hooks running.
    if (!IsAwake() || IsDestroyRequested() || !Owner().ActiveInHierarchy()) return;
    if (enabled && !m_Live) LifeCycle::Enable(*this);
    else if (!enabled && m_Live) LifeCycle::Disable(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return m_Live; }

const TypeInfo& Behaviour::StaticType() {
    static const TypeInfo info =
        TypeInfo::Make<Behaviour>("Behaviour").Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    return info;
}

}  // namespace engine
