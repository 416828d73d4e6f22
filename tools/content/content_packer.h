#pragma once
// The content tool's work: packs each top-level folder of the content roots (except Resources/,
// which is copied as it stands) into one bundle, a zip under
// <app>/StreamingAssets/export_bundles/<folder name>, and writes the application's asset table
// into <app>/package.zip as the entry assets/export_bundles/asset_bindle_config.bin.
//
// Every file of a bundle folder is an asset named by its file name up to the first "." (stored
// in lower case in the table; the zip keeps the file's own name and path). Hidden files and
// folders (a name starting with ".") and files directly in a root are skipped; a folder without
// files makes no bundle. Names of bundles
// and assets must be made of ASCII letters, digits, "_" and "-", and no two may be equal ignoring
// case; otherwise nothing is written and every offending file is named.
//
// The same inputs and build time give the same bytes: files go in path order, zip entries carry
// a fixed time, and the table's times are the build time given.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct PackOptions {
    std::vector<std::filesystem::path> roots;  // content roots, e.g. res/ and a staging copy; folders of one name merge
    std::filesystem::path appFolder;           // the application folder to write into
    std::int64_t buildTime = 0;                // 100-nanosecond ticks, recorded for the package and every bundle
};

struct PackResult {
    bool ok = false;
    std::vector<std::string> errors;  // one line per problem, naming the files
    int bundleCount = 0;
    int assetCount = 0;
};

PackResult PackContent(const PackOptions& options);

// Ticks (100 ns since 0001-01-01) of a Unix time in seconds.
std::int64_t TicksFromUnixSeconds(std::int64_t seconds);

}  // namespace tools
