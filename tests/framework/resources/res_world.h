#pragma once
// A small world for resource tests: an application folder and a data folder of their own, a
// runtime, a preference store in the data folder, and helpers that write bundles and tables.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/folders.h"
#include "framework/resources/asset_data_package.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/asset_table_file.h"
#include "framework/runtime/file_mgr.h"
#include "framework/runtime/nrbf_writer.h"
#include "tests/engine/resources/asset_fixtures.h"
#include "tests/support/temp_dir.h"

namespace tovex_test {

using Entries = std::vector<std::pair<std::string, std::string>>;

// One bundle of a table: its name, md5 and build time, and the lower-case asset names it holds.
struct BundleSpec {
    std::string name;
    std::vector<std::string> assets;
    std::string md5 = "m";
    std::int64_t buildTime = 1;
    std::vector<std::string> depends = {};
};

inline std::string TableBytes(const std::string& key, std::int64_t buildTime, const std::vector<BundleSpec>& bundles) {
    fw::AssetDataPackage package(key, key, buildTime);
    for (const BundleSpec& bundle : bundles) {
        const std::int32_t index = package.AddAssetBundleName(bundle.name, bundle.depends, bundle.md5, 10, bundle.buildTime);
        for (const std::string& asset : bundle.assets) package.AddAssetData(fw::AssetData(asset, fw::eResType::kABAsset, index));
    }
    fw::NrbfWriteResult written = fw::WriteNrbf(fw::AssetTableToGraph(package.GetSerializeData()));
    EXPECT_TRUE(written.bytes) << written.error;
    return written.bytes ? std::string(written.bytes->begin(), written.bytes->end()) : std::string();
}

class ResWorld {
public:
    // `app`: an application folder to use instead of a fresh one.
    explicit ResWorld(std::filesystem::path app = {}) : m_AppFolder(app.empty() ? m_App.Path() : std::move(app)) {
        engine::folders::SetApplicationFolder(m_AppFolder);
        engine::folders::SetDataFolder(m_Data.Path());
        m_Runtime = std::make_unique<engine::Runtime>();
        m_Prefs = std::make_unique<engine::PreferenceStore>(m_Data / "prefs.sqlite3");
        Mgr().UsePreferenceStore(m_Prefs.get());
        fw::AssetDataTable::S().Reset();
        fw::AssetDataTable::S().SetI18NRes("EN");
    }
    ~ResWorld() {
        m_Runtime.reset();
        fw::AssetDataTable::S().Reset();
        engine::folders::SetApplicationFolder({});
        engine::folders::SetDataFolder({});
    }

    fw::ResMgr& Mgr() { return *fw::ResMgr::S(); }
    engine::Runtime& Runtime() { return *m_Runtime; }
    engine::PreferenceStore& Prefs() { return *m_Prefs; }
    const std::filesystem::path& App() const { return m_AppFolder; }
    const std::filesystem::path& Data() const { return m_Data.Path(); }

    // A bundle file in the application's export folder.
    void WriteBundle(const std::string& name, const Entries& entries) {
        const auto file = m_AppFolder / ("StreamingAssets/export_bundles/" + name);
        std::filesystem::create_directories(file.parent_path());
        WriteZip(file, entries);
    }
    // The application's table inside package.zip.
    void WriteAppTable(const std::string& bytes) {
        WriteZip(m_AppFolder / "package.zip", {{"assets/export_bundles/asset_bindle_config.bin", bytes}});
    }
    // A downloaded table under the data folder's Res/<folder>/.
    void WriteDownloadedTable(const std::string& folder, const std::string& bytes) {
        WriteFile(m_Data / ("Res/" + folder + "/asset_bindle_config.bin"), bytes);
    }
    void WriteResource(const std::string& path, const std::string& bytes) { WriteFile(m_AppFolder / ("Resources/" + path), bytes); }
    // The files of the application as they stand now (the package is opened once per FileMgr).
    const fw::FileMgr& Files() {
        m_Files = std::make_unique<fw::FileMgr>();
        m_Files->OnSingletonInit();
        Mgr().UseFileMgr(m_Files.get());
        return *m_Files;
    }
    // The table from package.zip, activated (start-up's table load without the new-install step).
    void LoadAppTable() {
        fw::AssetDataTable& table = fw::AssetDataTable::S();
        table.Reset();
        table.LoadPackageFromFile((m_AppFolder / "package.zip").string() + "/!/assets/export_bundles/asset_bindle_config.bin",
                                  Files());
        table.SetI18NRes("EN");
    }
    // Start-up's table load over the application folder as it stands.
    void Init() {
        Files();
        Mgr().Init();
    }

    // Steps frames until `done` holds (at most `frames`); background reads get real time to run.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) {
            m_Runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

private:
    TempDir m_App;
    TempDir m_Data;
    std::filesystem::path m_AppFolder;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::unique_ptr<engine::PreferenceStore> m_Prefs;
    std::unique_ptr<fw::FileMgr> m_Files;
};

}  // namespace tovex_test
