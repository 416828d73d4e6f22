#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/resources/folders.h"
#include "engine/routines/routine.h"
#include "engine/prefs/preference_store.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/asset_table_file.h"
#include "framework/runtime/file_mgr.h"
#include "framework/runtime/nrbf_writer.h"
#include "framework/runtime/secure_settings.h"
#include "framework/util/log.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/ui/click_sound.h"
#include "tests/framework/audio/audio_world.h"
#include "hub/app_loader.h"
#include "hub/application_mgr.h"
#include "tests/engine/resources/asset_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs start-up from the loader component and records, per frame, the lines written.
class StartUpTest : public ::testing::Test {
protected:
    ~StartUpTest() override {
        fw::Log::CurLogFlag = fw::kDefaultLogFlags;
        engine::folders::SetApplicationFolder({});
        engine::folders::SetDataFolder({});
    }
    StartUpTest() {
        std::filesystem::create_directories(folder / "Resources/Config");
        std::filesystem::copy_file(SourceResources() / "Config/SecureSettings.json",
                                   folder / "Resources/Config/SecureSettings.json");
    }
    void WriteConfig(const std::string& text) { std::ofstream(folder / "Resources/Config/AppConfig.json") << text; }
    static std::filesystem::path SourceResources() {
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "res/Resources";
    }
    // The application's package holds an asset table without bundles; the resource manager reads
    // it through this test's own file manager and keeps its keys in this test's store.
    void InstallResources() {
        fw::SerializeDataRecord table;
        table.key = "export_bundles";
        table.buildTime = 1;
        const fw::NrbfWriteResult bytes = fw::WriteNrbf(fw::AssetTableToGraph(table));
        tovex_test::WriteZip(folder / "package.zip",
                             {{"assets/export_bundles/asset_bindle_config.bin", std::string(bytes.bytes->begin(), bytes.bytes->end())}});
        files.OnSingletonInit();
        fw::ResMgr::S()->UseFileMgr(&files);
        fw::ResMgr::S()->UsePreferenceStore(&prefs);
    }
    // Lines of each frame (0 is the loader's creation), and the frame the start-up routine ended.
    void Run() {
        engine::folders::SetApplicationFolder(folder.Path());
        engine::folders::SetDataFolder(data.Path());
        InstallResources();
        engine::SceneObject::Create("AppLoader").AddComponent<hub::AppLoader>();
        manager = fw::THostedSingleton<hub::ApplicationMgr>::S();
        ASSERT_NE(manager, nullptr);
        for (int frame = 0; frame <= 10; ++frame) {
            if (frame > 0) runtime.Step();
            for (const auto& line : capture.Lines()) lines[frame].push_back(line.text);
            capture.Clear();
            if (endFrame < 0 && engine::RoutineCount(*manager) == 0) endFrame = frame;
        }
    }
    std::vector<std::string> All() const {
        std::vector<std::string> out;
        for (const auto& [frame, texts] : lines) out.insert(out.end(), texts.begin(), texts.end());
        return out;
    }

