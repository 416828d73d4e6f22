#pragma once
// A world for the settings, help, feedback, debug and message pages: a temporary application
// folder with the shipped UI root and page templates, a preference store of its own (the encrypted
// store's, the audio switches' and the localisation's), the "button" clip, the pages registered,
// and the pages' analytics events and game list recorded in place of the services.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/folders.h"
#include "framework/audio/audio_mgr.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/secure_settings.h"
#include "framework/ui/ui_mgr.h"
#include "hub/game_config.h"
#include "hub/settings/page_services.h"
#include "hub/settings/side_pages.h"
#include "tests/framework/audio/audio_world.h"
#include "tests/hub/shipped_content.h"
#include "tests/support/pump.h"
#include "tests/support/temp_dir.h"

namespace side_test {

using hub_test::Entry;
using hub_test::SourceUI;

class SidePageFixture : public testing::Test {
protected:
    SidePageFixture() {
        hub::RegisterSidePages();
        std::filesystem::create_directories(UIFolder());
        for (const char* name : {"UIRoot", "SettingPanel", "HelpPanel", "FeedbackPanel", "DebugPanel", "DebugItem",
                                 "MessagePanel"}) {
            const std::string file = std::string(name) + ".tpl.json";
            std::filesystem::copy_file(SourceUI() / file, UIFolder() / file);
        }
        engine::folders::SetApplicationFolder(m_Dir.Path());
        m_Saved = fw::SecureSettings::Current();
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "", ""});
        fw::CSecurePrefs::UseStore(m_Store.get());
        fw::AudioMgr::UsePreferenceStore(m_Store.get());
        UseLanguage("EN");
        tovex_test::TestClipRes::Register();
        tovex_test::TestClips::AddClip("button", 0.1f);
        hub::PageServices::SetHooks({.logEvent = [this](const std::string& line) { m_Events.push_back(line); },
                                     .gameList = [this] { return m_List; }});
    }
    ~SidePageFixture() override {
        hub::PageServices::SetHooks({});
        m_Runtime.reset();
        fw::I18NMgr::S().UseSources({});
        fw::AudioMgr::UsePreferenceStore(nullptr);
        fw::CSecurePrefs::UseStore(nullptr);
        fw::SecureSettings::Install(m_Saved);
        engine::folders::SetApplicationFolder({});
    }

    // The localisation starts over on the store with `device` as the device language.
    void UseLanguage(std::string device) {
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view) { return std::optional<std::string>{}; },
                                     .prefs = m_Store.get(),
                                     .deviceLanguage = [device] { return device; }});
    }
    std::filesystem::path UIFolder() const { return m_Dir / "Resources" / "UI"; }
    void WriteTemplate(const std::string& name, const std::string& json) const {
        std::ofstream(UIFolder() / (name + ".tpl.json")) << json;
    }
    // A second store on the same file sees only what was saved.
    std::optional<std::string> OnDisk(const std::string& key) const {
        engine::PreferenceStore disk(m_Dir / "prefs.sqlite3");
        if (!disk.HasKey(key)) return std::nullopt;
        return disk.GetString(key);
    }
    std::optional<int> OnDiskInt(const std::string& key) const {
        engine::PreferenceStore disk(m_Dir / "prefs.sqlite3");
        if (!disk.HasKey(key)) return std::nullopt;
        return disk.GetInt(key, -1);
    }

    fw::UIMgr& Mgr() { return *fw::UIMgr::S(); }
    engine::Runtime& Runtime() { return *m_Runtime; }
    void Frame() { m_Runtime->Step(1.0f / 60); }
    void Advance(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    bool PumpUntil(const std::function<bool()>& done) {
        return tovex_test::PumpFramesUntil([this] { Frame(); }, done);
    }
    // Opens the page and runs until it is open, then one frame more (its children have started).
    template <class T>
    T* Open(fw::PanelArgs args = {}) {
        Mgr().OpenPanel<T>(std::move(args));
        PumpUntil([this] { return Mgr().FindPanel<T>() != nullptr && Mgr().FindPanel<T>()->hasOpen(); });
        Frame();
        return Mgr().FindPanel<T>();
    }
    std::vector<std::string> TakeEvents() { return std::exchange(m_Events, {}); }

    tovex_test::TempDir m_Dir;
    std::unique_ptr<engine::PreferenceStore> m_Store = std::make_unique<engine::PreferenceStore>(m_Dir / "prefs.sqlite3");
    std::unique_ptr<engine::Runtime> m_Runtime = std::make_unique<engine::Runtime>();
    engine::LogCapture m_Log;
    fw::SecureSettings m_Saved;
    std::vector<std::string> m_Events;
    std::vector<hub::GameConfig> m_List;
};

}  // namespace side_test
