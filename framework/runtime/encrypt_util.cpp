/*
 * Turns texts and bytes into digests, HMACs, cipher text, Base64 and hex, and reverses the steps
 * that can be reversed. The cipher methods derive key and IV bytes from the caller's texts, pass
 * them to RunCipher and encode the outcome; each family derives them in its own way, so encrypting
 * and decrypting have to go through the same family. Nothing is kept between calls. The helpers
 * report failure as nullopt, which Must turns into CryptoError, while Des and UnDes test for it
 * themselves and return a fixed text.
 */
#include "framework/runtime/encrypt_util.h"

#include "framework/runtime/base64.h"
#include "framework/runtime/crypto_error.h"
#include "framework/runtime/symmetric_cipher.h"
#include "framework/util/composite_format.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>

namespace fw {

namespace {

const EVP_MD* Digest(HashKind kind) {
    switch (kind) {
        case HashKind::Md5: return EVP_md5();
        case HashKind::Sha1: return EVP_sha1();
        case HashKind::Sha256: return EVP_sha256();
        case HashKind::Sha384: return EVP_sha384();
        case HashKind::Sha512: return EVP_sha512();
    }
    // Reached only for a value outside the enumerators, as each of those returns inside the
    // switch.
    return EVP_sha256();
}

// Only nullopt throws; an empty text passes. The result is a view of the caller's characters, so
// they must outlive its use.
std::string_view Required(EncryptUtil::OptionalText text) {
    if (!text) throw ArgumentNullError();
    return *text;
}

std::string HmacHex(HashKind kind, std::string_view text, std::string_view key) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC stores the digest size in `length`, 20 for SHA-1, so just that part of the buffer
    // becomes hex, 40 digits in this case.
    if (HMAC(Digest(kind), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, &length) == nullptr) {
        throw CryptoError("hmac failed");
    }
    return EncryptUtil::ToHexString(ByteView(out, length));
}

// The text's bytes, padded with blanks and cut to `size`.
Bytes PaddedKey(std::string_view text, std::size_t size) {
    // Sizes count bytes, not characters: a 5-byte text with size 16 gives those 5 bytes and 11
    // blanks, and a cut may fall inside a multi-byte character.
    Bytes key(size, ' ');
    std::copy_n(text.begin(), std::min(size, text.size()), key.begin());
    return key;
}

// The ASCII bytes of the first `count` characters of a UTF-8 text ('?' for a character outside
// ASCII); nullopt when the text is shorter.
std::optional<Bytes> AsciiPrefix(std::string_view text, std::size_t count) {
    Bytes out;
    std::size_t i = 0;
    while (out.size() < count && i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes: 0xE4 lies in the 0xE0 range, so
        // 3 bytes are skipped and one '?' is written. A stray continuation byte (0x80 to 0xBF)
        // counts as one character.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        out.push_back(lead < 0x80 ? lead : static_cast<std::uint8_t>('?'));
        i += length;
    }
    if (out.size() < count) return std::nullopt;
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Bytes> ParseHex(std::string_view hex) {
    // An empty text has an even length and gives empty bytes, not nullopt, which is why UnDes also
    // checks the size of each pair.
    if (hex.size() % 2 != 0) return std::nullopt;
    Bytes out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]);
        int low = HexDigit(hex[i + 1]);
        // One bad digit fails the whole text: "4F" gives 4 * 16 + 15 = 79, while "4G" yields -1
        // for the low digit.
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return out;
}

// The unused tail stays zero, where PaddedKey would leave blanks, so the two give different keys
// for the same short text.
Bytes EphuKey(std::string_view key) {
    Bytes bytes(16, 0);
    std::copy_n(key.begin(), std::min<std::size_t>(16, key.size()), bytes.begin());
    return bytes;
}

// Unwraps a helper's result by moving the bytes out; `what` becomes the message of the CryptoError
// thrown for nullopt.
Bytes Must(std::optional<Bytes> bytes, const char* what) {
    if (!bytes) throw CryptoError(what);
    return std::move(*bytes);
}

}  // namespace

