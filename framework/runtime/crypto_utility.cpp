/*
 * Chains AES with Base64 so that callers see only text: encryption runs cipher then encoder,
 * decryption the reverse, and a failed step ends the chain with nullopt.
 */
#include "framework/runtime/crypto_utility.h"

#include "framework/runtime/base64.h"
#include "framework/runtime/symmetric_cipher.h"

namespace fw {

std::optional<std::string> CryptoUtility::EncryptString(std::string_view data, std::string_view key) {
    if (data.empty()) return std::nullopt;
    auto cipher = RunCipher(CipherKind::AesEcb, CipherDirection::Encrypt, AsBytes(key), {}, AsBytes(data));
    if (!cipher) return std::nullopt;
    // Padding always adds bytes: a 16-byte text becomes 32 cipher bytes, hence 44 Base64
    // characters.
    return Base64Encode(*cipher);
}

std::optional<std::string> CryptoUtility::DecryptString(std::string_view data, std::string_view key) {
    if (data.empty()) return std::nullopt;
    auto cipher = Base64Decode(data);
    if (!cipher) return std::nullopt;
    auto plain = RunCipher(CipherKind::AesEcb, CipherDirection::Decrypt, AsBytes(key), {}, *cipher);
    if (!plain) return std::nullopt;
    return std::string(AsText(*plain));
}

}  // namespace fw
