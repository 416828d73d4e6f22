#pragma once
// Whole-file reads and writes. Writes replace a file atomically: the bytes go to a temporary file
// beside the target, are flushed to disk, and the temporary file is renamed over the target, so a
// crash at any point leaves either the old or the new file, never a mix.

#include "framework/runtime/bytes.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fw {

// A file that exists but cannot be read, or a missing file given to a read.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct IOHelper {
    static bool IsFileExist(std::string_view path);
    // Whether the folder exists; when it does not and `create` is set, creates it (with its
    // parents) and answers whether it exists now.
    static bool CheckDir(std::string_view path, bool create);

    // Writes the text as UTF-8 without a byte-order mark, replacing the file. On failure logs
    // "write file error:" + the reason and returns false; the old file, if any, is left as it was.
    static bool WriteFile(std::string_view path, std::string_view text);
    static bool WriteFile(std::string_view path, ByteView bytes);

    // The whole text: a UTF-8 byte-order mark is dropped, UTF-16 and UTF-32 texts (by their marks)
    // are turned into UTF-8, anything else is taken as UTF-8. An empty path logs "read file error:"
    // + path + " is null" and gives nullopt; a missing or unreadable file raises IoError.
    static std::optional<std::string> ReadFile(std::string_view path);
    // Bytes as UTF-8 text by the same byte-order-mark rules as ReadFile.
    static std::string DecodeText(ByteView bytes);
    // All bytes; the same empty-path and error handling as ReadFile.
    static std::optional<Bytes> ReadFileBytes(std::string_view path);

    // Deletes the file when it exists; returns whether it existed.
    static bool DeleteFile(std::string_view path);
};

}  // namespace fw
