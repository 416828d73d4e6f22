#pragma once
// The base of the event-report adapters: one per outside service, started once with its platform
// and the configuration's app id, then handed reports in six forms (name only, one parameter of
// text, 32-bit, double or 64-bit value, or a parameter map). Reports may arrive on the mediation
// SDK's callback thread as well as on the main thread; each adapter is safe for that.

#include <atomic>
#include <cstdint>
#include <string_view>

#include "sdk/events/event_args.h"
#include "sdk/events/event_platform.h"

namespace sdk {

class BaseEventReportAdapter {
public:
    virtual ~BaseEventReportAdapter() = default;

    virtual void Init(EventPlatform plat, std::string_view appId) = 0;
    virtual void ReportEvent(std::string_view eventName) = 0;
    virtual void ReportEvent(std::string_view eventName, std::string_view argName, std::string_view argValue) = 0;
    virtual void ReportEvent(std::string_view eventName, std::string_view argName, std::int32_t argValue) = 0;
    virtual void ReportEvent(std::string_view eventName, std::string_view argName, double argValue) = 0;
    virtual void ReportEvent(std::string_view eventName, std::string_view argName, std::int64_t argValue) = 0;
    virtual void ReportEvent(std::string_view eventName, const EventArgs& args) = 0;

    bool inited() const { return m_Inited.load(std::memory_order_acquire); }
    EventPlatform platform() const { return m_Platform.load(std::memory_order_acquire); }

protected:
    void SetInited() { m_Inited.store(true, std::memory_order_release); }
    void SetPlatform(EventPlatform plat) { m_Platform.store(plat, std::memory_order_release); }

private:
    std::atomic<bool> m_Inited{false};
    std::atomic<EventPlatform> m_Platform{EventPlatform::All};
};

}  // namespace sdk
