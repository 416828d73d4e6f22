#pragma once
// A runtime with fresh application and data folders, the SDK stand-ins installed (event log in
// the data folder) and helpers to write resource files and read the event log back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/folders.h"
#include "engine/vendor/vendor_sdks.h"
#include "engine/vendor/vendor_ticker.h"
#include "framework/runtime/thread_mgr.h"
#include "tests/support/temp_dir.h"

namespace sdk_test {

using engine::vendor::Json;

// Points the program's folders at a temporary tree for its lifetime.
struct Folders {
    tovex_test::TempDir dir;
    Folders() {
        std::filesystem::create_directories(dir / "app/Resources/Config");
        engine::folders::SetApplicationFolder(dir / "app");
        engine::folders::SetDataFolder(dir / "data");
        engine::ClosePreferences();
    }
    ~Folders() {
        engine::ClosePreferences();
        engine::folders::SetApplicationFolder({});
        engine::folders::SetDataFolder({});
    }
};

class SdkWorld {
public:
    explicit SdkWorld(const engine::vendor::VendorConfig& config = {}) {
        engine::vendor::InstallSdks(std::make_unique<engine::vendor::VendorSdks>(
            m_Folders.dir / "data", config, [] { return std::int64_t{1700000000000}; }));
        runtime.Service<engine::vendor::VendorTicker>();
        fw::ThreadMgr::S()->Init();
    }
    ~SdkWorld() { engine::vendor::InstallSdks(nullptr); }

    // Writes Resources/<name> of the application folder ("Config/event_config.json").
    void WriteResource(const std::string& name, const std::string& text) {
        const auto file = m_Folders.dir / "app/Resources" / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    engine::vendor::VendorSdks& Sdks() { return engine::vendor::Sdks(); }

    // Delivers every posted callback, then runs `frames` frames of `dt` seconds.
    void Frames(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            Sdks().WaitIdle();
            runtime.Step(dt);
        }
        Sdks().WaitIdle();
    }

    std::vector<Json> Lines(const std::string& sdk) const {
        std::vector<Json> lines;
        std::ifstream in(m_Folders.dir / "data" / engine::vendor::EventLog::kFileName);
        std::string text;
        while (std::getline(in, text)) {
            Json line = Json::parse(text, nullptr, false);
            if (!line.is_discarded() && line["sdk"] == sdk) lines.push_back(std::move(line));
        }
        return lines;
    }
    // The whole event log as text.
    std::string LogText() const {
        std::ifstream in(m_Folders.dir / "data" / engine::vendor::EventLog::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The analytics events sent, by name, in order.
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        for (const Json& line : Lines("analytics")) {
            if (line["name"] == "LogEvent") names.push_back(line["args"]["event"].get<std::string>());
        }
        return names;
    }

private:
    Folders m_Folders;

public:
    engine::Runtime runtime;
};

}  // namespace sdk_test
