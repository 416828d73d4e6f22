#pragma once
// Stand-in of the social SDK: initialise (with a completion callback), activate the app, app
// events by name. Every call is one event-log line (sdk "social"); activation and events before
// initialisation completes are logged with "dropped" and a warning. Safe from any thread.

#include "engine/vendor/callback_dispatcher.h"
#include "engine/vendor/event_log.h"
#include "engine/vendor/vendor_config.h"

#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine::vendor {

class SocialSdk {
public:
    // `log` and `dispatcher` must outlive the SDK; the dispatcher must be stopped before it goes.
    SocialSdk(EventLog& log, CallbackDispatcher& dispatcher, SocialSimulation simulation);

    bool IsInitialized();
    // Completes after SocialSimulation::initDelay seconds of Tick time; each call's callback runs
    // once, through the dispatcher (also when already initialised).
    void Init(std::function<void()> onInitialized);
    void ActivateApp();
    void LogAppEvent(std::string_view name);

    void Tick(double dt);

private:
    void Call(std::string_view name, Json args);

    EventLog& m_Log;
    CallbackDispatcher& m_Dispatcher;
    std::mutex m_Mutex;  // guards everything below
    SocialSimulation m_Simulation;
    bool m_Initializing = false;
    bool m_Initialized = false;
    double m_Now = 0;  // seconds of Tick time
    double m_InitializedAt = 0;
    std::vector<std::function<void()>> m_Waiting;  // completion callbacks not yet posted
};

}  // namespace engine::vendor
