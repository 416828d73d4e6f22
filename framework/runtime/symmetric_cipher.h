#pragma once
// One-shot block-cipher runs over libcrypto, PKCS7 padding throughout. Each call builds and frees
// its own cipher context, so calls from several threads do not share state.

#include "framework/runtime/bytes.h"

#include <optional>

namespace fw {

enum class CipherKind {
    AesEcb,     // key of 16, 24 or 32 bytes picks AES-128, -192 or -256; no IV
    Aes128Cbc,  // 16-byte key, 16-byte IV
    Aes256Cbc,  // 32-byte key, 16-byte IV
    DesCbc,     // 8-byte key, 8-byte IV; served by libcrypto's legacy provider
};

enum class CipherDirection { Encrypt, Decrypt };

// Runs the whole of `data` through the cipher. A key or IV of the wrong size, a cipher text that is
// not a whole number of blocks, bad padding or an unavailable cipher give nullopt.
std::optional<Bytes> RunCipher(CipherKind kind, CipherDirection direction, ByteView key,
                                    ByteView iv, ByteView data);

}  // namespace fw