    tovex_test::TempDir folder;
    tovex_test::TempDir data;
    engine::Runtime runtime;
    engine::PreferenceStore prefs{data / "prefs.sqlite3"};
    fw::FileMgr files;
    engine::LogCapture capture;
    hub::ApplicationMgr* manager = nullptr;
    std::map<int, std::vector<std::string>> lines;
    int endFrame = -1;
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST_F(StartUpTest, UnderFlagsAllTheStagesShowTheirFrameLayout) {
    WriteConfig(R"({"appMode":"ReleaseMode","logFlag":"ALL","debugToolMode":"Off"})");
    Run();
    EXPECT_EQ(manager->Owner().Name(), "Singleton of ApplicationMgr");
    EXPECT_TRUE(lines[0].empty());
    // Frame 1: the environment stage ends (its cost line still filtered by the default flags),
    // the framework stage applies the configuration twice and starts the thread manager.
    ASSERT_EQ(lines[1].size(), 7u);
    EXPECT_EQ(lines[1][0], "appMode:ReleaseMode logFlag:ALL debugmode:Off");
    EXPECT_EQ(lines[1][1], "<color=#808080>[AppConfig] init</color>");
    EXPECT_EQ(lines[1][2], "<color=#808080>[AppConfig] init</color>");
    EXPECT_EQ(lines[1][3], "<color=#808080>[ThreadMgr] init</color>");
    EXPECT_EQ(lines[1][4], "<color=#808080>[ResMgr] init</color>");
    EXPECT_EQ(lines[1][5], "Check Is New Install:True");
    EXPECT_EQ(lines[1][6], "change i18n res:EN");
    ASSERT_NE(runtime.ActiveScene().FindRoot("[App]"), nullptr);
    EXPECT_NE(runtime.ActiveScene().FindRoot("[App]")->Find("ThreadMgr"), nullptr);
    // Frames 2 and 3: game list, effect panel; the framework stage ends on frame 3.
    EXPECT_TRUE(lines[2].empty());
    ASSERT_EQ(lines[3].size(), 1u);
    EXPECT_TRUE(StartsWith(lines[3][0], "init framework cost:")) << lines[3][0];
    // Frames 3 to 6: the four SDK steps; frame 7: the game start's one frame.
    ASSERT_EQ(lines[6].size(), 1u);
    EXPECT_TRUE(StartsWith(lines[6][0], "init third lib cost:")) << lines[6][0];
    EXPECT_EQ(endFrame, 7);
    EXPECT_EQ(All().size(), 9u);
    EXPECT_EQ(prefs.GetString(fw::ResMgr::INNER_RES_PACKAGE), "export_bundles");
}

TEST_F(StartUpTest, UnderTheShippedFlagsOnlyTheLoadAndTableLinesAreWritten) {
    WriteConfig(R"({"appMode":"ReleaseMode","logFlag":7,"debugToolMode":"Off"})");
    Run();
    EXPECT_EQ(All(), (std::vector<std::string>{"appMode:ReleaseMode logFlag:Normal, Warning, Error debugmode:Off",
                                                "Check Is New Install:True", "change i18n res:EN"}));
    EXPECT_EQ(endFrame, 7);
}

TEST_F(StartUpTest, WithoutTheConfigurationItStillReachesTheGameStart) {
    Run();
    EXPECT_EQ(All(), (std::vector<std::string>{"Not Find App Config:Config/AppConfig, Please Create First",
                                                "Check Is New Install:True", "change i18n res:EN"}));
    EXPECT_EQ(fw::Log::CurLogFlag.load(), fw::kDefaultLogFlags);
    EXPECT_EQ(endFrame, 7);
}

TEST_F(StartUpTest, TheEnvironmentStageSetsTheScreen) {
    engine::Screen& screen = engine::GetScreen();
    screen.SetDisplayModes({1080, 1920, {60000, 1001}}, {});
    WriteConfig("{}");
    Run();
    EXPECT_EQ(screen.TargetFrameRate(), 59);
    EXPECT_EQ(screen.SleepTimeout(), engine::sleep_timeout::kNeverSleep);
    EXPECT_TRUE(screen.MultiTouchEnabled());
}

TEST_F(StartUpTest, TheFrameworkStageInstallsTheSecureSettings) {
    fw::SecureSettings::Install({});
    WriteConfig("{}");
    Run();
    EXPECT_EQ(fw::SecureSettings::Current().cryptoKey.size(), 16u);
}

TEST_F(StartUpTest, TheFrameworkStageMakesTheHubsHelperTheClickSound) {
    WriteConfig("{}");
    Run();
    tovex_test::TestClipRes::Register();
    tovex_test::TestClips::AddClip("button", 0.1f);
    fw::AudioMgr::UsePreferenceStore(&prefs);
    fw::CSecurePrefs::UseStore(&prefs);
    fw::CSecurePrefs::SetFloat("game_volume", 0.5f, true);
    const int id = fw::ClickSound::Play("button");
    fw::CSecurePrefs::UseStore(nullptr);
    fw::AudioMgr::UsePreferenceStore(nullptr);
    fw::ClickSound::SetHook({});
    ASSERT_GT(id, 0);
    EXPECT_FLOAT_EQ(fw::AudioMgr::AudioUnit::GetAudioUnitByID(id)->audioSource()->Volume(), 0.5f);
}

}  // namespace
