#pragma once
// The analytics adapter: sends reports to the analytics SDK once it is ready and keeps the
// reports that come earlier in caches by value kind, replayed once on the main thread after
// readiness: the names, then the text, 32-bit, double, 64-bit and map events, each kind in the
// order reported. Reports made between readiness and the replay go out at once.
//
// Reports may come from any thread. One lock covers the caches and the switch to sending, so a
// report is either cached before the replay takes the caches or sent directly: none is lost.
// Map events are cached as a copy of the caller's map at the time of the report.

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sdk/events/base_event_report_adapter.h"

namespace sdk {

class FirebaseMgr;

template <class T>
struct CacheToReportEvent {
    std::string eventName;
    std::vector<std::pair<std::string, T>> args;
};

class FirebaseEventAdapter : public BaseEventReportAdapter {
public:
    // `firebase` must outlive the adapter.
    explicit FirebaseEventAdapter(FirebaseMgr& firebase) : m_Firebase(firebase) {}

    // Main thread.
    void Init(EventPlatform plat, std::string_view appId) override;
    void ReportEvent(std::string_view eventName) override;
    void ReportEvent(std::string_view eventName, std::string_view argName, std::string_view argValue) override;
    void ReportEvent(std::string_view eventName, std::string_view argName, std::int32_t argValue) override;
    void ReportEvent(std::string_view eventName, std::string_view argName, double argValue) override;
    void ReportEvent(std::string_view eventName, std::string_view argName, std::int64_t argValue) override;
    void ReportEvent(std::string_view eventName, const EventArgs& args) override;

    // Replays and empties the caches. Main thread.
    void DoCacheEvent();

private:
    struct Caches {
        std::vector<std::string> names;
        std::vector<CacheToReportEvent<std::string>> strings;
        std::vector<CacheToReportEvent<std::int32_t>> ints;
        std::vector<CacheToReportEvent<double>> doubles;
        std::vector<CacheToReportEvent<std::int64_t>> longs;
        std::vector<std::pair<std::string, EventArgs>> dics;  // name and map
    };

    void OnReady();
    // True when the event was cached (not ready yet).
    template <class T>
    bool Cache(std::vector<CacheToReportEvent<T>> Caches::*list, std::string_view eventName, std::string_view argName,
               T value);
    template <class T>
    void Send(std::string_view eventName, std::string_view argName, const T& value, std::string_view shown);

    FirebaseMgr& m_Firebase;
    std::mutex m_Mutex;  // guards m_Caches and the switch of `inited` to true
    Caches m_Caches;
};

}  // namespace sdk
