#pragma once
// A read-only zip archive (asset bundles, the application's package), over libzip.
// Entry names are checked once, at open: a name that is not a safe relative path ("../x", "/x",
// "C:x", backslashes) is refused with a logged error and cannot be listed or read. Directory
// entries are not listed. Names are compared byte for byte, or with ASCII letters folded when
// a lookup asks for case-insensitive matching.
// The archive may be used from several threads; reads are serialised inside.
// Opening on a worker thread with completion on the main thread is the caller's (async loads).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

class ZipArchive {
public:
    enum class Case { Sensitive, Insensitive };

    // Largest entry read into memory; larger entries are refused (guards against bombs).
    static constexpr std::uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;

    // Opens an archive file. The error text names the file and libzip's reason.
    static Result<ZipArchive> OpenFile(const std::filesystem::path& file);
    // Opens an archive held in memory; the archive owns the bytes. `name` is used in messages.
    static Result<ZipArchive> OpenMemory(std::vector<std::uint8_t> bytes, std::string name);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // The file path or memory name given at open.
    const std::string& Name() const;
    // Every readable file entry, in archive order, with its name normalised ("a//./b" is "a/b").
    const std::vector<std::string>& Entries() const;
    // The stored name that `name` matches, or nothing. `name` is normalised the same way; an
    // unsafe name matches nothing.
    std::optional<std::string> Find(std::string_view name, Case match = Case::Insensitive) const;
    bool Contains(std::string_view name, Case match = Case::Insensitive) const {
        return Find(name, match).has_value();
    }
    // Entries whose names end with `suffix` (plain text comparison), in archive order.
    std::vector<std::string> EntriesEndingWith(std::string_view suffix, Case match = Case::Insensitive) const;

    // Reads a whole entry. A missing, refused, damaged or oversized entry gives an error naming
    // the archive and the entry, also written to the engine log.
    Result<std::vector<std::uint8_t>> ReadBytes(std::string_view name, Case match = Case::Insensitive) const;
    Result<std::string> ReadText(std::string_view name, Case match = Case::Insensitive) const;

private:
    struct State;
    explicit ZipArchive(std::unique_ptr<State> state);
    // Builds the entry index of an opened archive, refusing unsafe names.
    static Result<ZipArchive> Index(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};

}  // namespace engine
