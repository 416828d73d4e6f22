/*
 * Runs one whole buffer through an AES or DES cipher of libcrypto. The kind, and for AES-ECB the
 * key size, selects the cipher, whose own key, IV and block lengths are then used to check the
 * input before any processing. Each failure gives nullopt, with no partial output.
 */
#include "framework/runtime/symmetric_cipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdint>
#include <memory>

namespace fw {

namespace {

// DES lives in libcrypto's legacy provider. It is loaded into a library context of its own, so the
// process-wide default context keeps its usual providers. Built on first use, freed at exit.
class LegacyDes {
public:
    // Explicitly loading one provider turns off the automatic default one in that context, so both
    // are loaded by name. If any step fails, the cipher stays null.
    LegacyDes() {
        m_Context = OSSL_LIB_CTX_new();
        if (m_Context == nullptr) return;
        m_Legacy = OSSL_PROVIDER_load(m_Context, "legacy");
        m_Default = OSSL_PROVIDER_load(m_Context, "default");
        if (m_Legacy != nullptr && m_Default != nullptr) {
            m_Cipher = EVP_CIPHER_fetch(m_Context, "DES-CBC", nullptr);
        }
    }
    // Released in reverse order: the cipher comes from a provider, and the providers belong to the
    // context.
    ~LegacyDes() {
        EVP_CIPHER_free(m_Cipher);
        if (m_Default != nullptr) OSSL_PROVIDER_unload(m_Default);
        if (m_Legacy != nullptr) OSSL_PROVIDER_unload(m_Legacy);
        OSSL_LIB_CTX_free(m_Context);
    }
    LegacyDes(const LegacyDes&) = delete;
    LegacyDes& operator=(const LegacyDes&) = delete;

    // Null when the legacy provider is not installed.
    const EVP_CIPHER* Cipher() const { return m_Cipher; }

private:
    OSSL_LIB_CTX* m_Context = nullptr;
    OSSL_PROVIDER* m_Legacy = nullptr;
    OSSL_PROVIDER* m_Default = nullptr;
    EVP_CIPHER* m_Cipher = nullptr;
};

// Only AES-ECB picks by key size, so a 20-byte key gives null there. The other kinds have a fixed
// key length, which RunCipher compares.
const EVP_CIPHER* PickCipher(CipherKind kind, std::size_t keySize) {
    switch (kind) {
        case CipherKind::AesEcb:
            if (keySize == 16) return EVP_aes_128_ecb();
            if (keySize == 24) return EVP_aes_192_ecb();
            if (keySize == 32) return EVP_aes_256_ecb();
            return nullptr;
        case CipherKind::Aes128Cbc:
            return EVP_aes_128_cbc();
        case CipherKind::Aes256Cbc:
            return EVP_aes_256_cbc();
        case CipherKind::DesCbc: {
            // Built once, at the first DES request, so AES users never load the legacy provider.
            static const LegacyDes des;
            return des.Cipher();
        }
    }
    return nullptr;
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

std::optional<Bytes> RunCipher(CipherKind kind, CipherDirection direction, ByteView key,
                                    ByteView iv, ByteView data) {
    const EVP_CIPHER* cipher = PickCipher(kind, key.size());
    if (cipher == nullptr) return std::nullopt;
    // Libcrypto gets bare pointers and reads as many bytes as the cipher needs, so a short key or
    // IV would be read past its end.
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher))) return std::nullopt;
    const int ivLength = EVP_CIPHER_get_iv_length(cipher);
    // ECB has an IV length of 0, so there the iv argument is ignored.
    if (ivLength > 0 && iv.size() != static_cast<std::size_t>(ivLength)) return std::nullopt;
    const auto block = static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher));
    // Padding makes encrypted data at least one block long and a whole number of blocks.
    if (direction == CipherDirection::Decrypt && (data.empty() || data.size() % block != 0)) {
        return std::nullopt;
    }
    // Libcrypto counts in int; the margin leaves room for the padding block.
    if (data.size() > static_cast<std::size_t>(INT32_MAX) - 2 * block) return std::nullopt;

    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    const int encrypt = direction == CipherDirection::Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex2(context.get(), cipher, key.data(), ivLength > 0 ? iv.data() : nullptr,
                           encrypt, nullptr) != 1) {
        return std::nullopt;
    }
    // Padding adds one byte to one full block. With AES, 20 bytes get a buffer of 36: the update
    // writes 16, the final call 16 more, and the result is cut to 32.
    Bytes out(data.size() + block);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(),
                         static_cast<int>(data.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    // When decrypting, this call checks and strips the padding, and fails if it is malformed.
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace fw
