#pragma once
// The event-report manager: reads "Config/event_config", creates one adapter per enabled platform
// (analytics, social, attribution; at most one each, in the order of the entries) and routes every
// report to the adapter of one platform, or to all of them in creation order, optionally only once
// per install (a mark "<platform>_<event>" in the plain preference store).
//
// Reports made before the manager has settled (its initialisation has created the adapters, or
// failed, or an adapter was added directly) are held and delivered, in order, when it settles, so
// the first screens' events are not lost.
//
// Reports may come from any thread (the mediation SDK's callbacks report through here); the
// adapter list is guarded. Adapters live as long as the manager, which lives for the process.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routines/routine.h"
#include "framework/runtime/singleton.h"
#include "sdk/events/base_event_report_adapter.h"
#include "sdk/events/event_report_config.h"

namespace sdk {

class FirebaseMgr;

class EventReportMgr : public fw::TSingleton<EventReportMgr> {
public:
    // `firebase` (the process-wide readiness manager by default) must outlive the manager.
    EventReportMgr();
    explicit EventReportMgr(FirebaseMgr& firebase) : m_Firebase(firebase) {}

    static constexpr std::string_view m_LogTag = "[EventLog]:";

    // The initialisation routine: ends at once when it ran before; otherwise loads and parses the
    // configuration, creates the adapters and ends on the next resume. A missing asset, a text
    // that is not a list or an enabled entry whose platform does not parse ends it early (logged).
    engine::Routine Init(std::string configFile);

    void ReportEvent(std::string_view eventName, EventPlatform plat, bool single = false);
    void ReportEvent(std::string_view eventName, std::string_view argName, std::int32_t argValue, EventPlatform plat,
                     bool single = false);
    void ReportEvent(std::string_view eventName, std::string_view argName, std::string_view argValue,
                     EventPlatform plat, bool single = false);
    void ReportEvent(std::string_view eventName, std::string_view argName, double argValue, EventPlatform plat,
                     bool single = false);
    void ReportEvent(std::string_view eventName, const EventArgs& args, EventPlatform plat, bool single = false);

    // Stores an adapter that has been started, unless the platform has one already (then false).
    bool AddAdapter(EventPlatform plat, std::shared_ptr<BaseEventReportAdapter> adapter);
    // The adapter of that platform, or null. Not owned; it lives as long as the manager.
    BaseEventReportAdapter* GetEventReportAdapter(EventPlatform plat) const;
    // Whether the once-only mark of the event was set before; sets it when it was not.
    bool CheckIsReported(std::string_view eventName, EventPlatform plat);

    // "[EventLog]:" + text on the Normal channel.
    static void Log(std::string_view text);

    bool inited() const;
    const std::vector<EventReportConfig>& configs() const { return m_Configs; }

private:
    // Returns false when an enabled entry's platform does not parse (the remaining entries are
    // not looked at).
    bool InitAdapters();
    // Reads the configuration and creates its adapters; false when it stopped early (logged).
    bool LoadAndCreateAdapters(const std::string& configFile);
    // Marks the manager settled and delivers the held reports.
    void Settle();
    // Holds `report` when the manager has not settled yet (true), else leaves it to the caller.
    bool HoldUntilSettled(std::function<void()> report);
    void CreateAdapter(EventPlatform plat, const EventReportConfig& config);
    // The adapters to report to: all of them for All, else the one of the platform (none when
    // the once-only mark stops the report).
    std::vector<std::shared_ptr<BaseEventReportAdapter>> Targets(std::string_view eventName, EventPlatform plat,
                                                                 bool single);

    FirebaseMgr& m_Firebase;
    mutable std::mutex m_Mutex;  // guards m_Inited, m_Settled, m_Held and m_Adapters
    bool m_Inited = false;
    bool m_Settled = false;
    std::vector<std::function<void()>> m_Held;
    std::vector<std::pair<EventPlatform, std::shared_ptr<BaseEventReportAdapter>>> m_Adapters;
    std::vector<EventReportConfig> m_Configs;  // main thread only
};

}  // namespace sdk
