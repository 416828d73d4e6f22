#pragma once
// The string cipher under the encrypted preferences: AES in ECB mode with PKCS7 padding, keyed by
// the UTF-8 bytes of a pass phrase (16 bytes give AES-128), cipher text as Base64. No IV, so equal
// texts give equal cipher texts, and there is no integrity check: this keeps stored values from
// casual reading and editing, nothing more.

#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct CryptoUtility {
    // Base64 of the cipher bytes of the UTF-8 text. nullopt for an empty text or a key that is not
    // 16, 24 or 32 bytes long.
    static std::optional<std::string> EncryptString(std::string_view data, std::string_view key);
    // The text back. nullopt for an empty text and for any failure on the way (not Base64, not a
    // whole number of blocks, bad padding, wrong key size); never throws and logs nothing.
    static std::optional<std::string> DecryptString(std::string_view data, std::string_view key);
};

}  // namespace fw
