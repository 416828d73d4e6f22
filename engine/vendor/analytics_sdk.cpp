/*
 * Writes analytics calls to the event log and can simulate failures. The LogEvent overloads turn
 * their arguments into a JSON array of typed parameters and hand it to Send, which logs the event
 * and then may throw. The readiness check is answered through the dispatcher, not by a return
 * value. The mutex covers only the simulation settings and is released before the log or the
 * dispatcher is called.
 */
#include "engine/vendor/analytics_sdk.h"

#include "engine/vendor/sdk_error.h"

#include <array>

namespace engine::vendor {
namespace {

constexpr std::string_view kSdk = "analytics";

// The level is used as an index, so the names must keep the enum's order: Warning has the value 3
// and gives "warning".
std::string_view LevelName(AnalyticsLogLevel level) {
    constexpr std::array<std::string_view, 6> kNames{"verbose", "debug", "info", "warning", "error", "assert"};
    return kNames[static_cast<std::size_t>(level)];
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(EventLog& log, CallbackDispatcher& dispatcher, AnalyticsSimulation simulation)
    : m_Log(log), m_Dispatcher(dispatcher), m_Simulation(simulation) {}

void AnalyticsSdk::SetSimulation(AnalyticsSimulation simulation) {
    std::lock_guard lock(m_Mutex);
    m_Simulation = simulation;
}

void AnalyticsSdk::SetLogLevel(AnalyticsLogLevel level) {
    m_Log.Append(kSdk, "call", "SetLogLevel", Json{{"level", LevelName(level)}});
}

void AnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The status is fixed at the time of the call; a SetSimulation before delivery does not change
    // what `done` receives.
    DependencyStatus status;
    {
        std::lock_guard lock(m_Mutex);
        status = m_Simulation.dependencyStatus;
    }
    m_Log.Append(kSdk, "call", "CheckAndFixDependencies");
    // Logged when the answer is queued, so the line appears even if `done` is empty or a stopped
    // dispatcher drops the callback.
    m_Log.Append(kSdk, "callback", "DependencyStatus", Json{{"status", DependencyStatusName(status)}});
    m_Dispatcher.Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

const AnalyticsApp& AnalyticsSdk::DefaultApp() {
    m_Log.Append(kSdk, "call", "DefaultApp", Json{{"app", m_App.name}});
    return m_App;
}

Json AnalyticsSdk::ParameterArgs(std::string_view name, std::string_view type, Json value) const {
    // The name goes to the log along with the value because redaction is decided by key.
    return Json{{"name", name}, {"type", type}, {"value", m_Log.Parameter(name, std::move(value))}};
}

void AnalyticsSdk::Send(std::string_view name, Json parameters) {
    bool fail = false;
    {
        std::lock_guard lock(m_Mutex);
        // With eventFailures at 2, the next two events throw and the third passes. Test and
        // decrement share one lock, so two threads cannot use up the same failure.
        if (m_Simulation.eventFailures > 0) {
            --m_Simulation.eventFailures;
            fail = true;
        }
    }
    Json args{{"event", name}, {"parameters", std::move(parameters)}};
    if (fail) args["failed"] = true;
    // Appended before the throw, so a failed event still leaves a line, marked "failed".
    m_Log.Append(kSdk, "call", "LogEvent", std::move(args));
    if (fail) throw SdkError("analytics: scripted event failure");
}

void AnalyticsSdk::LogEvent(std::string_view name) {
    Send(name, Json::array());
}

void AnalyticsSdk::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Send(name, Json::array({ParameterArgs(parameter, "string", value)}));
}

void AnalyticsSdk::LogEvent(std::string_view name, std::string_view parameter, std::int32_t value) {
    Send(name, Json::array({ParameterArgs(parameter, "int", value)}));
}

void AnalyticsSdk::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    Send(name, Json::array({ParameterArgs(parameter, "long", value)}));
}

void AnalyticsSdk::LogEvent(std::string_view name, std::string_view parameter, double value) {
    Send(name, Json::array({ParameterArgs(parameter, "double", value)}));
}

void AnalyticsSdk::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    Json list = Json::array();
    for (const AnalyticsParameter& p : parameters) {
        // The variant has no 32-bit alternative, so integers sent this way are typed "long"; "int"
        // comes only from the std::int32_t overload.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    list.push_back(ParameterArgs(p.name, "none", nullptr));
                } else if constexpr (std::is_same_v<V, std::string>) {
                    list.push_back(ParameterArgs(p.name, "string", v));
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    list.push_back(ParameterArgs(p.name, "long", v));
                } else {
                    list.push_back(ParameterArgs(p.name, "double", v));
                }
            },
            p.value);
    }
    Send(name, std::move(list));
}

}  // namespace engine::vendor
