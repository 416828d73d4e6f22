#include "hub/application_mgr.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/resources/folders.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/app_config.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/secure_settings.h"
#include "framework/runtime/thread_mgr.h"
#include "framework/ui/click_sound.h"
#include "hub/audio_helper.h"

namespace hub {
namespace {

// The cipher settings of the preference store and the data files, from "Config/SecureSettings".
// When they are missing or malformed nothing is installed, so encrypted values are neither read
// nor written under a made-up key.
void InstallSecureSettings() {
    const std::string file = (engine::folders::ResourceFolder() / "Config/SecureSettings.json").string();
    if (!fw::IOHelper::IsFileExist(file)) {
        engine::log::Error("Not Find Secure Settings:Config/SecureSettings");
        return;
    }
    try {
        const auto text = fw::IOHelper::ReadFile(file);
        if (!text) return;
        if (auto settings = fw::SecureSettings::Parse(*text)) fw::SecureSettings::Install(std::move(*settings));
    } catch (const fw::IoError& e) {
        engine::log::Error("Secure settings unreadable: {}", e.what());
    }
}

}  // namespace

void ApplicationMgr::Init() { engine::StartRoutine(*this, StartApp(), "StartApp"); }

void ApplicationMgr::ShowLogoPanel() {
    // The logo panel opens through the panel manager once it exists.
}

engine::Routine ApplicationMgr::InitAppEnvironment() {
    engine::Screen& screen = engine::GetScreen();
    // The display's current refresh rate, truncated; the saved maximum frame rate takes its place
    // here once the saved data exists.
    screen.SetTargetFrameRate(static_cast<int>(screen.CurrentResolution().refreshRate.Value()));
    screen.SetSleepTimeout(engine::sleep_timeout::kNeverSleep);
    screen.SetMultiTouchEnabled(true);
    co_await engine::Wait::Frame();
}

engine::Routine ApplicationMgr::InitFramework() {
    fw::AppConfig::S().InitAppConfig();
    InstallSecureSettings();
    // Button clicks play at the player's saved volume.
    fw::ClickSound::SetHook([](std::string_view name) { return AudioHelper::S().PlaySoundShoot(name); });
    // Made here, on the main thread, before any SDK thread can queue to it.
    if (fw::ThreadMgr* threads = fw::ThreadMgr::S()) threads->Init();
    // Then: version and new-user bookkeeping.
    if (fw::ResMgr* resources = fw::ResMgr::S()) resources->Init();
    // Then: localisation.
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
