/*
 * Builds the application's folder texts, resolves asset-bundle names against them and offers
 * text-only path edits. A resource lookup vets the relative name first, then prefers a copy under
 * the persistent Res folder and falls back to streaming assets. Subfolders of the persistent
 * folder go through one helper that creates them on demand, so merely asking for such a path can
 * touch the disk. Searches walk the tree depth first over sorted listings, and take filesystem
 * errors as error codes.
 */
#include "framework/runtime/path_helper.h"

#include "framework/runtime/project_path_config.h"

#include "engine/core/log.h"
#include "engine/resources/folders.h"
#include "engine/resources/safe_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fw {

namespace fs = std::filesystem;

namespace {

// `path` as given, after making sure its folder exists (a failure is logged; the path is still
// returned so the caller's own file operation reports it).
std::string Created(std::string path) {
    std::error_code error;
    // A folder that already exists is not an error, so repeated calls stay silent.
    fs::create_directories(fs::path(path), error);
    if (error) engine::log::Error("cannot create folder {}: {}", path, error.message());
    return path;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    // The error-code overload gives false for a missing or unreadable path instead of throwing.
    return fs::is_regular_file(fs::path(path), error);
}

// The entries of `dir` split into files and visible folders (links to folders count as neither),
// each sorted by name. An unreadable folder gives nothing.
void ListFolder(const fs::path& dir, std::vector<fs::path>& files, std::vector<fs::path>& folders) {
    std::error_code error;
    // A failed open or increment sets the error and ends the loop; entries collected before a
    // failed increment are kept.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        // The link itself is examined, not its target, so a link pointing back up the tree cannot
        // make the recursive searches loop.
        const fs::file_status status = it->symlink_status(kindError);
        if (kindError) continue;
        if (fs::is_directory(status)) {
            if (!it->path().filename().string().starts_with('.')) folders.push_back(it->path());
        } else if (fs::is_regular_file(status) || (fs::is_symlink(status) && fs::is_regular_file(it->path(), kindError))) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no defined order; sorting makes the search results repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
}

void FindFiles(const fs::path& dir, std::string_view name, std::vector<std::string>& out) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    ListFolder(dir, files, folders);
    for (const auto& file : files) {
        if (file.filename() == name) out.push_back(file.string());
    }
    for (const auto& folder : folders) FindFiles(folder, name, out);
}

void FindFolders(const fs::path& dir, std::string_view name, std::vector<std::string>& out) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    ListFolder(dir, files, folders);
    for (const auto& folder : folders) {
        // A match does not stop the descent, so a folder of the same name nested inside it is
        // reported too, after it.
        if (folder.filename() == name) out.push_back(folder.string());
        FindFolders(folder, name, out);
    }
}

// The text after (or from, with `keepMarker`) the first `marker`.
std::string RelatedPath(std::string_view path, std::string_view marker, bool keepMarker) {
    if (path.empty()) {
        engine::log::Error("path is empty");
        return {};
    }
    const auto at = path.find(marker);
    if (at == std::string_view::npos) {
        engine::log::Error("path {} does not hold \"{}\"", path, marker);
        return {};
    }
    // With "/p/StreamingAssets/ui/a.png" and the 16-character marker "StreamingAssets/", the
    // marker is found at 3, so the text from 19 on is returned: "ui/a.png".
    return std::string(path.substr(keepMarker ? at : at + marker.size()));
}

}  // namespace

std::string PathHelper::persistentDataPath() { return engine::folders::DataFolder().string() + "/"; }

std::string PathHelper::persistentDataPath4Res() { return Created(persistentDataPath() + "Res/"); }

std::string PathHelper::persistentDownloadCachePath() { return Created(persistentDataPath() + "Download/"); }

std::string PathHelper::persistentDataPath4Photo() { return Created(persistentDataPath() + "Photos\\"); }

std::string PathHelper::streamingAssetsPath() { return engine::folders::StreamingAssetsFolder().string() + "/"; }

std::string PathHelper::GetPersistentPath(std::string_view subFolder) {
    return Created(persistentDataPath() + std::string(subFolder));
}

std::string PathHelper::GetResourcePath() { return engine::folders::ApplicationFolder().string() + "/Resources"; }

