/*
 * Creates the configured adapters and routes reports to them. The ReportEvent overloads share one
 * path: HoldUntilSettled may store the call for later, otherwise Targets picks the adapters and
 * each is called with the mutex released. Init loads the configuration and then settles whether or
 * not that worked, so held reports are not kept back by a bad configuration. m_Mutex is not
 * recursive, so no method may call another locking method while holding it.
 */
#include "sdk/events/event_report_mgr.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "framework/runtime/json_helper.h"
#include "framework/util/log.h"
#include "sdk/events/adjust_adapter.h"
#include "sdk/events/facebook_event_adapter.h"
#include "sdk/events/firebase_event_adapter.h"
#include "sdk/events/firebase_mgr.h"

namespace sdk {

EventReportMgr::EventReportMgr() : m_Firebase(FirebaseMgr::S()) {}

// The file name is taken by value so that the coroutine frame owns it across the suspension. The
// lock sits in its own block and is released before the adapters are created, as AddAdapter takes
// it again.
engine::Routine EventReportMgr::Init(std::string configFile) {
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Inited) co_return;
        m_Inited = true;
    }
    Log("init");
    const bool created = LoadAndCreateAdapters(configFile);
    Settle();
    if (created) co_await engine::Wait::Frame();
}

bool EventReportMgr::LoadAndCreateAdapters(const std::string& configFile) {
    const engine::Resources resources;
    if (!resources.Locate(configFile, engine::AssetKind::Text)) return false;
    const auto asset = resources.LoadText(configFile);
    if (!asset) return false;
    auto configs = fw::JsonHelper::ToObject<std::vector<EventReportConfig>>(asset->text);
    if (!configs) {
        engine::log::Error("config is null");
        return false;
    }
    m_Configs = std::move(*configs);
    return InitAdapters();
}

// The held reports are swapped out and run after the lock is released, because each one calls
// ReportEvent, which locks m_Mutex again and would deadlock. The flag is raised first, or the
// replayed reports would be held once more.
void EventReportMgr::Settle() {
    std::vector<std::function<void()>> held;
    {
        const std::lock_guard lock(m_Mutex);
        m_Settled = true;
        held.swap(m_Held);
    }
    for (auto& report : held) report();
}

// The test and the push share one lock with the swap in Settle, so a report is either in the list
// that gets delivered or sees the flag and goes out directly. On true the caller must return, as
// the report is now stored.
bool EventReportMgr::HoldUntilSettled(std::function<void()> report) {
    const std::lock_guard lock(m_Mutex);
    if (m_Settled) return false;
    m_Held.push_back(std::move(report));
    return true;
}

// A disabled entry is skipped before its platform is parsed, so a bad name there does no harm.
// With three enabled entries of which the second does not parse, the first adapter stays in use
// and the third is not created.
bool EventReportMgr::InitAdapters() {
    for (const EventReportConfig& config : m_Configs) {
        if (!config.enable) continue;
        const auto plat = config.platform();
        if (!plat) {
            engine::log::Error("event config: \"{}\" is not a platform", config.platformName);
            return false;
        }
        if (*plat != EventPlatform::All) CreateAdapter(*plat, config);
    }
    return true;
}

void EventReportMgr::CreateAdapter(EventPlatform plat, const EventReportConfig& config) {
    // A second entry for the same platform stops here, before another adapter is built and
    // started.
    if (GetEventReportAdapter(plat)) return;
    std::shared_ptr<BaseEventReportAdapter> adapter;
    switch (plat) {
        case EventPlatform::Firebase: adapter = std::make_shared<FirebaseEventAdapter>(m_Firebase); break;
        case EventPlatform::Facebook: adapter = std::make_shared<FacebookEventAdapter>(); break;
        case EventPlatform::Adjust: adapter = std::make_shared<AdjustAdapter>(); break;
        default: return;  // a number that names no member
    }
    // The adapter is started before it is added to the list, so no other thread can report to it
    // half set up.
    adapter->Init(plat, config.appId);
    AddAdapter(plat, std::move(adapter));
}

bool EventReportMgr::AddAdapter(EventPlatform plat, std::shared_ptr<BaseEventReportAdapter> adapter) {
    const std::lock_guard lock(m_Mutex);
    for (const auto& entry : m_Adapters) {
        if (entry.first == plat) return false;
    }
    m_Adapters.emplace_back(plat, std::move(adapter));
    m_Settled = true;
    return true;
}

