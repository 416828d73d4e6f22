/*
 * Sends reports to the analytics SDK, keeping those that arrive too early until it is ready. Here
 * inited means that the SDK is ready, not merely that Init ran: Init registers OnReady, which
 * raises the flag and posts DoCacheEvent to the main thread. Until then each ReportEvent overload
 * stores its call in m_Caches; DoCacheEvent later feeds the stored calls through the same
 * overloads, which now send them. m_Mutex guards the caches together with the change of the flag.
 */
#include "sdk/events/firebase_event_adapter.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/log.h"
#include "engine/vendor/vendor_sdks.h"
#include "framework/runtime/app_config.h"
#include "framework/runtime/thread_mgr.h"
#include "sdk/events/event_report_mgr.h"
#include "sdk/events/firebase_mgr.h"
#include "sdk/sdk_redaction.h"

namespace sdk {
namespace {

engine::vendor::AnalyticsSdk& Analytics() { return engine::vendor::Sdks().Analytics(); }

template <class T>
std::string ValueText(T value) {
    return EventValueText(EventValue(value));
}

// A map value as an analytics parameter: text stays text; any other value whose text reads as a
// 64-bit integer is an integer (so 2.0 goes out as 2), else as a double a double, else it has no
// value (logged).
engine::vendor::AnalyticsParameter ToParameter(const std::string& name, const EventValue& value) {
    // Text is not parsed, so the string "12" stays text while the integer 12 goes out as an
    // integer.
    if (const auto* text = std::get_if<std::string>(&value)) return {name, *text};
    const std::string shown = EventValueText(value);
    const char* first = shown.data();
    const char* last = shown.data() + shown.size();
    std::int64_t integer = 0;
    // Requiring r.ptr == last rejects partial matches: for "2.5" the integer parse stops at the
    // point, and the double parse below takes the whole text. The form of the text decides, not
    // the size of the number: 100000.0 is written "1e+05", its shortest form, and so goes out as a
    // double. A bool reads "True" or "False", matches neither parse and ends without a value.
    if (auto r = std::from_chars(first, last, integer); !shown.empty() && r.ec == std::errc() && r.ptr == last) {
        return {name, integer};
    }
    double number = 0;
    if (auto r = std::from_chars(first, last, number); !shown.empty() && r.ec == std::errc() && r.ptr == last) {
        return {name, number};
    }
    engine::log::Error("firebase event args error:{}", name);
    return {name, std::monostate{}};
}

}  // namespace

void FirebaseEventAdapter::Init(EventPlatform plat, std::string_view appId) {
    if (inited()) return;
    SetPlatform(plat);
    ApplySdkRedaction();
    if (fw::AppConfig::S().appMode == fw::APP_MODE::DebugMode) {
        Analytics().SetLogLevel(engine::vendor::AnalyticsLogLevel::Debug);
    }
    // The action captures this, so the adapter must stay alive until the SDK becomes ready.
    // OnReady takes m_Mutex itself, and Init does not hold it here.
    m_Firebase.TryAddInitAction([this] { OnReady(); });
    EventReportMgr::Log(fmt::format("init {}:{}", fw::EnumToString(plat), LoggedSecret(appId)));
}

void FirebaseEventAdapter::OnReady() {
    {
        // The flag is atomic, yet it is raised under the mutex because the report methods test it
        // and store under that same lock. An event is therefore either cached before the flag
        // rises, and found by DoCacheEvent, or sent directly; otherwise one could be stored after
        // the swap and stay there.
        const std::lock_guard lock(m_Mutex);
        SetInited();
    }
    EventReportMgr::Log("firebase event ready");
    if (fw::ThreadMgr* threads = fw::ThreadMgr::S()) threads->RunOnMainThread([this] { DoCacheEvent(); });
}

template <class T>
bool FirebaseEventAdapter::Cache(std::vector<CacheToReportEvent<T>> Caches::*list, std::string_view eventName,
                                 std::string_view argName, T value) {
    // Returns true when the event was stored and the caller has nothing left to do, false when it
    // must send. The member pointer selects the list that matches the value's type.
    const std::lock_guard lock(m_Mutex);
    if (inited()) return false;
    CacheToReportEvent<T> entry{std::string(eventName), {}};
    entry.args.emplace_back(std::string(argName), std::move(value));
    (m_Caches.*list).push_back(std::move(entry));
    return true;
}

template <class T>
void FirebaseEventAdapter::Send(std::string_view eventName, std::string_view argName, const T& value,
                                std::string_view shown) {
    // A standard exception from the SDK is logged and goes no further, so a failed report does not
    // disturb the caller. The SDK gets the plain value, while the log gets the shown text by way
    // of LoggedParameter.
    try {
        Analytics().LogEvent(eventName, argName, value);
        EventReportMgr::Log(fmt::format("{}:eventName={},Name={},Value={}", fw::EnumToString(platform()), eventName,
                                        argName, LoggedParameter(argName, shown)));
    } catch (const std::exception& e) {
        engine::log::Error("firebase event report error:{}", e.what());
    }
}

void FirebaseEventAdapter::ReportEvent(std::string_view eventName) {
    {
        const std::lock_guard lock(m_Mutex);
        if (!inited()) {
            m_Caches.names.emplace_back(eventName);
            return;
        }
    }
    try {
        Analytics().LogEvent(eventName);
        EventReportMgr::Log(fmt::format("{}:{}", fw::EnumToString(platform()), eventName));
    } catch (const std::exception& e) {
        engine::log::Error("firebase log error:{}", e.what());
    }
}

void FirebaseEventAdapter::ReportEvent(std::string_view eventName, std::string_view argName,
                                       std::string_view argValue) {
    // The copy gives the cache its own text, as the caller's view may not last until the replay.
    if (Cache(&Caches::strings, eventName, argName, std::string(argValue))) return;
    Send(eventName, argName, argValue, argValue);
}

void FirebaseEventAdapter::ReportEvent(std::string_view eventName, std::string_view argName, std::int32_t argValue) {
    if (Cache(&Caches::ints, eventName, argName, argValue)) return;
    // The temporary text lives until Send returns, which is long enough because Send uses the view
    // only during the call.
    Send(eventName, argName, argValue, ValueText(argValue));
}

void FirebaseEventAdapter::ReportEvent(std::string_view eventName, std::string_view argName, double argValue) {
    if (Cache(&Caches::doubles, eventName, argName, argValue)) return;
    Send(eventName, argName, argValue, ValueText(argValue));
}

void FirebaseEventAdapter::ReportEvent(std::string_view eventName, std::string_view argName, std::int64_t argValue) {
    if (Cache(&Caches::longs, eventName, argName, argValue)) return;
    Send(eventName, argName, argValue, ValueText(argValue));
}

void FirebaseEventAdapter::ReportEvent(std::string_view eventName, const EventArgs& args) {
    {
        // The lock covers just the test and the store; the parameters are built and sent after it
        // is released.
        const std::lock_guard lock(m_Mutex);
        if (!inited()) {
            m_Caches.dics.emplace_back(std::string(eventName), args);
            return;
        }
    }
    std::vector<engine::vendor::AnalyticsParameter> parameters;
    parameters.reserve(args.size());
    std::string description;
    for (const auto& [name, value] : args) {
        description += fmt::format("key={},value={}|", name, LoggedParameter(name, EventValueText(value)));
        parameters.push_back(ToParameter(name, value));
    }
    try {
        Analytics().LogEvent(eventName, parameters);
        EventReportMgr::Log(fmt::format("{}:{}:{}", fw::EnumToString(platform()), eventName, description));
    } catch (const std::exception& e) {
        engine::log::Error("firebase event report error:{}", e.what());
    }
}

void FirebaseEventAdapter::DoCacheEvent() {
    Caches caches;
    {
        const std::lock_guard lock(m_Mutex);
        // Swapping the caches into a local lets the replay run unlocked, which it must, since
        // ReportEvent locks m_Mutex again. It also leaves m_Caches empty, so nothing is replayed
        // twice.
        std::swap(caches, m_Caches);
    }
    EventReportMgr::Log("do cache event");
    for (const std::string& name : caches.names) {
        EventReportMgr::Log("do normal cache event:name = " + name);
        ReportEvent(name);
    }
    // The stored value's type selects the ReportEvent overload. Replay goes kind by kind, not in
    // the order of the calls: a name-only event cached after an integer one is still sent before
    // it. New reports made since the flag rose may also go out ahead of the cached ones.
    const auto replay = [this](const auto& list, std::string_view kind) {
        for (const auto& entry : list) {
            EventReportMgr::Log(fmt::format("do cache {} event:name = {},args = {}", kind, entry.eventName,
                                            entry.args.size()));
            for (const auto& [name, value] : entry.args) ReportEvent(entry.eventName, name, value);
        }
    };
    replay(caches.strings, "string");
    replay(caches.ints, "int");
    replay(caches.doubles, "double");
    replay(caches.longs, "long");
    for (const auto& [name, args] : caches.dics) {
        EventReportMgr::Log(fmt::format("do cache dic event:name = {},args = {}", name, args.size()));
        ReportEvent(name, args);
    }
}

}  // namespace sdk
