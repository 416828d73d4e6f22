/*
 * Runs the hub's whole start-up in temporary folders under a virtual clock and checks what it
 * leaves behind: log lines, stored user records, screen settings and the click sound. A test first
 * writes its configuration and any earlier values, then calls Run, which creates the loader, steps
 * the runtime through ten frames and notes the lines of each and the frame the start-up routine
 * ended. The preference store, localisation sources, log flags and folders are process-wide, so
 * the fixture points them at its own members and resets them at the end. Anything start-up should
 * find must be in place before Run.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/support/file_modes.h"
#include "tests/support/temp_dir.h"
#include "tests/hub/hub_store_fixture.h"
#include "framework/runtime/i18n_mgr.h"
#include "hub/app_version_mgr.h"
#include "hub/game_mgr.h"
#include "hub/game_list_mgr.h"

namespace {

// Runs start-up from the loader component and records, per frame, the lines written.
class StartUpTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the secure preferences and the
    // localisation let go of the store while it still exists. The log flags are put back because a
    // configuration may have changed them.
    ~StartUpTest() override {
        fw::CSecurePrefs::UseStore(nullptr);
        fw::I18NMgr::S().UseSources({});
        fw::Log::CurLogFlag = fw::kDefaultLogFlags;
        engine::folders::SetApplicationFolder({});
        engine::folders::SetDataFolder({});
    }
    // The built application's resources (configuration, game list, texts), without its AppConfig:
    // each test writes its own.
    StartUpTest() {
        // The members are already built when this body runs, so the folder and the store can be
        // used here.
        std::filesystem::copy(tovex_test::BuiltResources(), folder / "Resources", std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder / "Resources/Config/AppConfig.json");
        fw::CSecurePrefs::UseStore(&prefs);
        fw::I18NMgr::S().UseSources({.loadText = {}, .prefs = &prefs, .deviceLanguage = [] { return std::string("EN"); }});
    }
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before Run starts. A second call replaces the first text.
    void WriteConfig(const std::string& text) { std::ofstream(folder / "Resources/Config/AppConfig.json") << text; }
    // The application's package holds an asset table without bundles; the resource manager reads
    // it through this test's own file manager and keeps its keys in this test's store.
    void InstallResources() {
        // The table is turned into an object graph, then into NRBF bytes, and stored in the
        // package under the folder named after its key. Its key is what the resource manager later
        // records as its inner package.
        fw::SerializeDataRecord table;
        table.key = "export_bundles";
        table.buildTime = 1;
        const fw::NrbfWriteResult bytes = fw::WriteNrbf(fw::AssetTableToGraph(table));
        tovex_test::WriteZip(folder / "package.zip",
                             {{"assets/export_bundles/asset_bindle_config.bin", std::string(bytes.bytes->begin(), bytes.bytes->end())}});
        // The file manager is a plain member here, so no singleton accessor initialises it. The
        // call is made by hand once the folders are set and the package is written.
        files.OnSingletonInit();
        fw::ResMgr::S()->UseFileMgr(&files);
        fw::ResMgr::S()->UsePreferenceStore(&prefs);
    }
    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions options;
        // A start at 10:00:00 UTC, with the time zone held at UTC, is what makes the install date
        // of a new user 20241230100000 in the tests below.
        options.virtualStartMicros = engine::Clock::FromUtc(2024, 12, 30, 10);
        return options;
    }
    // Lines of each frame (0 is the loader's creation), and the frame the start-up routine ended.
    void Run() {
        // The folders come first, then the resources, then the loader: adding its component sets
        // start-up going, so everything it reads has to be there by then.
        engine::folders::SetApplicationFolder(folder.Path());
        engine::folders::SetDataFolder(data.Path());
        InstallResources();
        engine::SceneObject::Create("AppLoader").AddComponent<hub::AppLoader>();
        manager = fw::THostedSingleton<hub::ApplicationMgr>::S();
        ASSERT_NE(manager, nullptr);
        // Frame 0 takes what the loader's creation wrote, before any step; frames 1 to 10 each
        // follow one step.
        for (int frame = 0; frame <= 10; ++frame) {
            if (frame > 0) runtime.Step();
            for (const auto& line : capture.Lines()) lines[frame].push_back(line.text);
            // Clearing after each frame keeps a line from being counted again in the next one.
            capture.Clear();
            // Only the first frame without a routine on the manager is kept. If the routine is
            // still running after frame 10 the value stays -1, and the lower bounds in the tests
            // fail.
            if (endFrame < 0 && engine::RoutineCount(*manager) == 0) endFrame = frame;
        }
    }
    std::vector<std::string> All() const {
        std::vector<std::string> out;
        // The map is ordered by frame, so the lines come out in the order they were written.
        for (const auto& [frame, texts] : lines) out.insert(out.end(), texts.begin(), texts.end());
        return out;
    }

    // The order of these members matters. The data folder comes before the store whose file lies
    // in it, and the time zone before the runtime; destruction goes backwards, so the store is
    // closed before its folder goes.
    tovex_test::TempDir folder;
    tovex_test::TempDir data;
    tovex_test::TzGuard tz{"UTC"};
    engine::Runtime runtime{Options()};
    engine::PreferenceStore prefs{data / "prefs.sqlite3"};
    fw::FileMgr files;
    engine::LogCapture capture;
    hub::ApplicationMgr* manager = nullptr;
    std::map<int, std::vector<std::string>> lines;
    int endFrame = -1;
};

// With position 0 the search can match only at the start of the text and never scans the rest.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::vector<std::string> CostLines(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    for (const auto& line : all) {
        if (line.find(" cost:") != std::string::npos) out.push_back(line);
    }
    return out;
}

TEST_F(StartUpTest, ThreeCostLinesInStageOrderWithNonDecreasingSeconds) {
    // The first line is written before the configuration sets the flags.
    fw::Log::CurLogFlag = fw::LogFlag::ALL;
    WriteConfig(R"({"appMode":"ReleaseMode","logFlag":"ALL","debugToolMode":"Off","versionCode":1})");
    Run();
    EXPECT_EQ(manager->Owner().Name(), "Singleton of ApplicationMgr");
    const auto costs = CostLines(All());
    ASSERT_EQ(costs.size(), 3u);
    const char* tags[] = {"init app env cost:", "init framework cost:", "init third lib cost:"};
    double last = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(StartsWith(costs[i], tags[i])) << costs[i];
        // The number is read from just behind the tag; stod skips leading blanks and stops at the
        // first character that is not part of it. Equal values pass, since stages may end within
        // the same printed time.
        const double seconds = std::stod(costs[i].substr(std::string(tags[i]).size()));
        EXPECT_GE(seconds, last);
        last = seconds;
    }
    // Environment 1 frame, framework 3, SDKs 2, game start 1; the event configuration's load may
    // take the SDK stage a frame or two longer.
    EXPECT_GE(endFrame, 6);
    // The stages add up to 7 frames, and counted from frame 0 the last of them is frame 6, the
    // lower bound. The upper one leaves three more for the load.
    EXPECT_LE(endFrame, 9);
    EXPECT_EQ(prefs.GetString(fw::ResMgr::INNER_RES_PACKAGE), "export_bundles");
    ASSERT_NE(runtime.ActiveScene().FindRoot("[Tools]"), nullptr);
    EXPECT_NE(runtime.ActiveScene().FindRoot("[Tools]")->Find("GameMgr"), nullptr);
    EXPECT_FALSE(hub::GameListMgr::GetGameList().empty());
}

TEST_F(StartUpTest, UnderTheShippedFlagsNoCostLineIsWritten) {
    // The constructor removed this file from the copied resources, so the shipped configuration is
    // put back for this test alone.
    std::filesystem::copy_file(tovex_test::BuiltResources() / "Config/AppConfig.json", folder / "Resources/Config/AppConfig.json");
    Run();
    EXPECT_TRUE(CostLines(All()).empty());
    EXPECT_EQ(fw::Log::CurLogFlag.load(), fw::kDefaultLogFlags);
    // Shows that start-up did run its stages, so the missing cost lines are due to the flags and
    // not to an early stop.
    EXPECT_GE(endFrame, 6);
}

TEST_F(StartUpTest, WithoutTheConfigurationItStillReachesTheGameStart) {
    Run();
    // A missing configuration is reported as the very first line, and start-up goes on without it.
    EXPECT_EQ(All().front(), "Not Find App Config:Config/AppConfig, Please Create First");
    EXPECT_GE(endFrame, 6);
}

// The new-user records reach the disk with the version code's save: a second store on the same
// file (a start after a kill) reads them.
TEST_F(StartUpTest, AFirstStartStoresANewUserThatSurvivesAKill) {
    WriteConfig(R"({"logFlag":7,"versionCode":5})");
    Run();
    EXPECT_EQ(hub::AppVersionMgr::S().State(), hub::UserState::New);
    engine::PreferenceStore disk(data / "prefs.sqlite3");
    fw::CSecurePrefs::UseStore(&disk);
    // Every default passed here differs from the value expected, so a record missing from the disk
    // cannot pass for a stored one.
    EXPECT_EQ(fw::CSecurePrefs::GetInt("game_app_version_code", 0, true), 5);
    EXPECT_EQ(*fw::CSecurePrefs::GetString("game_app_install_date", "", true), "20241230100000");
    for (const char* flag : {"game_list_use_rank_param", "game_need_show_survey", "game_user_day0_no_ads"}) {
        EXPECT_TRUE(fw::CSecurePrefs::GetBool(flag, false, true)) << flag;
    }
}

TEST_F(StartUpTest, ALaterStartIsAnOldUsersAndChangesNoRecordButTheVersion) {
    // The cipher settings have to be installed before the earlier start's values are written,
    // because these are stored encrypted.
    tovex_test::InstallShippedSecureSettings();
    fw::CSecurePrefs::SetInt("game_app_version_code", 3, true);
    fw::CSecurePrefs::SetString("game_app_install_date", "20240101080000", true);
    WriteConfig(R"({"logFlag":7,"versionCode":5})");
    Run();
    EXPECT_EQ(hub::AppVersionMgr::S().State(), hub::UserState::Old);
    EXPECT_EQ(*fw::CSecurePrefs::GetString("game_app_install_date", "", true), "20240101080000");
    // The key itself is looked for, since reading the flag with a default of false could not tell
    // an absent flag from a stored false.
    EXPECT_FALSE(fw::CSecurePrefs::HasKey("game_need_show_survey"));
    EXPECT_EQ(fw::CSecurePrefs::GetInt("game_app_version_code", 0, true), 5);
}

// Zero counts as no earlier start even though the key and an install date exist: the date of
// January is replaced by the current one and the survey flag is set.
TEST_F(StartUpTest, AStoredVersionCodeOfZeroIsANewUserAgain) {
    tovex_test::InstallShippedSecureSettings();
    fw::CSecurePrefs::SetInt("game_app_version_code", 0, true);
    fw::CSecurePrefs::SetString("game_app_install_date", "20240101080000", true);
    WriteConfig(R"({"logFlag":7,"versionCode":5})");
    Run();
    EXPECT_EQ(hub::AppVersionMgr::S().State(), hub::UserState::New);
    EXPECT_EQ(*fw::CSecurePrefs::GetString("game_app_install_date", "", true), "20241230100000");
    EXPECT_TRUE(fw::CSecurePrefs::GetBool("game_need_show_survey", false, true));
}

TEST_F(StartUpTest, TheSavedMaximumFrameRateWinsCappedAtTheDisplay) {
    // The current mode runs at 60000/1001, about 59.94, and the list offers 90. The cap is the
    // fastest listed mode, not the current one, so the saved 120 becomes 90.
    engine::GetScreen().SetDisplayModes({1080, 1920, {60000, 1001}}, {{1080, 1920, {90, 1}}});
    tovex_test::InstallShippedSecureSettings();
    fw::CSecurePrefs::SetInt("game_max_fps", 120, true);
    WriteConfig("{}");
    Run();
    EXPECT_EQ(engine::GetScreen().TargetFrameRate(), 90);
}

TEST_F(StartUpTest, TheEnvironmentStageSetsTheScreen) {
    engine::Screen& screen = engine::GetScreen();
    screen.SetDisplayModes({1080, 1920, {60000, 1001}}, {});
    WriteConfig("{}");
    Run();
    // Without a saved rate the display's own is used, cut to a whole number: 59.94 gives 59, not
    // 60.
    EXPECT_EQ(screen.TargetFrameRate(), 59);
    EXPECT_EQ(screen.SleepTimeout(), engine::sleep_timeout::kNeverSleep);
    EXPECT_TRUE(screen.MultiTouchEnabled());
}

// The saved frame rate is encrypted like every setting: start-up installs the cipher settings
// before it reads it, so a restart (which starts without them) applies it.
TEST_F(StartUpTest, TheSavedFrameRateIsAppliedAfterARestart) {
    engine::GetScreen().SetDisplayModes({1080, 1920, {60, 1}}, {{1080, 1920, {60, 1}}});
    tovex_test::InstallShippedSecureSettings();
    fw::CSecurePrefs::SetInt("game_max_fps", 35, true);
    // Emptying the settings after the encrypted write puts the process in the state of a fresh
    // start, where only start-up itself can bring the key back.
    fw::SecureSettings::Install({});
    WriteConfig("{}");
    Run();
    EXPECT_EQ(fw::SecureSettings::Current().cryptoKey.size(), 16u);
    EXPECT_EQ(engine::GetScreen().TargetFrameRate(), 35);
    // A line about the pass phrase would mean that an encrypted value was read before the settings
    // were in place.
    for (const std::string& line : All()) EXPECT_EQ(line.find("pass phrase"), std::string::npos) << line;
}

// A stored version code that does not read is still an earlier start's: the install date and
// the survey flag stay, and the code is written anew.
TEST_F(StartUpTest, AnUnreadableVersionCodeKeepsTheInstallDateAndTheSurveyFlag) {
    tovex_test::InstallShippedSecureSettings();
    // Written straight to the store, past the encryption, so the key exists but its value cannot
    // be decrypted.
    prefs.SetString("game_app_version_code", "garbled!");
    fw::CSecurePrefs::SetString("game_app_install_date", "20240101080000", true);
    fw::CSecurePrefs::SetBool("game_need_show_survey", false, true);
    WriteConfig(R"({"logFlag":7,"versionCode":5})");
    Run();
    EXPECT_EQ(hub::AppVersionMgr::S().State(), hub::UserState::Old);
    EXPECT_EQ(*fw::CSecurePrefs::GetString("game_app_install_date", "", true), "20240101080000");
    // With a default of true, a false result can only come from the stored flag.
    EXPECT_FALSE(fw::CSecurePrefs::GetBool("game_need_show_survey", true, true));
    EXPECT_EQ(fw::CSecurePrefs::GetInt("game_app_version_code", 0, true), 5);
    const auto all = All();
    // The unreadable code has to be reported, and only once in the whole start.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& line) { return line.find("version code does not read") != std::string::npos; }),
              1);
}

// A data folder the player cannot write: the store's values still count, so this is an earlier
// user's start without the survey, and one line says nothing will be saved.
TEST_F(StartUpTest, AReadOnlyStoreKeepsThePlayersValuesAndShowsNoSurvey) {
    tovex_test::TempDir storeFolder;
    const std::filesystem::path file = storeFolder / "prefs.sqlite3";
    tovex_test::InstallShippedSecureSettings();
    {
        // The earlier store is closed at the end of this block, so whatever it has to write goes
        // in while the folder still takes writes.
        engine::PreferenceStore earlier(file);
        fw::CSecurePrefs::UseStore(&earlier);
        fw::CSecurePrefs::SetInt("game_app_version_code", 3, true);
        fw::CSecurePrefs::SetString("game_app_install_date", "20240101080000", true);
        fw::CSecurePrefs::SetBool("game_need_show_survey", false, true);
        fw::CSecurePrefs::SetInt("game_max_fps", 45, true);
    }
    // Declared between the folder and the store: on the way out the store closes first, then the
    // guard ends, and only then does the folder go.
    tovex_test::FileModeGuard readOnly(storeFolder.Path(), tovex_test::kReadOnlyFolder);
    engine::PreferenceStore store(file);
    // Only the secure preferences move to this store; the localisation and the resource manager
    // stay with the fixture's, which can still be written.
    fw::CSecurePrefs::UseStore(&store);
    fw::SecureSettings::Install({});
    engine::GetScreen().SetDisplayModes({1080, 1920, {60, 1}}, {{1080, 1920, {60, 1}}});
    WriteConfig(R"({"logFlag":7,"versionCode":5})");
    Run();
    EXPECT_EQ(hub::AppVersionMgr::S().State(), hub::UserState::Old);
    EXPECT_EQ(*fw::CSecurePrefs::GetString("game_app_install_date", "", true), "20240101080000");
    EXPECT_FALSE(fw::CSecurePrefs::GetBool("game_need_show_survey", true, true));
    EXPECT_EQ(engine::GetScreen().TargetFrameRate(), 45);
    int said = 0;
    // The summary line must appear exactly once, and no line may report a single value as "not
    // saved"; the summary's own wording does not contain that phrase.
    for (const std::string& line : All()) {
        if (line.find("nothing will be saved") != std::string::npos) ++said;
        EXPECT_EQ(line.find("not saved"), std::string::npos) << line;
    }
    EXPECT_EQ(said, 1);
}

TEST_F(StartUpTest, TheFrameworkStageMakesTheHubsHelperTheClickSound) {
    WriteConfig("{}");
    Run();
    tovex_test::TestClipRes::Register();
    tovex_test::TestClips::AddClip("button", 0.1f);
    fw::AudioMgr::UsePreferenceStore(&prefs);
    fw::CSecurePrefs::UseStore(&prefs);
    // A volume other than full makes the helper's work visible: the clip can play at 0.5 only if
    // the stored volume was applied to it.
    fw::CSecurePrefs::SetFloat("game_volume", 0.5f, true);
    const int id = fw::ClickSound::Play("button");
    // The audio store and the click hook are not reset by the fixture, so they are cleared here,
    // ahead of the assertion that would leave the test early on failure.
    fw::CSecurePrefs::UseStore(nullptr);
    fw::AudioMgr::UsePreferenceStore(nullptr);
    fw::ClickSound::SetHook({});
    ASSERT_GT(id, 0);
    EXPECT_FLOAT_EQ(fw::AudioMgr::AudioUnit::GetAudioUnitByID(id)->audioSource()->Volume(), 0.5f);
}

}  // namespace
