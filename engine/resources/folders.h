#pragma once
// The program's two folders.
// - The application folder: read-only content installed beside the executable (Resources/,
//   StreamingAssets/, package.zip), found from the running executable's own path.
// - The data folder: everything the program writes (saves, preferences, downloads, logs):
//   $XDG_DATA_HOME/tovex-games, or ~/.local/share/tovex-games when XDG_DATA_HOME is unset, empty
//   or relative; the --data-dir flag overrides it.
// Safe to call from any thread. Paths are returned by value.

#include <filesystem>

namespace engine::folders {

// The folder that holds the running executable (from /proc/self/exe), unless overridden.
std::filesystem::path ApplicationFolder();
// Overrides the application folder (tests, tools); an empty path goes back to the executable's.
void SetApplicationFolder(const std::filesystem::path& folder);

// ApplicationFolder()/"Resources": the resource folder read by name.
std::filesystem::path ResourceFolder();
// ApplicationFolder()/"StreamingAssets": read-only files such as the asset bundles.
std::filesystem::path StreamingAssetsFolder();
// ApplicationFolder()/"package.zip": the application's own archive.
std::filesystem::path PackageFile();

// The data folder, created (with its parents) if missing; a failure to create it is logged once
// and the path is still returned, so later file operations fail with their own errors.
std::filesystem::path DataFolder();
// Overrides the data folder (the --data-dir flag, tests); an empty path goes back to the XDG rule.
// Set it before anything opens files there (the preference store keeps the file it opened).
void SetDataFolder(const std::filesystem::path& folder);

}  // namespace engine::folders
