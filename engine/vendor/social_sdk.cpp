/*
 * Simulates an SDK that finishes initialising after a delay measured in accumulated Tick time.
 * Init starts the delay and queues its callback; Tick notices when the delay has passed, then logs
 * and posts each waiting callback. Other calls pass through one helper that logs them and marks
 * those made too early.
 */
#include "engine/vendor/social_sdk.h"

#include "engine/core/log.h"

namespace engine::vendor {
namespace {

constexpr std::string_view kSdk = "social";

}  // namespace

SocialSdk::SocialSdk(EventLog& log, CallbackDispatcher& dispatcher, SocialSimulation simulation)
    : m_Log(log), m_Dispatcher(dispatcher), m_Simulation(simulation) {}

bool SocialSdk::IsInitialized() {
    std::lock_guard lock(m_Mutex);
    m_Log.Append(kSdk, "call", "IsInitialized", Json{{"initialized", m_Initialized}});
    return m_Initialized;
}

void SocialSdk::Init(std::function<void()> onInitialized) {
    std::lock_guard lock(m_Mutex);
    m_Log.Append(kSdk, "call", "Init");
    // Only the first call sets the deadline. Later ones just queue their callback, which the next
    // Tick posts if initialisation is already done.
    if (!m_Initialized && !m_Initializing) {
        m_Initializing = true;
        m_InitializedAt = m_Now + m_Simulation.initDelay;
    }
    m_Waiting.push_back(std::move(onInitialized));
}

void SocialSdk::Call(std::string_view name, Json args) {
    std::lock_guard lock(m_Mutex);
    if (!m_Initialized) {
        args["dropped"] = "not initialised";
        log::Warning("social: {} before initialisation is dropped", name);
    }
    m_Log.Append(kSdk, "call", name, std::move(args));
}

void SocialSdk::ActivateApp() {
    Call("ActivateApp", Json::object());
}

void SocialSdk::LogAppEvent(std::string_view name) {
    Call("LogAppEvent", Json{{"event", name}});
}

void SocialSdk::Tick(double dt) {
    std::lock_guard lock(m_Mutex);
    if (dt > 0.0) m_Now += dt;
    if (m_Initializing && m_Now >= m_InitializedAt) {
        m_Initializing = false;
        m_Initialized = true;
    }
    if (!m_Initialized || m_Waiting.empty()) return;
    for (auto& callback : m_Waiting) {
        m_Log.Append(kSdk, "callback", "Initialized");
        m_Dispatcher.Post([callback = std::move(callback)] {
            // An empty function is still logged and posted, but not called.
            if (callback) callback();
        });
    }
    m_Waiting.clear();
}

}  // namespace engine::vendor
