/*
 * Works out where the program finds its installed files and where it writes its own. Both lookups
 * try an override first, kept in one State behind a mutex. Without one, the application folder
 * comes from the running executable, and the data folder from XDG_DATA_HOME, HOME, the password
 * database or the temporary directory, in that order. Nothing found is cached, so a new override
 * applies from the next call.
 */
#include "engine/resources/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine::folders {
namespace {

constexpr const char* kDataFolderName = "tovex-games";

struct State {
    std::mutex mutex;
    std::filesystem::path applicationOverride;
    std::filesystem::path dataOverride;
    std::filesystem::path lastCreateFailure;  // the data folder whose creation failure was logged
};

// A function-local static is built on first use, under the language's own locking, so the folders
// can be asked for even during static initialisation.
State& TheState() {
    static State state;
    return state;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        log::Error("application folder: cannot read /proc/self/exe ({}); using the current folder",
                   error.message());
        // The overload with an error code does not throw; if this fails too, the result is an
        // empty path.
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // No usable HOME: ask the password database.
    std::string buffer(16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and then leaves `found` null, so both
    // are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        // pw_dir points into `buffer`; the returned path copies the text before the buffer is
        // destroyed.
        return found->pw_dir;
    }
    return {};
}

std::filesystem::path XdgDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rule: a relative value is invalid and ignored.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / kDataFolderName;
    std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / kDataFolderName;
    // The user id keeps users of a shared temporary directory apart: user 1000 gets
    // "tovex-games-1000".
    std::filesystem::path fallback =
        std::filesystem::temp_directory_path() / (std::string(kDataFolderName) + "-" + std::to_string(getuid()));
    log::Error("data folder: no home folder found; using {}", fallback.string());
    return fallback;
}

}  // namespace

std::filesystem::path ApplicationFolder() {
    State& state = TheState();
    {
        // The lock covers only the override and is released before ExecutableFolder reads the file
        // system.
        std::lock_guard lock(state.mutex);
        if (!state.applicationOverride.empty()) return state.applicationOverride;
    }
    return ExecutableFolder();
}

void SetApplicationFolder(const std::filesystem::path& folder) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.applicationOverride = folder;
}

std::filesystem::path ResourceFolder() { return ApplicationFolder() / "Resources"; }
std::filesystem::path StreamingAssetsFolder() { return ApplicationFolder() / "StreamingAssets"; }
std::filesystem::path PackageFile() { return ApplicationFolder() / "package.zip"; }

std::filesystem::path DataFolder() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    std::filesystem::path folder = state.dataOverride.empty() ? XdgDataFolder() : state.dataOverride;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Only the last failing folder is remembered. Repeated failures of one folder log once, but
    // failures of A, B and A again log three times.
    if (error && state.lastCreateFailure != folder) {
        state.lastCreateFailure = folder;
        log::Error("data folder: cannot create {} ({})", folder.string(), error.message());
    }
    return folder;
}

void SetDataFolder(const std::filesystem::path& folder) {
    // A relative folder is taken from the current folder now, so a later change of the current
    // folder does not move the data.
    std::error_code error;
    std::filesystem::path absolute = folder.empty() ? folder : std::filesystem::absolute(folder, error);
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // If no absolute path can be formed, the folder is kept as given. An empty folder stays empty,
    // which clears the override.
    state.dataOverride = error ? folder : absolute;
}

}  // namespace engine::folders
