/*
 * Opens a zip from disk or from a byte buffer, lists its usable entries once, and serves lookups
 * and whole-entry reads from that list. OpenFile and OpenMemory fill a State and hand it to Index,
 * which builds the name tables; State::Lookup then turns a name into a position shared by
 * `entries` and `indices`. The tables do not change after Index, so lookups take no lock, while
 * ReadBytes holds the mutex around its libzip calls.
 */
#include "engine/resources/zip_archive.h"

#include <zip.h>

#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/resources/safe_path.h"
#include "engine/resources/zip_handles.h"

namespace engine {
namespace {

// Changes only the bytes A to Z, so multi-byte UTF-8 characters pass through whole: 'Q' (81)
// becomes 81 - 65 + 97 = 113, 'q'.
std::string FoldCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

// Kept behind a pointer, so moving a ZipArchive leaves the mutex and the buffer libzip reads from
// in place. Members are destroyed in reverse order: `archive` closes before `memory` is freed, so
// keep `memory` declared first.
struct ZipArchive::State {
    std::string name;
    std::vector<std::uint8_t> memory;  // the bytes of an archive opened from memory
    ZipPtr archive;
    std::vector<std::string> entries;
    std::vector<zip_uint64_t> indices;  // libzip index of entries[i]
    std::unordered_map<std::string, std::size_t> exact;   // name -> position in entries
    std::unordered_map<std::string, std::size_t> folded;  // folded name -> first position
    mutable std::mutex mutex;  // libzip handles are not safe for concurrent reads

