#pragma once
// Unpacks a whole zip archive into a folder: folders are made (empty ones too) and existing files
// are replaced. Every entry is checked before anything is written: a name that is not a safe
// relative path (absolute, "..", a drive letter, a backslash) or an entry stored as a link fails
// the whole archive, and nothing is written. Runs on the calling thread (any thread); the
// callbacks run on it too.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine {

struct ZipExtractCallbacks {
    // Once, after the check: the number of entries (folders included).
    std::function<void(std::int64_t entryCount)> onOpened;
    // While a file is written: bytes written so far and the entry's size (bytes).
    std::function<void(std::int64_t processed, std::int64_t size)> onBytes;
    // After each entry (file or folder).
    std::function<void()> onEntryDone;
};

// The number of entries unpacked, or the reason (naming the archive and the entry).
Result<std::int64_t> ExtractZipFile(const std::filesystem::path& zipFile, const std::filesystem::path& outDir,
                                    const ZipExtractCallbacks& callbacks = {});
Result<std::int64_t> ExtractZipMemory(std::vector<std::uint8_t> bytes, const std::string& name,
                                      const std::filesystem::path& outDir, const ZipExtractCallbacks& callbacks = {});

}  // namespace engine
