#include "hub/application_mgr.h"

#include "framework/runtime/app_config.h"

namespace hub {

void ApplicationMgr::Init() { engine::StartRoutine(*this, StartApp(), "StartApp"); }

void ApplicationMgr::ShowLogoPanel() {
    // The logo panel opens through the panel manager once it exists.
}

engine::Routine ApplicationMgr::InitAppEnvironment() {
    // Target frame rate, screen sleep and multi-touch are set here once the screen settings exist.
    co_await engine::Wait::Frame();
}

engine::Routine ApplicationMgr::InitFramework() {
    fw::AppConfig::S().InitAppConfig();
    // Then: thread manager, version and new-user bookkeeping, resource manager, localisation.
    ShowLogoPanel();
    co_await engine::Wait::Frame();
    // The game list is built here.
    co_await engine::Wait::Frame();
    // The effect panel opens here.
}

engine::Routine ApplicationMgr::InitThirdSDK() {
    // Analytics SDK manager.
    co_await engine::Wait::Frame();
    // Event reporting, configured from "Config/event_config".
    co_await engine::Wait::Frame();
    // Advertising facade.
    co_await engine::Wait::Frame();
    // Play-time counter reset to 0.
}

engine::Routine ApplicationMgr::StartGame() { co_await engine::Wait::Frame(); }

}  // namespace hub