Bytes EncryptUtil::FormatByte(std::string_view keyText) {
    std::string encoded = Base64(keyText);
    // Base64 writes 4 characters for every 3 bytes begun: 9 bytes give 12 and are refused, 10 give
    // 16 including the padding. Of a longer text only the first 12 bytes reach the key.
    if (encoded.size() < 16) throw CryptoError("key text too short for a 16-byte key");
    Bytes out(16);
    // AesStr and UnAesStr both derive key and IV here, so changing the casing or the length would
    // make existing cipher text unreadable.
    std::transform(encoded.begin(), encoded.begin() + 16, out.begin(),
                   [](char c) { return static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(c))); });
    return out;
}

std::string EncryptUtil::AesStr(OptionalText text, std::string_view key, std::string_view iv) {
    // A nullopt text throws here, before a short key or IV text can raise its own error.
    std::string_view plain = Required(text);
    Bytes cipher = Must(RunCipher(CipherKind::Aes128Cbc, CipherDirection::Encrypt, FormatByte(key),
                                       FormatByte(iv), AsBytes(plain)),
                             "aes encryption failed");
    return Base64Encode(cipher);
}

std::string EncryptUtil::UnAesStr(std::string_view cipherText, std::string_view key, std::string_view iv) {
    Bytes cipher = Must(Base64Decode(cipherText), "the input is not a valid Base-64 string");
    // With PKCS7 a wrong key normally surfaces as broken padding, hence the message; any other
    // failure that RunCipher reports gets the same one.
    Bytes plain = Must(RunCipher(CipherKind::Aes128Cbc, CipherDirection::Decrypt, FormatByte(key),
                                      FormatByte(iv), cipher),
                            "padding is invalid and cannot be removed");
    return std::string(AsText(plain));
}

std::string EncryptUtil::HashAlgorithmBase(HashKind kind, std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success and sets `length`: 16 bytes for MD5, so 32 hex digits.
    if (EVP_Digest(text.data(), text.size(), out, &length, Digest(kind), nullptr) != 1) {
        throw CryptoError("digest failed");
    }
    return ToHexString(ByteView(out, length));
}

std::string EncryptUtil::Md532(OptionalText text) { return HashAlgorithmBase(HashKind::Md5, Required(text)); }

std::string EncryptUtil::Md532(OptionalText text, OptionalText salt) {
    std::string_view plain = Required(text);
    // Only nullopt selects the unsalted hash. An empty salt still appends the two brackets and so
    // hashes a different text.
    if (!salt) return Md532(plain);
    // The joined string is a temporary that lives until the call has returned, so the view taken
    // of it stays valid during hashing.
    return Md532(std::string(plain) + "『" + std::string(*salt) + "』");
}

std::string EncryptUtil::Sha1(OptionalText text) { return HashAlgorithmBase(HashKind::Sha1, Required(text)); }
std::string EncryptUtil::Sha256(OptionalText text) { return HashAlgorithmBase(HashKind::Sha256, Required(text)); }
std::string EncryptUtil::Sha512(OptionalText text) { return HashAlgorithmBase(HashKind::Sha512, Required(text)); }

std::string EncryptUtil::HmacSha1(std::string_view text, std::string_view key) { return HmacHex(HashKind::Sha1, text, key); }
std::string EncryptUtil::HmacSha256(std::string_view text, std::string_view key) { return HmacHex(HashKind::Sha256, text, key); }
std::string EncryptUtil::HmacSha384(std::string_view text, std::string_view key) { return HmacHex(HashKind::Sha384, text, key); }
std::string EncryptUtil::HmacSha512(std::string_view text, std::string_view key) { return HmacHex(HashKind::Sha512, text, key); }
std::string EncryptUtil::HmacMd5(std::string_view text, std::string_view key) { return HmacHex(HashKind::Md5, text, key); }

// PaddedKey yields the 32-byte key and 16-byte IV from a text of whatever length, so short key
// texts do not raise as they do in AesStr.
Bytes EncryptUtil::AesByte(ByteView data, std::string_view key, std::string_view iv) {
    return Must(RunCipher(CipherKind::Aes256Cbc, CipherDirection::Encrypt, PaddedKey(key, 32), PaddedKey(iv, 16), data),
                "aes encryption failed");
}

