/*
 * Gives each test a private hub world: the constructor installs the store, settings, application
 * folder and links into process-wide slots, and the destructor takes them out again before the
 * members behind them are destroyed. Hub code calls the installed links, which turn many calls
 * into one text line in m_Lines, and tests compare those lines for content and order. Frames run
 * when a test steps the runtime, through Advance for a fixed time or PumpUntil for work that waits
 * on template loading. Derived fixtures add their panels and templates after the base constructor
 * has cleared the panel table.
 */
#pragma once
// A world for the hub's pages: a temporary application folder with the shipped UI root and page
// templates, a preference store of its own, the hub's types registered, and recording links in
// place of analytics, advertising, saved data and the effect panel. Games' page worlds build on it:
// they add their templates and, for pages that show texts, the shipped string tables.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_types.h"
#include "engine/resources/folders.h"
#include "engine/ui/ui_types.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/secure_settings.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/ui/ui_mgr.h"
#include "hub/constants.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/nav/hub_pages.h"
#include "tests/hub/shipped_content.h"
#include "tests/support/pump.h"
#include "tests/support/temp_dir.h"

namespace hub_test {

// Every call of the links, one line each ("Event:User_Game_Start", "Toast:text 2.5", ...).
class RecordingLinks final : public hub::HubLinks {
public:
    // Refers to the fixture's m_Lines, so the links must be out of use before that vector is
    // destroyed.
    std::vector<std::string>& lines;
    std::vector<hub::GameConfig> list;
    std::map<std::pair<hub::GameType, hub::GameDifficulty>, int> levels;
    float scroll = 1;
    bool rewardReady = true;
    // Holds the callback until a test calls it with true or false, which lets the outcome arrive
    // late, more than once, or after the page has closed.
    std::function<void(bool)> pendingReward;

    explicit RecordingLinks(std::vector<std::string>& out) : lines(out) {}