engine::Result<std::string> PathHelper::GetResPathInPersistentOrStream(std::string_view relativePath) {
    // The check comes before any joining, so a refused name never reaches the disk.
    auto name = engine::SafeRelativePath(relativePath);
    if (!name) return engine::Fail(name.Error());
    std::string persistent = persistentDataPath4Res() + name.Value();
    if (IsFile(persistent)) return persistent;
    // The fallback is not tested for existence; a caller can get a path with no file behind it.
    return streamingAssetsPath() + name.Value();
}

engine::Result<std::string> PathHelper::AssetsBundleName2Path(std::string_view name) {
    // The bundle folder is joined on before the call, so the safety check there covers the
    // combined path.
    return GetResPathInPersistentOrStream(std::string(ProjectPathConfig::assetsBundleRootFolder) + std::string(name));
}

engine::Result<std::string> PathHelper::AssetBundleName2PersistPath(std::string_view name) {
    auto safe = engine::SafeRelativePath(name);
    if (!safe) return engine::Fail(safe.Error());
    // Here the name is checked alone and the constant folder added afterwards. No file needs to
    // exist, which suits a download target.
    return persistentDataPath4Res() + std::string(ProjectPathConfig::assetsBundleRootFolder) + safe.Value();
}

std::string PathHelper::AssetsBundlePath2Name(std::string_view absPath) {
    const std::string prefix = ProjectPathConfig::assetsBundleExportPath();
    std::string out;
    // One pass from left to right: a match skips the prefix, anything else copies one character.
    // With the prefix "/e/", "/e/a/e/b" becomes "ab". Text that only forms the prefix once its
    // neighbours are removed is not matched again. Progress relies on the prefix not being empty.
    for (std::size_t at = 0; at < absPath.size();) {
        if (absPath.substr(at).starts_with(prefix)) {
            at += prefix.size();
        } else {
            out += absPath[at++];
        }
    }
    return out;
}

// "/a/b/c" with floor 2 gives "/a". A trailing slash uses up one step: "a/b/" with floor 1 gives
// "a/b". A floor of 0 or less returns the text unchanged.
std::string PathHelper::GetParentDir(std::string_view dir, int floor) {
    for (int i = 0; i < floor; ++i) {
        const auto slash = dir.rfind('/');
        if (slash == std::string_view::npos) break;
        dir = dir.substr(0, slash);
    }
    return std::string(dir);
}

void PathHelper::GetFileInFolder(std::string_view dirName, std::string_view fileName, std::vector<std::string>& outResult) {
    FindFiles(fs::path(dirName), fileName, outResult);
}

void PathHelper::GetFolderInFolder(std::string_view dirName, std::string_view fileName, std::vector<std::string>& outResult) {
    FindFolders(fs::path(dirName), fileName, outResult);
}

std::string PathHelper::FileNameWithoutSuffix(std::string_view name) {
    const auto dot = name.rfind('.');
    // A leading dot is part of the name, so ".config" stays whole while "a.tar.gz" gives "a.tar".
    if (dot == std::string_view::npos || dot == 0) return std::string(name);
    return std::string(name.substr(0, dot));
}

std::string PathHelper::PathFixSplash(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// "/ui/main.prefab" loses its suffix to become "/ui/main", then gives "main"; "/main" is returned
// with its slash.
std::string PathHelper::PathLastFolderName(std::string_view fullPath) {
    std::string name = FileNameWithoutSuffix(fullPath);
    const auto slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0) return name;
    return name.substr(slash + 1);
}

std::string PathHelper::GetFolderPath(std::string_view filePath) {
    std::error_code error;
    fs::path full = fs::absolute(fs::path(filePath), error);
    if (error) full = fs::path(filePath);
    // Normalising resolves ".." in the text without consulting the disk: "/a/b/../c.txt" becomes
    // "/a/c.txt", which gives "/a/".
    return full.lexically_normal().parent_path().string() + "/";
}

std::string PathHelper::GetAssetsRelatedPath(std::string_view path) { return RelatedPath(path, "Assets/", true); }

std::string PathHelper::GetResourcesRelatedPath(std::string_view path) { return RelatedPath(path, "Resources/", false); }

std::string PathHelper::GetStreamingAssetsRelatedPath(std::string_view path) {
    return RelatedPath(path, "StreamingAssets/", false);
}

}  // namespace fw
