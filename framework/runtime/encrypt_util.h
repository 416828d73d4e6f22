#pragma once
// A toolbox of hashes, HMACs, AES, DES, Base64 and hex conversions over libcrypto. Texts are UTF-8;
// hex text is upper case, two digits per byte, no separators unless said otherwise. None of these
// ciphers gives secrecy against a determined reader (fixed keys and IVs, DES, no integrity): they
// are for keeping files and values from casual reading only.
//
// Errors: a text given as nullopt where one is required raises ArgumentNullError; a malformed
// cipher text, a key text too short for its key or malformed hex raises CryptoError. Des and UnDes
// never raise: they return their fixed failure texts.

#include "framework/runtime/bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw {

enum class HashKind { Md5, Sha1, Sha256, Sha384, Sha512 };

struct EncryptUtil {
    using OptionalText = std::optional<std::string_view>;

    // AES-128-CBC-PKCS7 over the UTF-8 text, key and IV from FormatByte of the two key texts;
    // the Base64 text of the cipher bytes.
    static std::string AesStr(OptionalText text, std::string_view key, std::string_view iv);
    // The reverse of AesStr; raises CryptoError when the text does not decode or decrypt.
    static std::string UnAesStr(std::string_view cipherText, std::string_view key, std::string_view iv);
    // The first 16 characters of the Base64 text of the key text, upper-cased: always 16 bytes.
    // Raises CryptoError when the Base64 text is shorter (key texts of 9 characters or fewer).
    static Bytes FormatByte(std::string_view keyText);

    static std::string HashAlgorithmBase(HashKind kind, std::string_view text);
    static std::string Md532(OptionalText text);
    // Md532 of text + "『" + salt + "』", or of text alone when `salt` is nullopt.
    static std::string Md532(OptionalText text, OptionalText salt);
    static std::string Sha1(OptionalText text);
    static std::string Sha256(OptionalText text);
    static std::string Sha512(OptionalText text);

    static std::string HmacSha1(std::string_view text, std::string_view key);
    static std::string HmacSha256(std::string_view text, std::string_view key);
    static std::string HmacSha384(std::string_view text, std::string_view key);
    static std::string HmacSha512(std::string_view text, std::string_view key);
    static std::string HmacMd5(std::string_view text, std::string_view key);

    // AES-256-CBC-PKCS7; key = the key text's bytes padded with blanks and cut to 32, IV likewise
    // to 16.
    static Bytes AesByte(ByteView data, std::string_view key, std::string_view iv);
    static Bytes UnAesByte(ByteView data, std::string_view key, std::string_view iv);

    // AES-128-ECB-PKCS7; key = the key text's bytes copied into 16 zero bytes (longer keys cut to
    // 16). ECB takes no IV, so `iv` has no effect. Cipher text as hex.
    static std::string AesStr_EPHU(std::string_view text, std::string_view key, std::string_view iv);
    static std::string UnAesStr_EPHU(std::string_view hex, std::string_view key, std::string_view iv);

    static std::string ToHexString(ByteView bytes);
    // Hex text (either case, no blanks, two characters per byte) to bytes.
    static Bytes StrToHexByte(std::string_view hex);
    static Bytes Str2Bytes(std::string_view hex);
    // Each byte formatted with the composite format (for example "{0:X2}") and appended; a bad
    // format raises FormatError.
    static std::string Bytes2Str(ByteView bytes, std::string_view format);

    // DES-CBC-PKCS7 with the ASCII bytes of the first 8 characters of key and IV; the cipher bytes
    // as hex pairs joined by "-". Any failure returns "转换出错！".
    static std::string Des(std::string_view text, std::string_view key, std::string_view iv);
    // The reverse of Des; any failure returns "解密出错！".
    static std::string UnDes(std::string_view text, std::string_view key, std::string_view iv);

    static std::string Base64(std::string_view text);
    // Raises CryptoError for a text that is not Base64.
    static std::string UnBase64(std::string_view text);
    // The same as Base64 and UnBase64: the platform's default text encoding is UTF-8.
    static std::string Base64Encrypt(std::string_view text);
    static std::string Base64Decrypt(std::string_view text);
};

}  // namespace fw
