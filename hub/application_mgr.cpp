#include "hub/application_mgr.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/resources/folders.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/app_config.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/secure_settings.h"
#include "framework/runtime/thread_mgr.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/json_helper.h"
#include "engine/platform/android_bridge.h"
#include "hub/app_version_mgr.h"
#include "hub/audio_helper.h"
#include "hub/game_list_mgr.h"
#include "hub/game_mgr.h"
#include "hub/save_data.h"
#include "hub/startup_hooks.h"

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

// The package's version code is the configuration's "versionCode" (the platform bridge answers
// with it). A missing or non-numeric code leaves the bridge without one; it then reads as 1.
void InstallVersionCode() {
    const std::string file = (engine::folders::ResourceFolder() / "Config/AppConfig.json").string();
    if (!fw::IOHelper::IsFileExist(file)) return;
    try {
        const auto text = fw::IOHelper::ReadFile(file);
        if (!text) return;
        const auto json = fw::JsonHelper::ToObject(*text);
        if (!json || !json->is_object() || !json->contains("versionCode")) return;
        const fw::JsonValue& code = (*json)["versionCode"];
        if (!code.is_number_integer()) {
            engine::log::Error("AppConfig: versionCode is not a whole number");
            return;
        }
        engine::GetAndroidBridge().SetVersionCode(static_cast<int>(code.get<std::int64_t>()));
    } catch (const fw::IoError& e) {
        engine::log::Error("AppConfig unreadable: {}", e.what());
    }
}

}  // namespace

void ApplicationMgr::Init() { engine::StartRoutine(*this, StartApp(), "StartApp"); }

void ApplicationMgr::ShowLogoPanel() { startup::ShowLogoPanel(); }

engine::Routine ApplicationMgr::InitAppEnvironment() {
    // First: the saved frame rate below, like every stored setting, is encrypted.
    InstallSecureSettings();
    engine::Screen& screen = engine::GetScreen();
    // The saved maximum (capped at the display's highest rate) when one is stored, else the
    // display's current refresh rate, truncated.
    screen.SetTargetFrameRate(SaveData::HasFPS() ? SaveData::MaxFps()
                                                 : static_cast<int>(screen.CurrentResolution().refreshRate.Value()));
    screen.SetSleepTimeout(engine::sleep_timeout::kNeverSleep);
    screen.SetMultiTouchEnabled(true);
    co_await engine::Wait::Frame();
}

engine::Routine ApplicationMgr::InitFramework() {
    fw::AppConfig::S().InitAppConfig();
    InstallVersionCode();
    // Button clicks play at the player's saved volume.
    AudioHelper::InstallAsClickSound();
    // Made here, on the main thread, before any SDK thread can queue to it.
    if (fw::ThreadMgr* threads = fw::ThreadMgr::S()) threads->Init();
    AppVersionMgr::S().Init();
    if (fw::ResMgr* resources = fw::ResMgr::S()) resources->Init();
    fw::I18NMgr::S().Init();
    ShowLogoPanel();
    co_await engine::Wait::Frame();
    GameListMgr::InitGameList();
    co_await engine::Wait::Frame();
    startup::InitEffectPanel();
}

engine::Routine ApplicationMgr::InitThirdSDK() {
    startup::InitAnalytics();
    co_await startup::InitEventReports();
    startup::InitAds();
    co_await engine::Wait::Frame();
    // From here on the play-time counter counts every frame.
    if (GameMgr* game = GameMgr::S()) game->Init();
    co_await engine::Wait::Frame();
}

engine::Routine ApplicationMgr::StartGame() { co_await engine::Wait::Frame(); }

}  // namespace hub
