// Preference store: a write followed by a save (one small transaction in the WAL), and a read
// from the in-memory cache. Times are per iteration, in microseconds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace {

// A fresh store under the temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        // mkdtemp replaces the XXXXXX in place, so on success pattern already holds the real
        // folder name. If it fails, a fixed folder name is used instead.
        std::string pattern = (std::filesystem::temp_directory_path() / "tovex-bench-XXXXXX").string();
        m_Folder = mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                            : std::filesystem::temp_directory_path() / "tovex-bench";
        engine::log::SetQuiet(true);
        // The store is optional because it can be opened only once the folder is known.
        m_Store.emplace(m_Folder / "prefs.sqlite3");
    }
    ~BenchStore() {
        // The store must be closed before its folder is deleted. As a member it would otherwise
        // live until after this body.
        m_Store.reset();
        std::error_code error;
        std::filesystem::remove_all(m_Folder, error);
    }
    engine::PreferenceStore& Store() { return *m_Store; }

private:
    std::filesystem::path m_Folder;
    std::optional<engine::PreferenceStore> m_Store;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("game_" + std::to_string(i) + "_best_score");
    return keys;
}

void BM_PrefsWriteAndSave(benchmark::State& state) {
    BenchStore bench;
    const std::vector<std::string> keys = Keys(100);
    int i = 0;
    for (auto _ : state) {
        // The keys repeat every 100 iterations but the value keeps growing: key 0 receives 0, then
        // 100, then 200. Each save therefore has a changed value to write. Over 1,000 iterations
        // each key is written ten times.
        bench.Store().SetInt(keys[static_cast<std::size_t>(i % 100)], i);
        benchmark::DoNotOptimize(bench.Store().Save());
        ++i;
    }
}
BENCHMARK(BM_PrefsWriteAndSave)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
    BenchStore bench;
    const std::vector<std::string> keys = Keys(1000);
    for (std::size_t k = 0; k < keys.size(); ++k) bench.Store().SetInt(keys[k], static_cast<int>(k));
    // Saved before timing starts, so the reads run with no writes of this benchmark waiting. The
    // 10,000 iterations then pass over the 1,000 keys ten times.
    bench.Store().Save();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.Store().GetInt(keys[i % keys.size()]));
        ++i;
    }
}
BENCHMARK(BM_PrefsRead)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
