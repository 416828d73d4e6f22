/*
 * Moves the SDK's dependency answer from the thread that delivers it to the main thread, where one
 * locked step stores the app, sets the flag and takes the queued actions. Adding an action uses
 * the same lock, so the action either joins the queue before that step or runs directly after it.
 * Crash logging asks the flag first and drops what comes before readiness.
 */
#include "sdk/events/firebase_mgr.h"

#include "engine/core/log.h"
#include "engine/vendor/vendor_sdks.h"
#include "framework/runtime/thread_mgr.h"
#include "framework/util/log.h"

namespace sdk {
namespace {

void RunGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::log::Error("firebase init call back error:{}", e.what());
    }
}

}  // namespace

void FirebaseMgr::Init() {
    fw::ThreadMgr* threads = fw::ThreadMgr::S();
    if (!threads) return;  // quitting
    engine::vendor::Sdks().Analytics().CheckAndFixDependencies([this, threads](engine::vendor::DependencyStatus status) {
        threads->RunOnMainThread([this, status] { OnDependencyStatus(status); });
    });
}

void FirebaseMgr::OnDependencyStatus(engine::vendor::DependencyStatus status) {
    if (status != engine::vendor::DependencyStatus::Available) {
        engine::log::Error("Could not resolve all Firebase dependencies: {}", engine::vendor::DependencyStatusName(status));
        return;
    }
    const engine::vendor::AnalyticsApp& app = engine::vendor::Sdks().Analytics().DefaultApp();
    std::vector<std::function<void()>> actions;
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Ready) return;
        m_FirebaseApp = &app;
        m_Ready = true;
        // The swap lets the actions run after the lock is released: one that calls ready() or
        // TryAddInitAction would otherwise lock a non-recursive mutex twice.
        actions.swap(m_InitAction);
    }
    fw::Log::i("******firebase ready******");
    for (const auto& action : actions) RunGuarded(action);
}

void FirebaseMgr::TryAddInitAction(std::function<void()> action) {
    if (!action) return;
    {
        const std::lock_guard lock(m_Mutex);
        if (!m_Ready) {
            m_InitAction.push_back(std::move(action));
            return;
        }
    }
    // Still holds its callable, since the move above happens only on the path that returns.
    RunGuarded(action);
}

void FirebaseMgr::LogException(const std::exception& e) {
    if (ready()) engine::vendor::Sdks().Crash().LogException(e);
}

void FirebaseMgr::FirebaseLog(std::string_view msg) {
    if (ready()) engine::vendor::Sdks().Crash().Log(msg);
}

bool FirebaseMgr::ready() const {
    const std::lock_guard lock(m_Mutex);
    return m_Ready;
}

const engine::vendor::AnalyticsApp* FirebaseMgr::firebaseApp() const {
    const std::lock_guard lock(m_Mutex);
    return m_FirebaseApp;
}

}  // namespace sdk