    Result<std::size_t> Lookup(std::string_view query, Case match) const;
};

// Normalises the query the way Index normalised the stored names. With "A.txt" stored before
// "a.txt", an insensitive query for either gives the first, because `folded` holds one position
// per folded name.
Result<std::size_t> ZipArchive::State::Lookup(std::string_view query, Case match) const {
    Result<std::string> safe = SafeRelativePath(query);
    if (!safe) return Fail(safe.Error());
    const auto& table = match == Case::Sensitive ? exact : folded;
    auto found = table.find(match == Case::Sensitive ? safe.Value() : FoldCase(safe.Value()));
    if (found == table.end()) return Fail("no such entry");
    return found->second;
}

ZipArchive::ZipArchive(std::unique_ptr<State> state) : m_State(std::move(state)) {}
// Defined here, where State is complete. A moved-from archive has no State, so it may only be
// assigned to or destroyed.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive> ZipArchive::OpenFile(const std::filesystem::path& file) {
    auto state = std::make_unique<State>();
    state->name = file.string();
    // libzip takes an empty file for an empty archive; a zip always has its end record.
    std::error_code sizeError;
    // On an error such as a missing file, file_size returns the largest value, not 0, so zip_open
    // gets to report the reason.
    if (std::filesystem::file_size(file, sizeError) == 0 && !sizeError) {
        return Fail(fmt::format("zip archive {}: cannot open (the file is empty)", state->name));
    }
    int code = 0;
    zip_t* archive = zip_open(state->name.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) return Fail(fmt::format("zip archive {}: cannot open ({})", state->name, ZipErrorText(code)));
    state->archive.reset(archive);
    return Index(std::move(state));
}

Result<ZipArchive> ZipArchive::OpenMemory(std::vector<std::uint8_t> bytes, std::string name) {
    auto state = std::make_unique<State>();
    state->name = std::move(name);
    state->memory = std::move(bytes);
    if (state->memory.empty()) return Fail(fmt::format("zip archive {}: cannot open (no bytes)", state->name));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with us, so it must be in the State already and stay unchanged while
    // the archive is open.
    zip_source_t* source = zip_source_buffer_create(state->memory.data(), state->memory.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        // A failed open does not take over the source.
        if (source) zip_source_free(source);
        // Copied before zip_error_fini, which may free the text.
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail(fmt::format("zip archive {}: cannot open ({})", state->name, reason));
    }
    zip_error_fini(&error);
    state->archive.reset(archive);  // the archive now owns the source
    return Index(std::move(state));
}

// Builds the tables in one pass. Of the entries "img/", "../x", "a//b" and "a/b", only libzip
// index 2 is kept, as "a/b" at position 0: the first is a directory, the second is refused and the
// last repeats a name. Such gaps are why `indices` is needed.
Result<ZipArchive> ZipArchive::Index(std::unique_ptr<State> state) {
    zip_int64_t count = zip_get_num_entries(state->archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(state->archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!raw) continue;
        std::string_view stored(raw);
        if (!stored.empty() && stored.back() == '/') continue;  // a directory entry
        Result<std::string> safe = SafeRelativePath(stored);
        if (!safe) {
            log::Error("zip archive {}: entry skipped: {}", state->name, safe.Error());
            continue;
        }
        if (state->exact.contains(safe.Value())) continue;  // a repeated name: the first one wins
        std::size_t position = state->entries.size();
        state->exact.emplace(safe.Value(), position);
        state->folded.emplace(FoldCase(safe.Value()), position);  // keeps the first on a clash
        // Moves the name away, so both tables must be filled before this.
        state->entries.push_back(std::move(safe.Value()));
        state->indices.push_back(index);
    }
    return ZipArchive(std::move(state));
}

const std::string& ZipArchive::Name() const { return m_State->name; }

const std::vector<std::string>& ZipArchive::Entries() const { return m_State->entries; }

std::optional<std::string> ZipArchive::Find(std::string_view name, Case match) const {
    Result<std::size_t> position = m_State->Lookup(name, match);
    if (!position) return std::nullopt;
    return m_State->entries[position.Value()];
}

// The suffix is not normalised, and an empty one matches every entry.
std::vector<std::string> ZipArchive::EntriesEndingWith(std::string_view suffix, Case match) const {
    std::vector<std::string> out;
    std::string wanted = match == Case::Sensitive ? std::string(suffix) : FoldCase(suffix);
    for (const std::string& entry : m_State->entries) {
        std::string compared = match == Case::Sensitive ? entry : FoldCase(entry);
        if (compared.ends_with(wanted)) out.push_back(entry);
    }
    return out;
}

Result<std::vector<std::uint8_t>> ZipArchive::ReadBytes(std::string_view name, Case match) const {
    auto failed = [&](std::string_view reason) -> Failure {
        Failure failure = Fail(fmt::format("zip archive {}: cannot read entry \"{}\": {}", m_State->name,
                                           std::string(name.substr(0, name.find('\0'))), reason));
        log::Error("{}", failure.text);
        return failure;
    };
    Result<std::size_t> position = m_State->Lookup(name, match);
    if (!position) return failed(position.Error());
    zip_uint64_t index = m_State->indices[position.Value()];

    // Held until return. `file` is declared later, so it is closed before the lock is released.
    std::lock_guard lock(m_State->mutex);
    zip_t* archive = m_State->archive.get();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return failed(zip_strerror(archive));
    }
    // Tested before the buffer is allocated; exactly 268435456 bytes still passes.
    if (stat.size > kMaxEntryBytes) return failed(fmt::format("{} bytes is too large", stat.size));

    ZipFilePtr file(zip_fopen_index(archive, index, 0));
    if (!file) return failed(zip_strerror(archive));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may return fewer bytes than asked for, hence the loop. An entry of size 0 goes
        // straight to the tail read.
        zip_int64_t got = zip_fread(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) return failed(zip_file_strerror(file.get()));
        if (got == 0) return failed("entry is shorter than its recorded size");
        done += static_cast<std::size_t>(got);
    }
    // Reading to the end is what makes libzip check the CRC of the data.
    std::uint8_t extra = 0;
    zip_int64_t tail = zip_fread(file.get(), &extra, 1);
    if (tail < 0) return failed(zip_file_strerror(file.get()));
    if (tail > 0) return failed("entry is longer than its recorded size");
    return bytes;
}

// Copies the bytes unchanged, NULs included; ReadBytes has already logged any failure.
Result<std::string> ZipArchive::ReadText(std::string_view name, Case match) const {
    Result<std::vector<std::uint8_t>> bytes = ReadBytes(name, match);
    if (!bytes) return Fail(bytes.Error());
    return std::string(bytes.Value().begin(), bytes.Value().end());
}

}  // namespace engine
