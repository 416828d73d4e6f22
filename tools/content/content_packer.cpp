/*
 * Turns content folders into bundle zips and an asset table that maps each asset name to its
 * bundle's index. Folders are collected and all names checked before anything is written, so bad
 * input leaves the output as it was. Each bundle is then zipped, read back for its hash and size,
 * and entered in the table ahead of its assets. Stale outputs go once all bundles are written, and
 * the table is encoded and zipped last. Errors collect in one shared list, and the result is ok
 * only after that final write.
 */
#include "tools/content/content_packer.h"

#include <openssl/evp.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include <fmt/format.h>

#include "engine/resources/asset.h"
#include "framework/resources/asset_data_package.h"
#include "framework/runtime/asset_table_file.h"
#include "framework/runtime/nrbf_writer.h"
#include "framework/runtime/project_path_config.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// The package key and export folder of the application's one table.
constexpr const char* kPackageKey = "export_bundles";
// 2000-01-01 00:00 UTC: the time of every zip entry, so bytes depend on content only.
constexpr time_t kEntryTime = 946684800;

struct SourceFile {
    fs::path file;      // on disk
    std::string entry;  // path inside the bundle
};

// Holds the files of all same-named folders across the roots, which is why each file keeps its own
// disk path beside its entry.
struct Bundle {
    std::string name;
    std::vector<SourceFile> files;  // sorted by entry
};

bool IsHidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

// Compares against plain ASCII ranges, so the locale has no say and bytes of accented letters
// fail. A dot fails too, which matters for bundle folders, whose names are used whole.
bool IsValidName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each byte becomes two lower-case digits with a leading zero where needed, so 0x0a gives "0a" and
// the 16-byte digest gives 32 characters.
std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// Collects the bundle folders of every root, merged by name, files in entry order.
std::vector<Bundle> CollectBundles(const std::vector<fs::path>& roots, std::vector<std::string>& errors) {
    // Keyed by folder name, which both merges folders from different roots and fixes the bundle
    // order by name, whatever order the file system lists them in.
    std::map<std::string, Bundle> bundles;
    for (const fs::path& root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            errors.push_back(fmt::format("content root {} is not a folder", root.string()));
            // Goes on to the next root, so that every bad root is reported in one run.
            continue;
        }
        for (const fs::directory_entry& top : fs::directory_iterator(root, ec)) {
            if (!top.is_directory() || IsHidden(top.path()) || top.path().filename() == "Resources") continue;
            const std::string name = top.path().filename().string();
            Bundle& bundle = bundles[name];
            bundle.name = name;
            for (auto it = fs::recursive_directory_iterator(top.path(), ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec)) {
                if (IsHidden(it->path())) {
                    // Skipping the folder's own entry is not enough: the iterator would still
                    // descend, and files inside whose names have no leading dot would be packed.
                    if (it->is_directory()) it.disable_recursion_pending();
                    continue;
                }
                if (!it->is_regular_file()) continue;
                // The entry is relative to the bundle folder and uses "/" on every platform, so
                // "ui/icons/a.png" reads the same wherever it was packed.
                bundle.files.push_back({it->path(), fs::relative(it->path(), top.path()).generic_string()});
            }
            if (ec) errors.push_back(fmt::format("cannot read {}: {}", top.path().string(), ec.message()));
        }
    }
    std::vector<Bundle> list;
    for (auto& [name, bundle] : bundles) {
        // A folder without files (say, one whose generated files were all removed) makes no bundle.
        if (bundle.files.empty()) continue;
        // Directory listing order is unspecified, and the zip's bytes depend on entry order. If
        // two roots hold the same entry, both remain here and CheckNames refuses them as a
        // repeated name.
        std::sort(bundle.files.begin(), bundle.files.end(),
                  [](const SourceFile& a, const SourceFile& b) { return a.entry < b.entry; });
        list.push_back(std::move(bundle));
    }
    return list;
}

// Checks every bundle and asset name; the names are in one table map, so they must differ
// ignoring case across all bundles.
bool CheckNames(const std::vector<Bundle>& bundles, std::vector<std::string>& errors) {
    // Bundles and assets share this map, so they can clash with each other: a folder "Icons" and a
    // file "icons.png" both land under "icons", which is then reported as used 2 times.
    std::map<std::string, std::vector<std::string>> owners;  // lower-case name -> files or folders
    for (const Bundle& bundle : bundles) {
        if (!IsValidName(bundle.name)) {
            errors.push_back(fmt::format("bundle folder \"{}\": names may hold only letters, digits, \"_\" and \"-\"", bundle.name));
        }
        owners[fw::ToLowerInvariant(bundle.name)].push_back("bundle folder " + bundle.name + "/");
        for (const SourceFile& file : bundle.files) {
            const std::string fileName = file.file.filename().string();
            const std::string asset(engine::AssetNameOf(fileName));
            if (!IsValidName(asset)) {
                errors.push_back(fmt::format("{}: asset name \"{}\" may hold only letters, digits, \"_\" and \"-\"",
                                             file.file.string(), asset));
            }
            owners[fw::ToLowerInvariant(asset)].push_back(file.file.string());
        }
    }
    for (const auto& [name, files] : owners) {
        if (files.size() < 2) continue;
        std::string line = fmt::format("the name \"{}\" is used {} times:", name, files.size());
        for (const std::string& file : files) line += " " + file;
        errors.push_back(line);
    }
    // Looks at the whole list, not just this function's additions, so the caller must come in with
    // no earlier errors.
    return errors.empty();
}

