/*
 * Opens a zip from disk or memory and writes its entries under a folder. The two public functions
 * only open the archive; Extract then makes two passes, first CheckEntries over the whole archive,
 * then the writing. The checked list carries each entry's path, kind and stated size from one pass
 * to the next. A failure in the second pass returns at once and leaves in place what was already
 * written.
 */
#include "engine/resources/zip_extract.h"

#include <sys/stat.h>
#include <zip.h>

#include <fmt/format.h>

#include <fstream>
#include <memory>

#include "engine/resources/safe_path.h"
#include "engine/resources/zip_handles.h"

namespace engine {

namespace {

struct Entry {
    zip_uint64_t index;
    std::string path;  // safe relative path
    bool folder;
    std::int64_t size;
};

// Returns at the first entry it cannot accept and skips none, so in a returned list position i is
// libzip index i.
Result<std::vector<Entry>> CheckEntries(zip_t* archive, const std::string& name) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<Entry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        if (!raw) return Fail(fmt::format("zip archive {}: entry {} has no name", name, i));
        const std::string entryName = raw;
        Result<std::string> safe = SafeRelativePath(entryName);
        if (!safe) return Fail(fmt::format("zip archive {}: entry \"{}\" refused: {}", name, entryName, safe.Error()));
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the upper 16 bits hold the file mode: attributes 0xA1FF0000
        // give 0xA1FF, and masking with S_IFMT (0xF000) leaves 0xA000, which is S_IFLNK.
        if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK) {
            return Fail(fmt::format("zip archive {}: entry \"{}\" refused: it is a link", name, entryName));
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0) {
            return Fail(fmt::format("zip archive {}: entry \"{}\" cannot be read", name, entryName));
        }
        // Zip marks a folder by a trailing slash in the stored name.
        const bool folder = !entryName.empty() && entryName.back() == '/';
        entries.push_back({index, safe.Value(), folder, static_cast<std::int64_t>(stat.size)});
    }
    return entries;
}

Result<std::int64_t> Extract(zip_t* archive, const std::string& name, const std::filesystem::path& outDir,
                             const ZipExtractCallbacks& callbacks) {
    Result<std::vector<Entry>> checked = CheckEntries(archive, name);
    if (!checked) return Fail(checked.Error());
    const std::vector<Entry>& entries = checked.Value();
    // Callbacks are optional, and calling an empty std::function would throw.
    if (callbacks.onOpened) callbacks.onOpened(static_cast<std::int64_t>(entries.size()));
    std::error_code error;
    // One 64 KiB buffer serves all entries, so a large entry is never held whole in memory.
    std::vector<char> buffer(64 * 1024);
    for (const Entry& entry : entries) {
        // The path must be relative: operator/ drops outDir when its right side is absolute.
        const std::filesystem::path target = outDir / entry.path;
        if (entry.folder) {
            std::filesystem::create_directories(target, error);
            if (error) return Fail(fmt::format("zip archive {}: cannot make {}: {}", name, target.string(), error.message()));
            if (callbacks.onEntryDone) callbacks.onEntryDone();
            continue;
        }
        // An archive need not list the folders of its files. An error is not reported here;
        // without the folder, the open below fails.
        std::filesystem::create_directories(target.parent_path(), error);
        // A link already standing at the target is replaced, never written through.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) std::filesystem::remove(target, error);
        ZipFilePtr file(zip_fopen_index(archive, entry.index, 0));
        if (!file) return Fail(fmt::format("zip archive {}: cannot read \"{}\"", name, entry.path));
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) return Fail(fmt::format("zip archive {}: cannot write {}", name, target.string()));
        std::int64_t processed = 0;
        // A 150000-byte entry read in full buffers reports 65536, 131072 and 150000. An empty
        // entry ends at the first read without an onBytes call, but its file is still created.
        while (true) {
            const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
            if (n < 0) return Fail(fmt::format("zip archive {}: entry \"{}\" is damaged", name, entry.path));
            if (n == 0) break;
            processed += n;
            // Tested before the write, so the file never grows past the stated size.
            if (processed > entry.size) return Fail(fmt::format("zip archive {}: entry \"{}\" is longer than stated", name, entry.path));
            out.write(buffer.data(), n);
            if (!out) return Fail(fmt::format("zip archive {}: cannot write {}", name, target.string()));
            if (callbacks.onBytes) callbacks.onBytes(processed, entry.size);
        }
        // Closing flushes the stream's buffer, so a full disk may show only here.
        out.close();
        if (!out) return Fail(fmt::format("zip archive {}: cannot write {}", name, target.string()));
        if (callbacks.onEntryDone) callbacks.onEntryDone();
    }
    return static_cast<std::int64_t>(entries.size());
}

}  // namespace

Result<std::int64_t> ExtractZipFile(const std::filesystem::path& zipFile, const std::filesystem::path& outDir,
                                    const ZipExtractCallbacks& callbacks) {
    int code = 0;
    ZipPtr archive(zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) return Fail(fmt::format("zip archive {}: cannot open ({})", zipFile.string(), ZipErrorText(code)));
    return Extract(archive.get(), zipFile.string(), outDir, callbacks);
}

// `bytes` is a parameter, so it outlives the local `archive` that reads from it.
Result<std::int64_t> ExtractZipMemory(std::vector<std::uint8_t> bytes, const std::string& name,
                                      const std::filesystem::path& outDir, const ZipExtractCallbacks& callbacks) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 keeps libzip from freeing the vector's memory.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail(fmt::format("zip archive {}: {}", name, text));
    }
    ZipPtr archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // A failed open leaves the source with us; after success the archive frees it.
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail(fmt::format("zip archive {}: cannot open ({})", name, text));
    }
    zip_error_fini(&error);
    return Extract(archive.get(), name, outDir, callbacks);
}

}  // namespace engine