Bytes EncryptUtil::UnAesByte(ByteView data, std::string_view key, std::string_view iv) {
    return Must(RunCipher(CipherKind::Aes256Cbc, CipherDirection::Decrypt, PaddedKey(key, 32), PaddedKey(iv, 16), data),
                "padding is invalid and cannot be removed");
}

std::string EncryptUtil::AesStr_EPHU(std::string_view text, std::string_view key, std::string_view /*iv*/) {
    return ToHexString(Must(RunCipher(CipherKind::AesEcb, CipherDirection::Encrypt, EphuKey(key), {}, AsBytes(text)),
                            "aes encryption failed"));
}

std::string EncryptUtil::UnAesStr_EPHU(std::string_view hex, std::string_view key, std::string_view /*iv*/) {
    // Malformed hex throws here, before any decryption is tried.
    Bytes cipher = StrToHexByte(hex);
    return std::string(AsText(Must(RunCipher(CipherKind::AesEcb, CipherDirection::Decrypt, EphuKey(key), {}, cipher),
                                   "padding is invalid and cannot be removed")));
}

std::string EncryptUtil::ToHexString(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high four bits come first, so 0x4F is written as "4F", the order ParseHex reads
        // back.
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

Bytes EncryptUtil::StrToHexByte(std::string_view hex) { return Must(ParseHex(hex), "malformed hex text"); }
Bytes EncryptUtil::Str2Bytes(std::string_view hex) { return StrToHexByte(hex); }

std::string EncryptUtil::Bytes2Str(ByteView bytes, std::string_view format) {
    std::string out;
    // The format is applied once per byte with nothing put between the results, so a separator has
    // to be part of the format itself.
    for (std::uint8_t b : bytes) out += Format(format, b);
    return out;
}

std::string EncryptUtil::Des(std::string_view text, std::string_view key, std::string_view iv) {
    auto keyBytes = AsciiPrefix(key, 8);
    auto ivBytes = AsciiPrefix(iv, 8);
    // AsciiPrefix gives nullopt below 8 characters, so a 7-character key or IV ends here;
    // characters after the eighth have no effect.
    if (!keyBytes || !ivBytes) return "转换出错！";
    auto cipher = RunCipher(CipherKind::DesCbc, CipherDirection::Encrypt, *keyBytes, *ivBytes, AsBytes(text));
    if (!cipher) return "转换出错！";
    std::string out;
    for (std::size_t i = 0; i < cipher->size(); ++i) {
        // The dash goes before every pair but the first, so bytes 0x0A 0xFF become "0A-FF" with no
        // trailing dash, which UnDes would refuse.
        if (i > 0) out.push_back('-');
        out += ToHexString(ByteView(cipher->data() + i, 1));
    }
    return out;
}

std::string EncryptUtil::UnDes(std::string_view text, std::string_view key, std::string_view iv) {
    auto keyBytes = AsciiPrefix(key, 8);
    auto ivBytes = AsciiPrefix(iv, 8);
    if (!keyBytes || !ivBytes) return "解密出错！";
    Bytes cipher;
    std::size_t start = 0;
    // The bound includes text.size() so that an empty last part is still examined: "0A-" reads 0A,
    // then an empty pair at position 3, and fails. An empty text fails the same way.
    while (start <= text.size()) {
        // For the last pair find returns npos, which min turns into the end of the text.
        std::size_t end = std::min(text.find('-', start), text.size());
        auto pair = ParseHex(text.substr(start, end - start));
        if (!pair || pair->size() != 1) return "解密出错！";
        cipher.push_back((*pair)[0]);
        start = end + 1;
    }
    auto plain = RunCipher(CipherKind::DesCbc, CipherDirection::Decrypt, *keyBytes, *ivBytes, cipher);
    if (!plain) return "解密出错！";
    return std::string(AsText(*plain));
}

std::string EncryptUtil::Base64(std::string_view text) { return Base64Encode(AsBytes(text)); }

std::string EncryptUtil::UnBase64(std::string_view text) {
    return std::string(AsText(Must(Base64Decode(text), "the input is not a valid Base-64 string")));
}

std::string EncryptUtil::Base64Encrypt(std::string_view text) { return Base64(text); }
std::string EncryptUtil::Base64Decrypt(std::string_view text) { return UnBase64(text); }

}  // namespace fw
