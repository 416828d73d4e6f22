/*
 * Checks how vendor settings are read from JSON, first from text and then from a file.
 * ParseVendorConfig is handed good, bad and broken texts, and each result is compared with the
 * expected values or with a default-constructed VendorConfig. A bad field costs only itself, while
 * a text that is no JSON object costs everything, and in both cases the parser logs what it
 * refused. The file test separates ReadVendorConfig, which reports an unreadable file as an error,
 * from LoadVendorConfig, which falls back to the defaults.
 */
#include "engine/core/log.h"
#include "engine/vendor/vendor_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/file_modes.h"

namespace engine::vendor {
namespace {

// A revenue of -1 is read as given, whereas the next test has a loadDelay of -1 refused, so
// negative numbers are judged field by field.
TEST(VendorConfig, ReadsEveryField) {
    VendorConfig c = ParseVendorConfig(R"({
        "callbackThread": "worker",
        "ads": {"fillRate": 0.25, "loadDelay": 2, "initDelay": 1, "loadFailures": 3, "displayFailures": 1,
                "revenue": -1, "revenuePrecision": "estimated", "networkName": "N", "interstitialCountdown": 3,
                "rewardedCountdown": 10, "bannerRefresh": 45, "rewardLabel": "coins", "rewardAmount": 5,
                "seed": 99},
        "analytics": {"dependencyStatus": "Missing", "eventFailures": 2},
        "social": {"initDelay": 0.5}
    })");
    EXPECT_EQ(c.callbackThread, CallbackThread::Worker);
    EXPECT_EQ(c.ads.fillRate, 0.25);
    EXPECT_EQ(c.ads.loadDelay, 2);
    EXPECT_EQ(c.ads.initDelay, 1);
    EXPECT_EQ(c.ads.loadFailures, 3);
    EXPECT_EQ(c.ads.displayFailures, 1);
    EXPECT_EQ(c.ads.revenue, -1);
    EXPECT_EQ(c.ads.revenuePrecision, "estimated");
    EXPECT_EQ(c.ads.networkName, "N");
    EXPECT_EQ(c.ads.interstitialCountdown, 3);
    EXPECT_EQ(c.ads.rewardedCountdown, 10);
    EXPECT_EQ(c.ads.bannerRefresh, 45);
    EXPECT_EQ(c.ads.rewardLabel, "coins");
    EXPECT_EQ(c.ads.rewardAmount, 5);
    EXPECT_EQ(c.ads.seed, 99u);
    EXPECT_EQ(c.analytics.dependencyStatus, DependencyStatus::Missing);
    EXPECT_EQ(c.analytics.eventFailures, 2);
    EXPECT_EQ(c.social.initDelay, 0.5);
}

TEST(VendorConfig, BadValuesKeepTheirDefaults) {
    LogCapture capture;
    // Six fields are bad, each in its own way: an unknown thread name, a rate above 1, a negative
    // delay, a fractional count, a number where text belongs and a negative seed. That gives the
    // six log lines counted below; "analytics" is the wrong type as a whole and gets a different
    // message.
    VendorConfig c = ParseVendorConfig(R"({
        "callbackThread": "main",
        "ads": {"fillRate": 1.5, "loadDelay": -1, "loadFailures": 2.5, "networkName": 7, "seed": -3},
        "analytics": "yes"
    })");
    VendorConfig defaults;
    EXPECT_EQ(c.callbackThread, defaults.callbackThread);
    EXPECT_EQ(c.ads.fillRate, defaults.ads.fillRate);
    EXPECT_EQ(c.ads.loadDelay, defaults.ads.loadDelay);
    EXPECT_EQ(c.ads.loadFailures, defaults.ads.loadFailures);
    EXPECT_EQ(c.ads.networkName, defaults.ads.networkName);
    EXPECT_EQ(c.ads.seed, defaults.ads.seed);
    EXPECT_EQ(c.analytics.dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(capture.Count("is not valid; the default is kept"), 6);
    EXPECT_TRUE(capture.Contains("\"analytics\" is not an object"));

    // The text "null" is valid JSON and still refused, because only an object will do at the top
    // level.
    for (const char* text : {"", "[1,2]", "{\"ads\": ", "null"}) {
        // A fresh capture each round keeps a message from an earlier text from satisfying this
        // one's check.
        LogCapture bad;
        EXPECT_EQ(ParseVendorConfig(text).ads.loadDelay, defaults.ads.loadDelay) << text;
        EXPECT_TRUE(bad.Contains("not a JSON object")) << text;
    }
}

// nlohmann refuses a whole text for one number beyond a double; here only that field keeps its
// default, named with its line.
TEST(VendorConfig, ANumberBeyondADoubleIsOneBadFieldWithItsLine) {
    LogCapture capture;
    VendorConfig c = ParseVendorConfig("{\"ads\": {\"fillRate\": 0.25,\n"
                                       "         \"loadDelay\": 1e400, \"initDelay\": -1E+999,\n"
                                       "         \"revenue\": 2},\n"
                                       " \"social\": {\"initDelay\": 3}, \"unknown\": [1e999]}");
    VendorConfig defaults;
    EXPECT_EQ(c.ads.fillRate, 0.25);
    EXPECT_EQ(c.ads.loadDelay, defaults.ads.loadDelay);
    EXPECT_EQ(c.ads.initDelay, defaults.ads.initDelay);
    EXPECT_EQ(c.ads.revenue, 2);
    EXPECT_EQ(c.social.initDelay, 3);
    EXPECT_TRUE(capture.Contains("line 2: ads.loadDelay = 1e400 is out of range")) << capture.Lines().front().text;
    EXPECT_TRUE(capture.Contains("line 2: ads.initDelay = -1E+999 is out of range"));
    // The 1e999 inside "unknown" must neither spoil the parse nor add a third line.
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(VendorConfig, LoadsFromAFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("tovex_vendor_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto file = folder / VendorConfig::kFileName;
    EXPECT_EQ(LoadVendorConfig(file).ads.fillRate, 1.0);  // missing: defaults
    std::ofstream(file) << R"({"ads": {"fillRate": 0.5}})";
    EXPECT_EQ(LoadVendorConfig(file).ads.fillRate, 0.5);
    {
        LogCapture capture;
        EXPECT_EQ(LoadVendorConfig(folder).ads.fillRate, 1.0);  // a folder is no file
        EXPECT_TRUE(capture.Contains("defaults are used"));
    }
    {
        // There but unreadable: an error for a named file, the defaults for the data folder's.
        tovex_test::FileModeGuard unreadable(file, std::filesystem::perms::none);
        auto read = ReadVendorConfig(file);
        ASSERT_FALSE(read.Ok());
        EXPECT_NE(read.Error().find(file.string()), std::string::npos) << read.Error();
        LogCapture capture;
        // The file still holds 0.5, so getting 1.0 shows that the defaults were used and not its
        // content.
        EXPECT_EQ(LoadVendorConfig(file).ads.fillRate, 1.0);
        EXPECT_TRUE(capture.Contains("defaults are used"));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::vendor
