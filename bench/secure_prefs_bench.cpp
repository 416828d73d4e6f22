// Encrypted preferences on a warm store (values cached in memory, no save): an encrypted int read
// and write through CSecurePrefs, and the bare cipher round trip under them. Times are per call,
// in microseconds; the hub loads a few hundred such values at start-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/crypto_utility.h"
#include "framework/runtime/secure_settings.h"

namespace {

constexpr const char* kPassPhrase = "A1b2C3d4E5f6G7h8";

// A fresh store under the temporary folder, used by CSecurePrefs while it lives.
class SecureStore {
public:
    SecureStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovex-bench-XXXXXX").string();
        m_Folder = mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                            : std::filesystem::temp_directory_path() / "tovex-bench";
        engine::log::SetQuiet(true);
        fw::SecureSettings::Install({kPassPhrase, "", ""});
        m_Store.emplace(m_Folder / "prefs.sqlite3");
        fw::CSecurePrefs::UseStore(&*m_Store);
    }
    ~SecureStore() {
        fw::CSecurePrefs::UseStore(nullptr);
        m_Store.reset();
        std::error_code error;
        std::filesystem::remove_all(m_Folder, error);
    }

private:
    std::filesystem::path m_Folder;
    std::optional<engine::PreferenceStore> m_Store;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back("level_best_" + std::to_string(i));
    return keys;
}

void SecureGetInt(benchmark::State& state) {
    SecureStore store;
    const auto keys = Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) fw::CSecurePrefs::SetInt(keys[i], static_cast<int>(i) * 37, true);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::CSecurePrefs::GetInt(keys[i++ % keys.size()], 0, true));
    }
}
BENCHMARK(SecureGetInt)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void SecureSetInt(benchmark::State& state) {
    SecureStore store;
    const auto keys = Keys();
    int value = 0;
    std::size_t i = 0;
    for (auto _ : state) fw::CSecurePrefs::SetInt(keys[i++ % keys.size()], ++value, true);
}
BENCHMARK(SecureSetInt)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void CipherRoundTrip(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        auto cipher = fw::CryptoUtility::EncryptString(std::to_string(++value), kPassPhrase);
        benchmark::DoNotOptimize(fw::CryptoUtility::DecryptString(*cipher, kPassPhrase));
    }
}
BENCHMARK(CipherRoundTrip)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
