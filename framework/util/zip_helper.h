#pragma once
// Text compression for storage and transport: gzip of the text's UTF-8 bytes, carried as Base64
// (standard alphabet, "=" padding, no line breaks).

#include <stdexcept>
#include <string>
#include <string_view>

namespace fw {

// Raised for text that is not Base64, data that is not gzip, and files that cannot be read.
class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipHelper {
public:
    // Largest text (bytes) either direction handles; `DeZipStr` refuses larger output as
    // damaged input rather than exhausting memory.
    static constexpr size_t kMaxTextBytes = size_t{256} << 20;

    static std::string ZipStr(std::string_view str);
    // Decodes and decompresses; a byte-order mark (UTF-8, UTF-16, UTF-32) picks the text's
    // encoding, and the result is UTF-8. Throws ZipError on damaged input.
    static std::string DeZipStr(std::string_view str);
    // Replace a file's text by its compressed form, or back. The file is replaced whole (written
    // beside it, then renamed), so a failure leaves the old text in place.
    static void ZipFile(const std::string& path);
    static void DeZipFile(const std::string& path);
};

}  // namespace fw
