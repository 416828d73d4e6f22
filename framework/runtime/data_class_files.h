#pragma once
// The file side of data-class files: the cache folder, default file names and unreadable files.

#include <string>
#include <typeinfo>

namespace fw {

struct DataClassFiles {
    // Seconds the end-of-frame save waits after a failed write before it tries again, so a full
    // or read-only disk is not written to (and logged about) every frame.
    static constexpr double kRetryIntervalSeconds = 1.0;

    // PathHelper::persistentDataPath() + "/cache/" (the doubled slash is kept), created when missing.
    static std::string CacheFolder();
    // The demangled C++ name of the type with its namespaces: "games::SolitaireRecord".
    static std::string FullTypeName(const std::type_info& type);
    // The full type name, or, when `hashed`, the decimal text of its string hash (with a minus
    // sign when negative).
    static std::string DefaultFileName(const std::type_info& type, bool hashed);
    // Renames a file that could not be read to "<path>.bad" (or "<path>.<n>.bad" for the first n
    // not taken, so an earlier one is never replaced), keeping its bytes for inspection before
    // defaults are written in its place. Logs the outcome; false when the rename failed.
    static bool SetAside(const std::string& path);
};

}  // namespace fw
