/*
 * Checks how a device locale is worked out from environment variables, and what the bridge makes
 * of it, of a configured version code and of toasts. One function splits a locale name, another
 * picks the variable that supplies it, and the bridge reports the language in upper case. Most
 * tests pass in a reader backed by a map, so the machine's own settings play no part. One test
 * goes through the real process environment and puts it back afterwards.
 */
#include "engine/platform/android_bridge.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace engine {
namespace {

// The map is moved into the lambda, so the reader owns its values and can outlive this call. A
// name that is not in the map gives nullopt, while a name mapped to "" gives an empty string: the
// tests need unset and empty to stay apart.
EnvironmentReader FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DeviceLocale, ParsesLocaleNames) {
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    // An encoding after the dot and a modifier after the @ are dropped, and case is normalised, so
    // en_us gives en and US. A bad language part empties both fields, as in 12_34; a bad country
    // part costs only the country, as in pt_B1.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt", "BR"}, {"es_ES@euro", "es", "ES"}, {"de", "de", ""}, {"en_us", "en", "US"},
        {"fil_PH.utf8", "fil", "PH"}, {"C", "", ""},               {"C.UTF-8", "", ""}, {"POSIX", "", ""},
        {"", "", ""},                {"12_34", "", ""},            {"pt_B1", "pt", ""},
    };
    for (const Case& c : cases) {
        DeviceLocale locale = ParseLocaleName(c.name);
        EXPECT_EQ(locale.language, c.language) << c.name;
        EXPECT_EQ(locale.country, c.country) << c.name;
    }
}

TEST(DeviceLocale, LcAllThenLcMessagesThenLang) {
    EXPECT_EQ(ReadDeviceLocale(FakeEnvironment({{"LANG", "pt_BR.UTF-8"}, {"LC_ALL", "es_MX.UTF-8"}})).language, "es");
    EXPECT_EQ(ReadDeviceLocale(FakeEnvironment({{"LANG", "pt_BR.UTF-8"}, {"LC_MESSAGES", "de_DE"}})).language, "de");
    // An empty variable does not count as set.
    EXPECT_EQ(ReadDeviceLocale(FakeEnvironment({{"LANG", "pt_BR.UTF-8"}, {"LC_ALL", ""}})).language, "pt");
    // A set "C" wins over LANG and names no language.
    EXPECT_EQ(ReadDeviceLocale(FakeEnvironment({{"LANG", "pt_BR.UTF-8"}, {"LC_ALL", "C"}})).language, "");
    EXPECT_EQ(ReadDeviceLocale(FakeEnvironment({})).language, "");
}

TEST(AndroidBridge, ReportsTheLocaleAsTheDeviceLanguage) {
    AndroidBridge portuguese(FakeEnvironment({{"LANG", "pt_BR.UTF-8"}}));
    EXPECT_EQ(portuguese.GetLanguageFromResources(), "PT");
    EXPECT_EQ(portuguese.GetCountryFormResources(), "BR");
    // The SIM country stays empty although the locale names BR: the two sources are not mixed.
    EXPECT_EQ(portuguese.GetCountryFromSim(), "");
    AndroidBridge plain(FakeEnvironment({{"LANG", "C"}}));
    EXPECT_EQ(plain.GetLanguageFromResources(), "");  // the caller's fallback language
    EXPECT_EQ(plain.GetCountryFormResources(), "");
}

// The process environment, as the application reads it.
TEST(AndroidBridge, ReadsLangFromTheProcessEnvironment) {
    // LC_ALL and LC_MESSAGES are cleared as well, since either would take precedence over the LANG
    // values set below.
    const char* keep[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved;
    for (const char* name : keep) {
        // The value is copied into a string at once, because a pointer from getenv may no longer
        // be valid after unsetenv or setenv.
        if (const char* v = std::getenv(name)) saved[name] = v;
        unsetenv(name);
    }
    AndroidBridge bridge;
    // LANG is set after the bridge was built and changed between two calls, so both checks pass
    // only if the variables are read at each call and not once in the constructor.
    setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(bridge.GetLanguageFromResources(), "PT");
    setenv("LANG", "C", 1);
    EXPECT_EQ(bridge.GetLanguageFromResources(), "");
    unsetenv("LANG");
    // Names that had no value before the test are not in the map and stay unset.
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

TEST(AndroidBridge, VersionCodeComesFromTheConfiguration) {
    LogCapture capture;
    AndroidBridge bridge(FakeEnvironment({}));
    EXPECT_THROW(bridge.GetAppVersionCode(), PlatformError);
    bridge.SetVersionCode(0);  // would read as a first install at every start
    EXPECT_TRUE(capture.Contains("version code 0 refused"));
    // The refused 0 must leave the code unset, so the getter still throws instead of returning 0.
    EXPECT_THROW(bridge.GetAppVersionCode(), PlatformError);
    bridge.SetVersionCode(12);
    EXPECT_EQ(bridge.GetAppVersionCode(), 12);
}

TEST(AndroidBridge, ToastsGoToTheLog) {
    LogCapture capture;
    AndroidBridge bridge(FakeEnvironment({}));
    bridge.ShowToast("saved");
    bridge.ShowAndroidToast("done", true);
    EXPECT_TRUE(capture.Contains("toast (short): saved"));
    EXPECT_TRUE(capture.Contains("toast (long): done"));
}

}  // namespace
}  // namespace engine
