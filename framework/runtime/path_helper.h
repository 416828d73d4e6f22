#pragma once
// The application's folders as texts ending in a separator, asset-bundle paths, and small path
// text helpers. Folders come from engine/resources/folders.h: the persistent folder is the
// engine's data folder, streaming assets are the application folder's StreamingAssets/.
// Folder paths are rebuilt on each call from the engine's folders (which cache themselves), so an
// override of the data or application folder takes effect at once. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace fw {

struct PathHelper {
    // The data folder + "/".
    static std::string persistentDataPath();
    // persistentDataPath() + "Res/", created when missing.
    static std::string persistentDataPath4Res();
    // persistentDataPath() + "Download/", created when missing.
    static std::string persistentDownloadCachePath();
    // persistentDataPath() + "Photos\" (the name ends in a backslash), created when missing.
    static std::string persistentDataPath4Photo();
    // The streaming-assets folder + "/" (read-only; never created).
    static std::string streamingAssetsPath();
    // persistentDataPath() + subFolder, created when missing. `subFolder` is the caller's own
    // constant (such as "/cache/"), not a name read from outside.
    static std::string GetPersistentPath(std::string_view subFolder);
    // The application folder + "/Resources".
    static std::string GetResourcePath();

    // persistentDataPath4Res() + relativePath when that file exists, else streamingAssetsPath() +
    // relativePath. A relative path that is not safe (engine::SafeRelativePath: absolute, "..",
    // backslashes...) is refused with the reason.
    static engine::Result<std::string> GetResPathInPersistentOrStream(std::string_view relativePath);
    // GetResPathInPersistentOrStream("export_bundles/" + name).
    static engine::Result<std::string> AssetsBundleName2Path(std::string_view name);
    // persistentDataPath4Res() + "export_bundles/" + name (the downloaded copy's path).
    static engine::Result<std::string> AssetBundleName2PersistPath(std::string_view name);
    // `absPath` with every occurrence of ProjectPathConfig::assetsBundleExportPath() removed.
    static std::string AssetsBundlePath2Name(std::string_view absPath);

    // Removes the last "/" and what follows it, `floor` times (a text without "/" stays as it is).
    static std::string GetParentDir(std::string_view dir, int floor);
    // Appends the full path of every file named exactly `fileName` in `dirName` and its subfolders,
    // a folder's files (by name) before its subfolders (by name). Hidden subfolders (a name starting
    // with ".", this platform's system folders) are skipped with their subtree; links to folders
    // are not followed; a folder that cannot be read adds nothing.
    static void GetFileInFolder(std::string_view dirName, std::string_view fileName, std::vector<std::string>& outResult);
    // The same for folders named exactly `fileName`, each match before its own subtree.
    static void GetFolderInFolder(std::string_view dirName, std::string_view fileName, std::vector<std::string>& outResult);
    // The text before the last "." when that dot is not the first character, else the whole text.
    static std::string FileNameWithoutSuffix(std::string_view name);
    // Every backslash replaced by "/".
    static std::string PathFixSplash(std::string_view path);
    // FileNameWithoutSuffix, then the text after the last "/" when that slash is not the first
    // character.
    static std::string PathLastFolderName(std::string_view fullPath);
    // The absolute path of the file's folder + "/".
    static std::string GetFolderPath(std::string_view filePath);
    // The text from "Assets/" on; the texts after "Resources/" and after "StreamingAssets/". An
    // empty path logs "path is empty"; a path without its marker logs an error; both give "".
    static std::string GetAssetsRelatedPath(std::string_view path);
    static std::string GetResourcesRelatedPath(std::string_view path);
    static std::string GetStreamingAssetsRelatedPath(std::string_view path);
};

}  // namespace fw
