// The benchmarks' entry point: the library's usual run, with the data folder on a fresh folder under
// the temporary folder (removed at the end), so no benchmark reads or writes the player's own saves
// and preferences.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/preference_store.h"
#include "engine/resources/folders.h"

int main(int argc, char** argv) {
    std::string data = (std::filesystem::temp_directory_path() / "tovex-bench-XXXXXX").string();
    if (mkdtemp(data.data()) == nullptr) {
        std::perror("tovex_bench: no temporary data folder");
        return 1;
    }
    engine::folders::SetDataFolder(data);
    benchmark::Initialize(&argc, argv);
    const bool understood = !benchmark::ReportUnrecognizedArguments(argc, argv);
    if (understood) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::ClosePreferences();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return understood ? 0 : 1;
}
