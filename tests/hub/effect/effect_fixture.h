/*
 * Gives effect tests a live panel and two logs to check it by. RecordingLinks takes the place of
 * the services: it notes requests in a Recorder and answers from values that the test puts there.
 * GameEventLog listens on the process-wide event bus. EffectPanelFixture prepares types, templates
 * and links in its constructor; a test then calls Open and moves time on with Run or PumpUntil.
 */
#pragma once
// The shipped effect panel opened over the shipped UI root in a temporary application folder,
// with the effect links replaced by a recorder of every call.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/render_types.h"
#include "engine/resources/folders.h"
#include "engine/ui/ui_types.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/ui/ui_mgr.h"
#include "hub/effect/effect_links.h"
#include "hub/effect/effect_panel.h"
#include "hub/effect/effect_panel_access.h"
#include "hub/effect/effect_types.h"
#include "hub/game_event.h"
#include "tests/hub/shipped_content.h"
#include "tests/support/pump.h"
#include "tests/support/temp_dir.h"

namespace effect_test {

// What the dialogs asked of the services, in order.
struct Recorder {
    std::vector<std::string> events;  // "name" or "name|difficulty=value"
    std::vector<std::string> sounds;
    std::vector<std::pair<std::string, float>> messages;
    std::vector<hub::GameType> homes;
    std::vector<std::pair<hub::GameType, hub::GameDifficulty>> scoreUpdates;
    // Set by the test as the saved levels; a pair that is missing answers 0.
    std::map<std::pair<hub::GameType, hub::GameDifficulty>, int> levels;
    // The answer to GetScores whatever game and difficulty are asked for.
    hub::ScoreBoard scores;
    // While false, ShowReward refuses and drops the callback, as if no advertisement were
    // available.
    bool rewardReady = false;
    // The callback of the last accepted request. The test calls it with true for an earned reward
    // or false for none; a further accepted request replaces it.
    std::function<void(bool)> pendingReward;
    // Counts refused requests too.
    int rewardRequests = 0;
};

// Holds a reference to the Recorder, which must therefore outlive the installed links.
class RecordingLinks final : public hub::EffectLinks {
public:
    explicit RecordingLinks(Recorder& r) : m_R(r) {}
    void LogEvent(const std::string& evt) override { m_R.events.push_back(evt); }
    // Joins the three parts into one string, so a test compares a single value such as
    // "Line_Show|difficulty=easy".
    void LogEvent(const std::string& evt, const std::string& name, const std::string& value) override {
        m_R.events.push_back(evt + "|" + name + "=" + value);
    }
    void PlaySound(std::string_view clip) override { m_R.sounds.emplace_back(clip); }
    bool ShowReward(std::function<void(bool)> callback) override {
        ++m_R.rewardRequests;
        if (!m_R.rewardReady) return false;
        m_R.pendingReward = std::move(callback);
        return true;
    }
    void ToHome(hub::GameType type) override { m_R.homes.push_back(type); }
    void ShowMessage(const std::string& text, float seconds) override { m_R.messages.emplace_back(text, seconds); }
    int GetGameLevel(hub::GameType type, hub::GameDifficulty difficulty) override {
        auto it = m_R.levels.find({type, difficulty});
        return it == m_R.levels.end() ? 0 : it->second;
    }
    void UpdateScore(hub::GameType type, hub::GameDifficulty difficulty) override {
        m_R.scoreUpdates.emplace_back(type, difficulty);
    }
    hub::ScoreBoard GetScores(hub::GameType, hub::GameDifficulty) override { return m_R.scores; }
    // Returns the key itself behind "text:", so tests see which text was asked for without
    // depending on a language.
    std::string GetText(std::string_view keyName) override { return "text:" + std::string(keyName); }

private:
    Recorder& m_R;
};

// Counts the game events sent on the bus while it lives.
class GameEventLog {
public:
    // Registers one listener for each GameEvent value. The listeners capture this, so the log must
    // stay at its address until the destructor has removed them.
    GameEventLog() {
        for (const auto& entry : fw::EnumEntries<hub::GameEvent>()) {
            fw::OnEvent listener = [this](int key, fw::EventParams) { sent.push_back(static_cast<hub::GameEvent>(key)); };
            fw::EnumEventSystem::S().Register(entry.value, listener);
            // Kept because UnRegister needs the same key and listener again.
            m_Listeners.emplace_back(entry.value, listener);
        }
    }
    ~GameEventLog() {
        for (auto& [key, listener] : m_Listeners) fw::EnumEventSystem::S().UnRegister(key, listener);
    }
    // In the order of sending, with repeats kept.
    std::vector<hub::GameEvent> sent;

private:
    std::vector<std::pair<hub::GameEvent, fw::OnEvent>> m_Listeners;
};

class EffectPanelFixture : public testing::Test {
protected:
    EffectPanelFixture() {
        // Types, templates and the application folder must all be in place before Open, which
        // builds the panel from them.
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        fw::RegisterUiFrameworkTypes();
        hub::RegisterEffectPanel();
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::create_directories(ui);
        for (const char* name : {"UIRoot.tpl.json", "EffectPanel.tpl.json"})
            std::filesystem::copy_file(hub_test::SourceUI() / name, ui / name);
        engine::folders::SetApplicationFolder(m_Dir.Path());
        hub::SetEffectLinks(std::make_unique<RecordingLinks>(m_Rec));
    }
    ~EffectPanelFixture() override {
        // m_Rec is destroyed after this body, so the links that refer to it are taken out first.
        hub::SetEffectLinks(nullptr);
        engine::folders::SetApplicationFolder({});
    }

    // Frames until `done` holds; template loads finish on workers, so at most ten real seconds.
    template <class F>
    bool PumpUntil(F done) {
        return tovex_test::PumpFramesUntil([this] { m_Runtime.Step(); }, done);
    }
    // OpenEffectPanel only starts the loading, so frames are run until the panel can be found.
    hub::EffectPanel& Open() {
        hub::OpenEffectPanel();
        EXPECT_TRUE(PumpUntil([] { return hub::FindEffectPanel() != nullptr; }));
        m_Runtime.Step();  // starts: the buttons are attached
        return *hub::FindEffectPanel();
    }
    // Whole frames of 1/60 s until about `seconds` have passed.
    void Run(float seconds) { m_Runtime.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // The names of the active "+" children, in template order.
    std::vector<std::string> Visible(const hub::EffectPanel& panel) const {
        std::vector<std::string> names;
        for (const auto& child : panel.Owner().Children()) {
            if (child->ActiveSelf()) names.push_back(child->Name());
        }
        return names;
    }

    // Declared first and so destroyed last, after the runtime that loaded from this folder.
    tovex_test::TempDir m_Dir;
    engine::Runtime m_Runtime;
    engine::LogCapture m_Capture;
    Recorder m_Rec;
};

}  // namespace effect_test
