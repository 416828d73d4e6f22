#pragma once
// A runtime on the virtual clock at a chosen local instant and time zone, with a fresh preference
// store (the encrypted store's and the localisation's) and the shipped cipher settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/secure_settings.h"
#include "tests/support/temp_dir.h"

namespace tovex_test {

// Sets TZ for the life of the guard.
class TzGuard {
public:
    explicit TzGuard(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_Old = old;
        setenv("TZ", tz, 1);
    }
    ~TzGuard() {
        if (m_Old) setenv("TZ", m_Old->c_str(), 1);
        else unsetenv("TZ");
    }
    TzGuard(const TzGuard&) = delete;
    TzGuard& operator=(const TzGuard&) = delete;

private:
    std::optional<std::string> m_Old;
};

// The resource folder of the built application (<build>/app/Resources, beside <build>/tests/ where
// the test program lives): the shipped files and the generated ones.
inline std::filesystem::path BuiltResources() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app/Resources";
}

// A shipped resource file, as the build mirrors it into the application folder.
inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(BuiltResources() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void InstallShippedSecureSettings() {
    auto settings = fw::SecureSettings::Parse(ReadSourceFile("Config/SecureSettings.json"));
    ASSERT_TRUE(settings.has_value());
    fw::SecureSettings::Install(*settings);
}

class HubStoreTest : public ::testing::Test {
protected:
    explicit HubStoreTest(const char* tz = "UTC", int year = 2024, int month = 12, int day = 30, int hour = 10)
        : m_Tz(tz), runtime(Options(year, month, day, hour)) {
        InstallShippedSecureSettings();
        fw::CSecurePrefs::UseStore(&prefs);
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view) { return std::optional<std::string>{}; },
                                     .prefs = &prefs,
                                     .deviceLanguage = [] { return std::string("EN"); }});
    }
    ~HubStoreTest() override {
        fw::CSecurePrefs::UseStore(nullptr);
        fw::I18NMgr::S().UseSources({});
    }
    static engine::RuntimeOptions Options(int year, int month, int day, int hour) {
        engine::RuntimeOptions options;
        options.virtualStartMicros = engine::Clock::FromLocal(year, month, day, hour);
        return options;
    }
    // Whether the key reached the file (a second store on the same file sees only saved values).
    bool OnDisk(const std::string& key) const { return engine::PreferenceStore(file).HasKey(key); }
    std::string DiskText(const std::string& key) const { return engine::PreferenceStore(file).GetString(key); }

    TzGuard m_Tz;
    TempDir data;
    std::filesystem::path file = data / "prefs.sqlite3";
    engine::Runtime runtime;
    engine::PreferenceStore prefs{file};
};

}  // namespace tovex_test