bool EventReportMgr::inited() const {
    const std::lock_guard lock(m_Mutex);
    return m_Inited;
}

// The raw pointer survives growth of the list, because only the shared pointers move, not the
// adapters.
BaseEventReportAdapter* EventReportMgr::GetEventReportAdapter(EventPlatform plat) const {
    const std::lock_guard lock(m_Mutex);
    for (const auto& [p, adapter] : m_Adapters) {
        if (p == plat) return adapter.get();
    }
    return nullptr;
}

// The mark belongs to the requested target, not to the adapters reached: an event "login" sent
// once to All sets "All_login" and can still be sent once to Firebase under "Firebase_login".
bool EventReportMgr::CheckIsReported(std::string_view eventName, EventPlatform plat) {
    const std::string key = fw::EnumToString(plat) + "_" + std::string(eventName);
    engine::PreferenceStore& prefs = engine::Preferences();
    const int value = prefs.GetInt(key, 0);
    if (value <= 0) prefs.SetInt(key, 1);
    return value > 0;
}

std::vector<std::shared_ptr<BaseEventReportAdapter>> EventReportMgr::Targets(std::string_view eventName,
                                                                               EventPlatform plat, bool single) {
    // Runs before the lock is taken, so preference access does not block other reporting threads.
    // The list returned below holds shared pointers, so the caller can use the adapters without
    // the lock.
    if (single && CheckIsReported(eventName, plat)) return {};
    std::vector<std::shared_ptr<BaseEventReportAdapter>> targets;
    const std::lock_guard lock(m_Mutex);
    for (const auto& [p, adapter] : m_Adapters) {
        if (plat == EventPlatform::All || p == plat) targets.push_back(adapter);
    }
    return targets;
}

// The held copy owns its name, since the caller's view may be gone by the time Settle runs it. The
// once-only mark is tested in Targets, after the hold, so of two held once-only reports of one
// event the first is sent and sets the mark, and the second is dropped.
void EventReportMgr::ReportEvent(std::string_view eventName, EventPlatform plat, bool single) {
    if (HoldUntilSettled([this, name = std::string(eventName), plat, single] { ReportEvent(name, plat, single); }))
        return;
    for (const auto& adapter : Targets(eventName, plat, single)) adapter->ReportEvent(eventName);
}

void EventReportMgr::ReportEvent(std::string_view eventName, std::string_view argName, std::int32_t argValue,
                                 EventPlatform plat, bool single) {
    if (HoldUntilSettled([this, name = std::string(eventName), arg = std::string(argName), argValue, plat, single] {
            ReportEvent(name, arg, argValue, plat, single);
        }))
        return;
    for (const auto& adapter : Targets(eventName, plat, single)) adapter->ReportEvent(eventName, argName, argValue);
}

void EventReportMgr::ReportEvent(std::string_view eventName, std::string_view argName, std::string_view argValue,
                                 EventPlatform plat, bool single) {
    if (HoldUntilSettled([this, name = std::string(eventName), arg = std::string(argName),
                          value = std::string(argValue), plat, single] {
            ReportEvent(name, arg, std::string_view(value), plat, single);
        }))
        return;
    for (const auto& adapter : Targets(eventName, plat, single)) adapter->ReportEvent(eventName, argName, argValue);
}

void EventReportMgr::ReportEvent(std::string_view eventName, std::string_view argName, double argValue,
                                 EventPlatform plat, bool single) {
    if (HoldUntilSettled([this, name = std::string(eventName), arg = std::string(argName), argValue, plat, single] {
            ReportEvent(name, arg, argValue, plat, single);
        }))
        return;
    for (const auto& adapter : Targets(eventName, plat, single)) adapter->ReportEvent(eventName, argName, argValue);
}

void EventReportMgr::ReportEvent(std::string_view eventName, const EventArgs& args, EventPlatform plat, bool single) {
    if (HoldUntilSettled([this, name = std::string(eventName), args, plat, single] { ReportEvent(name, args, plat, single); }))
        return;
    for (const auto& adapter : Targets(eventName, plat, single)) adapter->ReportEvent(eventName, args);
}

void EventReportMgr::Log(std::string_view text) { fw::Log::i(std::string(m_LogTag).append(text)); }

}  // namespace sdk