    void LogEvent(const std::string& evt) override { lines.push_back("Event:" + evt); }
    void LogEvent(const std::string& evt, const std::string& k, const std::string& v) override {
        lines.push_back("Event:" + evt + " " + k + "=" + v);
    }
    void LogEvent(const std::string& evt, const std::string& k, int v) override {
        lines.push_back("Event:" + evt + " " + k + "=" + std::to_string(v));
    }
    void LogEvent(const std::string& evt, const std::vector<std::pair<std::string, std::string>>& args) override {
        std::string s = "Event:" + evt;
        for (const auto& [k, v] : args) s += " " + k + "=" + v;
        lines.push_back(s);
    }
    void AddPlayGames(hub::GameType t) override { lines.push_back("AddPlayGames:" + std::string(fw::EnumToString(t))); }
    void SendGameTimes(hub::GameType t, float s) override {
        // Seconds become hundredths, rounded to the nearest: 1.5 gives 150 and 1.507 gives 151.
        lines.push_back("GameTimes:" + std::string(fw::EnumToString(t)) + " " + std::to_string(static_cast<int>(s * 100 + 0.5f)));
    }
    void ShowInterstitial() override { lines.push_back("Interstitial"); }
    bool ShowReward(std::function<void(bool)> callback) override {
        // A refusal drops the new callback and leaves an earlier pending one in place.
        if (!rewardReady) return false;
        pendingReward = std::move(callback);
        return true;
    }
    std::vector<hub::GameConfig> GetGameList() override { return list; }
    void AddCollect(const hub::GameConfig& c) override { lines.push_back("AddCollect:" + std::to_string(c.id)); }
    void RemoveCollect(const hub::GameConfig& c) override { lines.push_back("RemoveCollect:" + std::to_string(c.id)); }
    float HomeScrollViewCache() override { return scroll; }
    void HomeScrollViewCache(float p) override { scroll = p; }
    int GetGameLevel(hub::GameType t, hub::GameDifficulty d) override {
        auto it = levels.find({t, d});
        // A pair that no test has set reads as level 1, and the lookup does not insert it.
        return it == levels.end() ? 1 : it->second;
    }
    engine::SpritePtr LoadIcon(const std::string&) override { return nullptr; }
    void ShowGameTransition(bool a) override { lines.push_back(a ? "Transition:auto" : "Transition:wait"); }
    void ShowPageTransition() override { lines.push_back("PageTransition"); }
    // The duration keeps the first three characters of its six-decimal text: 2.5 becomes 2.500000
    // and then 2.5. It is cut, not rounded, so 2.58 also reads 2.5.
    void ShowToast(const std::string& m, float s) override { lines.push_back("Toast:" + m + " " + std::to_string(s).substr(0, 3)); }
    void InitGameFinished(const hub::GameConfig*, hub::GameType t, hub::GameResult r, hub::GameModel,
                          hub::GameDifficulty d) override {
        lines.push_back("Finished:" + std::string(fw::EnumToString(t)) + " " + std::string(fw::EnumToString(r)) + " " +
                        std::string(fw::EnumToString(d)));
    }
    void ShowRecoverGame(hub::GameType t) override { lines.push_back("Recover:" + std::string(fw::EnumToString(t))); }
    void ShowRestartGame(hub::GameType t) override { lines.push_back("RestartPrompt:" + std::string(fw::EnumToString(t))); }
    void ShowGameFailed(hub::GameType t, hub::GameDifficulty d) override {
        lines.push_back("Failed:" + std::string(fw::EnumToString(t)) + " " + std::string(fw::EnumToString(d)));
    }
    // Records nothing, so a test cannot tell from m_Lines that it was called.
    void ShowConfirmQuit(hub::GameType) override {}
    void RemoveEffect() override { lines.push_back("RemoveEffect"); }
    void InitEffectPanel() override {}
    void OpenSettings() override { lines.push_back("OpenSettings"); }
    void OpenFeedback() override { lines.push_back("OpenFeedback"); }
    void OpenHelper(const hub::GameConfig& c) override { lines.push_back("OpenHelper:" + c.type); }
};

class HubFixture : public testing::Test {
protected:
    HubFixture() : m_Store(m_Dir / "prefs.db") {
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        fw::RegisterUiFrameworkTypes();
        hub::RegisterHubPages();
        // Panels registered by an earlier test would otherwise carry over into this one.
        hub::GameHelper::ClearGamePanels();
        std::filesystem::create_directories(m_Dir / "Resources" / "UI");
        for (const char* name : {"UIRoot", "HomePanel", "GameInfoPanel", "LogoPanel"}) {
            const std::string file = std::string(name) + ".tpl.json";
            std::filesystem::copy_file(SourceUI() / file, m_Dir / "Resources" / "UI" / file);
        }
        engine::folders::SetApplicationFolder(m_Dir.Path());
        // The current settings are kept before the test's own go in, so that the destructor can
        // put them back for whatever runs next.
        m_Saved = fw::SecureSettings::Current();
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "", ""});
        fw::CSecurePrefs::UseStore(&m_Store);
        auto links = std::make_unique<RecordingLinks>(m_Lines);
        // Taken before the move empties the unique_ptr. The hub owns the links from then on, so
        // m_Links must not be used once the destructor has replaced them.
        m_Links = links.get();
        hub::SetLinks(std::move(links));
    }
    ~HubFixture() override {
        // The text sources hold a pointer to m_Store, so they are dropped while it still exists,
        // and only if this test installed them. The links go next, because m_Lines is destroyed
        // before m_Runtime and nothing may write to it by then.
        if (m_ShippedTexts) fw::I18NMgr::S().UseSources({});
        hub::SetLinks(nullptr);
        hub::GameHelper::ClearGamePanels();
        fw::CSecurePrefs::UseStore(nullptr);
        fw::SecureSettings::Install(m_Saved);
        engine::folders::SetApplicationFolder({});
    }

    fw::UIMgr& Mgr() { return *fw::UIMgr::S(); }
    // Copies a shipped template (a file under res/) into the world's UI folder, where pages and
    // pools outside the asset table load it.
    void UseTemplate(const std::filesystem::path& fromRes) {
        // copy_file throws if the target exists, so a template can be added once per world, and
        // two with the same file name collide even if they come from different folders.
        std::filesystem::copy_file(SourceRes() / fromRes, m_Dir / "Resources" / "UI" / fromRes.filename());
    }
    // The shipped string tables, on this world's store, for a device speaking `device`; undone when
    // the world ends.
    void UseShippedTexts(std::string device = "en") {
        // A table without a file yields nullopt, not an error. The sources outlive this call, so
        // device is captured by value, while m_Store, a member, is passed by address.
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view path) -> std::optional<std::string> {
                                         const std::filesystem::path file = SourceRes() / "Resources" / (std::string(path) + ".json");
                                         if (!std::filesystem::exists(file)) return std::nullopt;
                                         return ReadText(file);
                                     },
                                     .prefs = &m_Store,
                                     .deviceLanguage = [device] { return device; }});
        m_ShippedTexts = true;
    }
    // Frames of 1/60 s until `done` holds (templates load on workers: at most ten real seconds).
    bool PumpUntil(const std::function<bool()>& done) {
        // Returns false if the time runs out first, so callers wrap it in an assertion.
        return tovex_test::PumpFramesUntil([this] { m_Runtime.Step(1.0f / 60); }, done);
    }
    // `seconds` of frames of 1/60 s.
    void Advance(float seconds) {
        // Rounds to whole frames: 1.4 s is 84, 0.12 s is 7, and anything under half a frame runs
        // none.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) m_Runtime.Step(1.0f / 60);
    }
    template <class T>
    T* OpenAndShow(fw::PanelArgs args = {}) {
        Mgr().OpenPanel<T>(std::move(args));
        // The result is not checked here: after a timeout the function returns null or a panel
        // that is still opening, so callers test the pointer.
        PumpUntil([this] { return Mgr().FindPanel<T>() != nullptr && Mgr().FindPanel<T>()->hasOpen(); });
        return Mgr().FindPanel<T>();
    }
    bool Logged(const std::string& line) const {
        return std::find(m_Lines.begin(), m_Lines.end(), line) != m_Lines.end();
    }
    std::size_t CountOf(const std::string& line) const {
        return static_cast<std::size_t>(std::count(m_Lines.begin(), m_Lines.end(), line));
    }
    // Index of the first line equal to `line`, or -1.
    int IndexOf(const std::string& line) const {
        auto it = std::find(m_Lines.begin(), m_Lines.end(), line);
        return it == m_Lines.end() ? -1 : static_cast<int>(it - m_Lines.begin());
    }

    // The order of these members matters. m_Store opens a file inside m_Dir, and destruction runs
    // in reverse, so the runtime goes before the store and the store before its folder.
    tovex_test::TempDir m_Dir;
    engine::PreferenceStore m_Store;
    engine::Runtime m_Runtime;
    engine::LogCapture m_Capture;
    std::vector<std::string> m_Lines;
    RecordingLinks* m_Links = nullptr;
    fw::SecureSettings m_Saved;
    bool m_ShippedTexts = false;
};

}  // namespace hub_test
