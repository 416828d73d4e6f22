/*
 * Wraps OpenSSL's block coder: the encoder sizes its output up front, and the decoder strips
 * blanks and checks the form itself before it passes the text on.
 */
#include "framework/runtime/base64.h"

#include <openssl/evp.h>

namespace fw {

std::string Base64Encode(ByteView bytes) {
    // Each started group of three bytes gives four characters: 1 byte gives 4, 4 bytes give 8.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (!bytes.empty()) {
        // The call also writes a closing zero byte, which lands on the string's own terminator.
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                        static_cast<int>(bytes.size()));
    }
    return out;
}

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<Bytes> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsSkipped(c)) clean.push_back(c);
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        if (c == '=') {
            // Padding only in the last two places, and only at the end.
            if (i + 2 < clean.size()) return std::nullopt;
            ++padding;
        } else if (!IsAlphabet(c) || padding > 0) {
            // Also taken by a letter after padding, as in "ab=c".
            return std::nullopt;
        }
    }
    Bytes out(clean.size() / 4 * 3);
    if (!clean.empty()) {
        int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                      static_cast<int>(clean.size()));
        if (written < 0) return std::nullopt;
        // The call counts padding as decoded zero bytes: "TQ==" reports 3, and taking off 2 leaves
        // the one real byte.
        out.resize(static_cast<std::size_t>(written) - padding);
    }
    return out;
}

}  // namespace fw