// Writes a zip of the entries (in the given order, fixed times) to `file` through a temporary
// file beside it.
bool WriteZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries,
              std::vector<std::string>& errors) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Being in the same folder keeps the temporary file on the same file system as the target, so
    // the rename at the end can replace the target in one step. Until then the old file stays in
    // place.
    const fs::path temp = file.string() + ".tmp";
    fs::remove(temp, ec);
    int code = 0;
    zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        errors.push_back(fmt::format("cannot create {} (libzip error {})", temp.string(), code));
        return false;
    }
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the bytes owned by the caller. libzip does not copy them and
        // reads them during zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A successful zip_file_add takes over the source, so it is freed here only when
            // adding failed; freeing it after success would free it twice.
            if (source) zip_source_free(source);
            errors.push_back(fmt::format("cannot add {} to {}: {}", name, file.string(), zip_strerror(archive)));
            ok = false;
            break;
        }
        // Without a set time libzip would stamp the entry with the current one, and equal content
        // would give different bytes and a different hash on each run.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    // The compressing and writing happen here, so errors such as a full disk show up now. A failed
    // close leaves the archive open, and zip_discard is what releases it.
    if (zip_close(archive) != 0) {
        errors.push_back(fmt::format("cannot write {}: {}", temp.string(), zip_strerror(archive)));
        zip_discard(archive);
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        errors.push_back(fmt::format("cannot replace {}: {}", file.string(), ec.message()));
        return false;
    }
    return true;
}

// Removes bundle files of earlier runs that no folder makes any more.
void RemoveStaleBundles(const fs::path& folder, const std::vector<Bundle>& bundles) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // Paths are gathered first and removed afterwards, so the folder does not change while it is
    // being listed.
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Anything whose name is not exactly a current bundle's goes, subfolders included. That
        // also clears a ".tmp" file left by a broken run, since bundle names hold no dot.
        const bool wanted = std::any_of(bundles.begin(), bundles.end(), [&](const Bundle& b) { return b.name == name; });
        if (!wanted) stale.push_back(entry.path());
    }
    for (const fs::path& path : stale) fs::remove_all(path, ec);
}

}  // namespace

// The constant is the tick count at Unix time 0, and a second has 10,000,000 ticks. So 946684800
// gives 621355968000000000 + 9466848000000000 = 630822816000000000.
std::int64_t TicksFromUnixSeconds(std::int64_t seconds) { return 621355968000000000 + seconds * 10000000; }

PackResult PackContent(const PackOptions& options) {
    PackResult result;
    std::vector<Bundle> bundles = CollectBundles(options.roots, result.errors);
    // Names are checked only when collecting went well, and either failure returns before the
    // first write.
    if (!result.errors.empty() || !CheckNames(bundles, result.errors)) return result;

    const fs::path exportFolder = options.appFolder / "StreamingAssets" / std::string(fw::ProjectPathConfig::assetsBundleRootFolder);
    fw::AssetDataPackage package(kPackageKey, kPackageKey, options.buildTime);
    for (const Bundle& bundle : bundles) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const SourceFile& file : bundle.files) entries.emplace_back(file.entry, ReadAll(file.file));
        const fs::path zipFile = exportFolder / bundle.name;
        if (!WriteZip(zipFile, entries, result.errors)) return result;
        // Hash and size describe the finished zip as it lies on disk, not the source files, so it
        // has to be read back after WriteZip has renamed it into place.
        const std::string bytes = ReadAll(zipFile);
        const std::int32_t index = package.AddAssetBundleName(bundle.name, {}, Md5Hex(bytes),
                                                              static_cast<std::int32_t>(bytes.size()), options.buildTime);
        for (const SourceFile& file : bundle.files) {
            // Lower-cased in the same way as in CheckNames, so names found distinct there stay
            // distinct in the table.
            const std::string asset = fw::ToLowerInvariant(engine::AssetNameOf(file.file.filename().string()));
            package.AddAssetData(fw::AssetData(asset, fw::eResType::kABAsset, index));
            ++result.assetCount;
        }
        ++result.bundleCount;
    }
    // Reached only when every bundle was written, so a failed run deletes no older bundle.
    RemoveStaleBundles(exportFolder, bundles);

    fw::NrbfWriteResult table = fw::WriteNrbf(fw::AssetTableToGraph(package.GetSerializeData()));
    if (!table.bytes) {
        result.errors.push_back("cannot encode the asset table: " + table.error);
        return result;
    }
    // No slash is added between the two constants, so one of them has to carry it for the entry
    // path to come out right.
    const std::string entry = std::string("assets/") + std::string(fw::ProjectPathConfig::assetsBundleRootFolder) +
                              std::string(fw::ProjectPathConfig::assetsBundleConfigFile);
    const std::string bytes(table.bytes->begin(), table.bytes->end());
    // The table goes through the same zip writer, so its entry also gets the fixed time and the
    // old package.zip stays until the new one is complete.
    if (!WriteZip(options.appFolder / "package.zip", {{entry, bytes}}, result.errors)) return result;
    result.ok = true;
    return result;
}

}  // namespace tools
