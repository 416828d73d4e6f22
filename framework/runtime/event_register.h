#pragma once
// Remembers the subscriptions made through it on one bus, so that they can be removed together.
// The bus is not owned and must outlive the register's subscriptions (UnRegisterAll or Reset
// before the bus goes). Main thread only.

#include <vector>

#include "framework/runtime/cacheable.h"
#include "framework/runtime/enum_event_system.h"

namespace fw {

class EventRegister : public ICacheAble {
public:
    EventRegister() = default;
    explicit EventRegister(EnumEventSystem* eventSystem) : m_EventSystem(eventSystem) {}

    EnumEventSystem* eventSystem() const { return m_EventSystem; }
    void eventSystem(EnumEventSystem* bus) { m_EventSystem = bus; }

    // Subscribes on the bus and, when the bus accepts, remembers the subscription. Without a bus
    // nothing happens but an error line.
    template <EventKey K>
    void Register(K key, const OnEvent& l) {
        if (!m_EventSystem) {
            ReportNoBus();
            return;
        }
        if (m_EventSystem->Register(key, l)) m_DataList.push_back({EventKeyValue(key), l});
    }

    // Removes every remembered subscription from the bus, the most recent first.
    void UnRegisterAll();
    // UnRegisterAll, then forgets the bus.
    void Reset();
    void OnCacheReset() override { Reset(); }
    bool cacheFlag() const override { return m_CacheFlag; }
    void cacheFlag(bool cached) override { m_CacheFlag = cached; }

private:
    struct EventRegisterUnit {
        int m_Key;
        OnEvent m_Listener;
    };
    static void ReportNoBus();

    std::vector<EventRegisterUnit> m_DataList;
    EnumEventSystem* m_EventSystem = nullptr;  // not owned
    bool m_CacheFlag = false;
};

}  // namespace fw
