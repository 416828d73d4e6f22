/*
 * Undoes recorded subscriptions as a group; Reset has to do so before it clears the bus pointer,
 * since without a bus the records are dropped but the listeners stay subscribed.
 */
#include "framework/runtime/event_register.h"

#include "engine/core/log.h"

namespace fw {

void EventRegister::UnRegisterAll() {
    if (m_EventSystem) {
        for (auto it = m_DataList.rbegin(); it != m_DataList.rend(); ++it) {
            m_EventSystem->UnRegister(it->m_Key, it->m_Listener);
        }
    }
    m_DataList.clear();
}

void EventRegister::Reset() {
    UnRegisterAll();
    m_EventSystem = nullptr;
}

void EventRegister::ReportNoBus() { engine::log::Error("EventRegister::Register without an event system"); }

}  // namespace fw
