#pragma once
// Stand-in of the analytics SDK: a readiness (dependency) check answered through a callback, log
// levels, events with typed parameters. Events go to the event log only (sdk "analytics"), with
// their parameters in order as {"name", "type", "value"}, "type" being "string", "int", "long",
// "double" or "none"; values of redacted keys are written as their length. Safe from any thread.

#include "engine/vendor/callback_dispatcher.h"
#include "engine/vendor/event_log.h"
#include "engine/vendor/vendor_config.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine::vendor {

// Standard parameter names.
inline constexpr const char* kAnalyticsParameterValue = "value";
inline constexpr const char* kAnalyticsParameterCurrency = "currency";

enum class AnalyticsLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

// std::monostate: a parameter without a value.
using AnalyticsValue = std::variant<std::monostate, std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsApp {
    std::string name = "default";
};

class AnalyticsSdk {
public:
    // `log` and `dispatcher` must outlive the SDK; the dispatcher must be stopped before it goes.
    AnalyticsSdk(EventLog& log, CallbackDispatcher& dispatcher, AnalyticsSimulation simulation);

    void SetSimulation(AnalyticsSimulation simulation);

    void SetLogLevel(AnalyticsLogLevel level);

    // The readiness check: `done` receives AnalyticsSimulation::dependencyStatus through the
    // dispatcher (at the next Tick, or on the worker thread). Callers hop to their main thread
    // themselves.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);

    const AnalyticsApp& DefaultApp();

    // Each throws SdkError while AnalyticsSimulation::eventFailures is above 0 (counting it down).
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void LogEvent(std::string_view name, std::string_view parameter, std::int32_t value);
    void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    void LogEvent(std::string_view name, std::string_view parameter, double value);
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);

private:
    Json ParameterArgs(std::string_view name, std::string_view type, Json value) const;
    void Send(std::string_view name, Json parameters);

    EventLog& m_Log;
    CallbackDispatcher& m_Dispatcher;
    std::mutex m_Mutex;  // guards m_Simulation
    AnalyticsSimulation m_Simulation;
    const AnalyticsApp m_App;
};

}  // namespace engine::vendor
