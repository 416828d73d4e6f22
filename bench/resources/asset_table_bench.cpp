// Start-up cost of the asset table: read a package table file of 2,000 entries (20 bundles of 99
// assets plus their own entries) and resolve 2,000 names as the factory does (entry, then bundle).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/resources/asset_data_table.h"
#include "framework/runtime/asset_table_file.h"
#include "framework/runtime/file_mgr.h"
#include "framework/runtime/nrbf_writer.h"

namespace {

// Each bundle contributes its 99 assets and its own name, so 20 * (99 + 1) gives the 2,000 names
// to resolve.
constexpr int kBundles = 20;
constexpr int kAssetsPerBundle = 99;

struct TableFile {
    std::filesystem::path path;
    std::vector<std::string> names;  // as callers write them (mixed case)

    TableFile() {
        fw::AssetDataPackage package("export_bundles", "export_bundles", 1);
        for (int b = 0; b < kBundles; ++b) {
            const std::string bundle = "bundle_" + std::to_string(b);
            // The returned index is what ties an asset to its bundle. It is stored in each
            // AssetData below and used later to find the bundle's name.
            const std::int32_t index = package.AddAssetBundleName(bundle, {}, "0123456789abcdef0123456789abcdef", 4096, 1);
            for (int a = 0; a < kAssetsPerBundle; ++a) {
                // The table stores the lower-cased form while names keeps this one:
                // "Game3_Asset_7" is stored as "game3_asset_7". Resolving therefore depends on the
                // lookup ignoring case.
                const std::string name = "Game" + std::to_string(b) + "_Asset_" + std::to_string(a);
                package.AddAssetData(fw::AssetData(fw::ToLowerInvariant(name), fw::eResType::kABAsset, index));
                names.push_back(name);
            }
            names.push_back(bundle);
        }
        fw::NrbfWriteResult bytes = fw::WriteNrbf(fw::AssetTableToGraph(package.GetSerializeData()));
        path = std::filesystem::temp_directory_path() / "tovex-bench-asset_bindle_config.bin";
        // The stream closes when the constructor ends, so the file is fully written before the
        // first load.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.bytes->data()), static_cast<std::streamsize>(bytes.bytes->size()));
    }
    ~TableFile() { std::filesystem::remove(path); }
};

void BM_ReadTableAndResolveNames(benchmark::State& state) {
    engine::log::SetQuiet(true);
    // Static because the library may call this function several times while it settles on an
    // iteration count. The file is built once, outside the timed loop, and deleted at program
    // exit.
    static const TableFile file;
    const fw::FileMgr files;  // disk files only
    for (auto _ : state) {
        // A new table in every iteration makes each one pay for the whole load, as a start-up
        // would. Destroying the table is timed as well.
        fw::AssetDataTable table;
        table.LoadPackageFromFile(file.path.string(), files);
        table.SetI18NRes("EN");
        int resolved = 0;
        for (const std::string& name : file.names) {
            const fw::AssetData* data = table.GetAssetData(name);
            // A name counts only if both steps succeed, and the null check must come first because
            // the second step reads the entry.
            if (data && table.GetAssetBundleName(data->assetName(), data->assetBundleIndex())) ++resolved;
        }
        // Without this check, failed lookups could pass for a fast result.
        if (resolved != static_cast<int>(file.names.size())) state.SkipWithError("a name did not resolve");
        benchmark::DoNotOptimize(resolved);
    }
    state.counters["entries"] = static_cast<double>(file.names.size());
}
BENCHMARK(BM_ReadTableAndResolveNames)->Unit(benchmark::kMillisecond);

}  // namespace
