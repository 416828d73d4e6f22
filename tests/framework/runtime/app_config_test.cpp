/*
 * Tests reading the application configuration: the JSON parser on its own, the configuration file
 * in the source tree, and the shared instance that loads from the application folder and applies
 * its log flags. Parser tests pass text straight in, while instance tests first point the
 * application folder at a temporary one. The instance is loaded on first use, so the folder and
 * file have to be in place before S() is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/folders.h"
#include "framework/runtime/app_config.h"
#include "framework/util/log.h"
#include "tests/support/temp_dir.h"

using fw::APP_MODE;
using fw::AppConfig;
using fw::DebugTool_MODE;
using fw::LogFlag;

namespace {

std::filesystem::path SourceResources() {
    // Four steps up from this source file lead to the project root. Moving the file to another
    // depth, or running without the source tree, breaks this path.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "res";
}

class AppConfigTest : public ::testing::Test {
protected:
    ~AppConfigTest() override {
        // Both settings are global and outlive the fixture. This body runs before the members are
        // destroyed, so the folder setting is cleared while the temporary folder still exists.
        fw::Log::CurLogFlag = fw::kDefaultLogFlags;
        engine::folders::SetApplicationFolder({});
    }
    void WriteConfig(const std::string& text) {
        std::filesystem::create_directories(folder / "Resources/Config");
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once.
        std::ofstream(folder / "Resources/Config/AppConfig.json") << text;
    }
    tovex_test::TempDir folder;
    engine::Runtime runtime;
    engine::LogCapture capture;
};

TEST_F(AppConfigTest, ParsesNamesNumbersAndFlagText) {
    std::string error;
    // Several flags may be given in one text, separated by a comma with a space after it.
    auto named = AppConfig::Parse(
        R"({"appMode":"DebugMode","loadInEditor":false,"logFlag":"Game, Framework","debugToolMode":"Open","versionCode":3})",
        error);
    ASSERT_NE(named, nullptr) << error;
    EXPECT_EQ(named->appMode, APP_MODE::DebugMode);
    EXPECT_FALSE(named->loadInEditor);
    EXPECT_EQ(named->logFlag, LogFlag::Game | LogFlag::Framework);
    EXPECT_EQ(named->debugToolMode, DebugTool_MODE::Open);

    // Numbers are accepted in place of names; 2147483647 has all 31 low bits set and equals ALL.
    auto numbered = AppConfig::Parse(R"({"appMode":0,"logFlag":2147483647,"debugToolMode":1})", error);
    ASSERT_NE(numbered, nullptr) << error;
    EXPECT_EQ(numbered->appMode, APP_MODE::DebugMode);
    EXPECT_EQ(numbered->logFlag, LogFlag::ALL);

    // A field that is absent keeps its default, so an empty object is a valid configuration.
    auto empty = AppConfig::Parse("{}", error);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->appMode, APP_MODE::ReleaseMode);
    EXPECT_TRUE(empty->loadInEditor);
    EXPECT_EQ(empty->logFlag, fw::kDefaultLogFlags);
    EXPECT_EQ(empty->debugToolMode, DebugTool_MODE::Off);
}

TEST_F(AppConfigTest, RefusesWhatIsNotAConfiguration) {
    // The texts fail for different reasons: no object at the top, cut-off JSON, an unknown name or
    // number, a value of the wrong type, and 4294967296, which is 2^32 and does not fit in 32
    // bits.
    for (const char* text : {"", "[1]", "{\"appMode\":", R"({"appMode":"Debug"})", R"({"appMode":7})",
                             R"({"loadInEditor":1})", R"({"logFlag":"Nope"})", R"({"logFlag":4294967296})",
                             R"({"debugToolMode":true})", R"({"attributionTokens":[]})",
                             R"({"attributionTokens":{"User_Playtime_10":7}})"}) {
        std::string error;
        EXPECT_EQ(AppConfig::Parse(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(AppConfigTest, TheShippedConfigurationIsReleaseModeWithFlagsSevenAndToolsOff) {
    std::ifstream in(SourceResources() / "Resources/Config/AppConfig.json");
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto shipped = AppConfig::Parse(text, error);
    ASSERT_NE(shipped, nullptr) << error;
    EXPECT_EQ(shipped->appMode, APP_MODE::ReleaseMode);
    EXPECT_EQ(shipped->logFlag, fw::kDefaultLogFlags);
    EXPECT_EQ(shipped->debugToolMode, DebugTool_MODE::Off);
}

TEST_F(AppConfigTest, LoadsOnceAppliesItsFlagsAndWritesTheLoadLine) {
    WriteConfig(R"({"appMode":"ReleaseMode","logFlag":7})");
    engine::folders::SetApplicationFolder(folder.Path());
    AppConfig& config = AppConfig::S();
    EXPECT_EQ(&AppConfig::S(), &config);
    // Exactly one line after two calls to S() shows that the file was loaded once. The value 7 is
    // written out as its three flags.
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"appMode:ReleaseMode logFlag:Normal, Warning, Error debugmode:Off"});

    capture.Clear();
    // Changing the field has no effect by itself; InitAppConfig copies it to the global log flags.
    config.logFlag = LogFlag::ALL;
    config.InitAppConfig();
    EXPECT_EQ(fw::Log::CurLogFlag.load(), LogFlag::ALL);
    EXPECT_EQ(capture.Count("[AppConfig] init"), 1);

    // The flags are applied before the init line is written, so with None that line is dropped too
    // and the count stays at 1.
    config.logFlag = LogFlag::None;
    config.InitAppConfig();
    fw::Log::e("silenced");
    EXPECT_EQ(capture.Count("[AppConfig] init"), 1);
    EXPECT_FALSE(capture.Contains("silenced"));
}

TEST_F(AppConfigTest, AMissingOrBrokenFileGivesOneErrorAndTheDefaults) {
    engine::folders::SetApplicationFolder(folder.Path());
    fw::Log::CurLogFlag = LogFlag::ALL;
    AppConfig& config = AppConfig::S();
    // The defaults are kept as the instance after a failed load, so this second call does not try
    // again or log another error.
    AppConfig::S();
    EXPECT_EQ(capture.Lines().size(), 1u);  // the defaults (flags 7) silence their own init line
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "Not Find App Config:Config/AppConfig, Please Create First");
    EXPECT_EQ(config.appMode, APP_MODE::ReleaseMode);
    EXPECT_EQ(fw::Log::CurLogFlag.load(), fw::kDefaultLogFlags);

    WriteConfig("{ not json");
    capture.Clear();
    // LoadInstance reads the file again instead of returning the kept instance, and reports broken
    // text as null.
    EXPECT_EQ(AppConfig::LoadInstance(), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("App Config Is Broken:Config/AppConfig"));
}

}  // namespace
