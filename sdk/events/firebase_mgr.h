#pragma once
// Readiness of the analytics SDK: Init starts the SDK's dependency check, whose answer continues
// on the main thread (through the thread manager's queue). When the SDK is available the manager
// turns ready, once and for good, and runs the actions queued for that moment in queue order; an
// action that throws is logged and the later ones still run. Any other answer is logged and the
// manager stays not ready for the life of the app.
//
// Actions are queued and run on the main thread; readiness may be read from any thread. The
// installed SDK stand-ins must stop delivering before the thread manager goes (the application
// ends them first).

#include <exception>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/vendor/analytics_sdk.h"
#include "framework/runtime/singleton.h"

namespace sdk {

class FirebaseMgr : public fw::TSingleton<FirebaseMgr> {
public:
    // Main thread.
    void Init();
    // Before readiness the action waits in the queue; after it, it runs at once. Empty: nothing.
    void TryAddInitAction(std::function<void()> action);

    // Only once ready: a non-fatal exception or a log line for the crash-logging module.
    void LogException(const std::exception& e);
    void FirebaseLog(std::string_view msg);

    bool ready() const;
    // The SDK's default app once ready, else null. Owned by the SDK.
    const engine::vendor::AnalyticsApp* firebaseApp() const;

private:
    void OnDependencyStatus(engine::vendor::DependencyStatus status);

    mutable std::mutex m_Mutex;  // guards everything below
    bool m_Ready = false;
    const engine::vendor::AnalyticsApp* m_FirebaseApp = nullptr;
    std::vector<std::function<void()>> m_InitAction;
};

}  // namespace sdk
