/*
 * Masks text by whole UTF-8 characters, telling continuation bytes by their top two bits, 10.
 */
#include "engine/vendor/redaction.h"

#include <fmt/format.h>

namespace engine::vendor {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string MaskAsLength(std::string_view value) {
    std::size_t characters = 0;
    for (char c : value) {
        if (!IsContinuation(c)) ++characters;
    }
    return fmt::format("<redacted: {} chars>", characters);
}

std::string MaskSecret(std::string_view secret) {
    if (secret.empty()) return {};
    // Walk back over four whole UTF-8 characters.
    std::size_t start = secret.size();
    for (int kept = 0; kept < 4 && start > 0; ++kept) {
        // Steps back at least one byte, then on to the character's lead byte: for "abcdef" start
        // goes 6, 5, 4, 3, 2, which gives "****cdef".
        do {
            --start;
        } while (start > 0 && IsContinuation(secret[start]));
    }
    if (start == 0) return "****";
    return "****" + std::string(secret.substr(start));
}

}  // namespace engine::vendor
