// Cipher results against published vectors and the openssl command line. The expected texts were
// made with, for example:
//   printf '%s' abc | openssl enc -aes-128-ecb -K "$(printf '%s' A1b2C3d4E5f6G7h8 | xxd -p)" -base64 -A
//   printf '%s' '{"a":1}' | openssl enc -aes-128-cbc -K <hex of YWJJZGVMZ2HPAMS=>
//       -iv <hex of BG1UB3BXCNN0DXY=> -base64 -A
//   printf abc | openssl dgst -sha256;  printf '...' | openssl dgst -sha256 -hmac Jefe
//   printf 'hello des' | openssl enc -des-cbc -K 3132333435363738 -iv 6162636465666768
//       -provider legacy -provider default
#include "framework/runtime/base64.h"
#include "framework/runtime/crypto_error.h"
#include "framework/runtime/crypto_utility.h"
#include "framework/runtime/encrypt_util.h"
#include "framework/runtime/symmetric_cipher.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kPassPhrase = "A1b2C3d4E5f6G7h8";

fw::Bytes Hex(std::string_view hex) { return fw::EncryptUtil::StrToHexByte(hex); }

TEST(CryptoUtility, MatchesOpensslEcb) {
    struct Case {
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"abc", "WL3ZqsWy8c4bBtDTQFQBMw=="},
        {"1", "4zod020RTnxjQZ1l6QI8Hw=="},
        {"exactly16bytes!!", "+kMP++29elOt0IhiTtMWmPViaXZ4/bj4jPJh3aphp8M="},  // a full padding block
        {"héllo wörld", "gSzo5wXdBQZBxQmTvAtBFA=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(fw::CryptoUtility::EncryptString(c.plain, kPassPhrase), c.cipher);
        EXPECT_EQ(fw::CryptoUtility::DecryptString(c.cipher, kPassPhrase), c.plain);
    }
}

TEST(CryptoUtility, EmptyAndUndecryptableTextsGiveNull) {
    EXPECT_EQ(fw::CryptoUtility::EncryptString("", kPassPhrase), std::nullopt);
    EXPECT_EQ(fw::CryptoUtility::DecryptString("", kPassPhrase), std::nullopt);
    const char* bad[] = {
        "abc",                       // plain text, not Base64
        "YWJj",                      // Base64, 3 bytes: not a whole block
        "WL3ZqsWy8c4bBtDTQFQBMw=",   // bad length
        "WL3ZqsWy8c4bBtDTQFQBM==w",  // padding in the middle
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fw::CryptoUtility::DecryptString(text, kPassPhrase), std::nullopt);
    }
    // The right block count under another key fails on its padding.
    EXPECT_EQ(fw::CryptoUtility::DecryptString("WL3ZqsWy8c4bBtDTQFQBMw==", "0000000000000000"), std::nullopt);
    // A key of a size AES does not take.
    EXPECT_EQ(fw::CryptoUtility::EncryptString("abc", "short"), std::nullopt);
    EXPECT_EQ(fw::CryptoUtility::DecryptString("WL3ZqsWy8c4bBtDTQFQBMw==", "short"), std::nullopt);
}

TEST(CryptoUtility, StoredLengthFollowsBlockCount) {
    for (std::size_t n : {1u, 15u, 16u, 31u, 32u}) {
        auto cipher = fw::CryptoUtility::EncryptString(std::string(n, 'x'), kPassPhrase);
        ASSERT_TRUE(cipher);
        std::size_t blocks = n / 16 + 1;
        EXPECT_EQ(cipher->size(), 4 * ((16 * blocks + 2) / 3)) << n;
    }
}

TEST(SymmetricCipher, NistAesVectors) {
    // FIPS-197 appendix C.1.
    auto ecb = fw::RunCipher(fw::CipherKind::AesEcb, fw::CipherDirection::Encrypt,
                             Hex("000102030405060708090A0B0C0D0E0F"), {}, Hex("00112233445566778899AABBCCDDEEFF"));
    ASSERT_TRUE(ecb);
    EXPECT_EQ(fw::EncryptUtil::ToHexString(fw::ByteView(*ecb).first(16)), "69C4E0D86A7B0430D8CDB78070B4C55A");
    // SP 800-38A F.2.1, first block (the padding block follows).
    auto cbc = fw::RunCipher(fw::CipherKind::Aes128Cbc, fw::CipherDirection::Encrypt,
                             Hex("2B7E151628AED2A6ABF7158809CF4F3C"), Hex("000102030405060708090A0B0C0D0E0F"),
                             Hex("6BC1BEE22E409F96E93D7E117393172A"));
    ASSERT_TRUE(cbc);
    EXPECT_EQ(fw::EncryptUtil::ToHexString(fw::ByteView(*cbc).first(16)), "7649ABAC8119B246CEE98E9B12E9197D");
}

TEST(EncryptUtil, AesStrEnvelopeMatchesOpenssl) {
    EXPECT_EQ(fw::AsText(fw::EncryptUtil::FormatByte("abcdefghijk")), "YWJJZGVMZ2HPAMS=");
    EXPECT_EQ(fw::AsText(fw::EncryptUtil::FormatByte("lmnopqrstuv")), "BG1UB3BXCNN0DXY=");
    EXPECT_EQ(fw::EncryptUtil::AesStr("{\"a\":1}", "abcdefghijk", "lmnopqrstuv"), "sOuKqMe4cykYZ/lDwgU7Uw==");
    EXPECT_EQ(fw::EncryptUtil::UnAesStr("sOuKqMe4cykYZ/lDwgU7Uw==", "abcdefghijk", "lmnopqrstuv"), "{\"a\":1}");
    // Ten characters still give 16 Base64 characters; nine do not.
    EXPECT_NO_THROW(fw::EncryptUtil::FormatByte("abcdefghij"));
    EXPECT_THROW(fw::EncryptUtil::AesStr("x", "abcdefghi", "lmnopqrstuv"), fw::CryptoError);
    EXPECT_THROW(fw::EncryptUtil::AesStr(std::nullopt, "abcdefghijk", "lmnopqrstuv"), fw::ArgumentNullError);
    // A plain text read as an envelope raises; the callers catch it.
    EXPECT_THROW(fw::EncryptUtil::UnAesStr("{\"a\":1}", "abcdefghijk", "lmnopqrstuv"), fw::CryptoError);
    EXPECT_THROW(fw::EncryptUtil::UnAesStr("WL3ZqsWy8c4bBtDTQFQBMw==", "abcdefghijk", "lmnopqrstuv"), fw::CryptoError);
}

TEST(EncryptUtil, DigestsAndHmacsMatchOpenssl) {
    EXPECT_EQ(fw::EncryptUtil::Md532("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(fw::EncryptUtil::Sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(fw::EncryptUtil::Sha256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(fw::EncryptUtil::Sha512("abc"),
              "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEBBD"
              "454D4423643CE80E2A9AC94FA54CA49F");
    EXPECT_EQ(fw::EncryptUtil::Md532("hello", "salt"), "0998BBFDC1CB24763C71119A2159E0A8");
    EXPECT_EQ(fw::EncryptUtil::Md532("hello", std::nullopt), "5D41402ABC4B2A76B9719D911017C592");
    try {
        fw::EncryptUtil::Sha1(std::nullopt);
        FAIL() << "no error for a null text";
    } catch (const fw::ArgumentNullError& e) {
        EXPECT_STREQ(e.what(), "未将对象引用设置到对象的实例。");
    }
    // RFC 2202 / RFC 4231 test case 2.
    const char* text = "what do ya want for nothing?";
    EXPECT_EQ(fw::EncryptUtil::HmacMd5(text, "Jefe"), "750C783E6AB0B503EAA86E310A5DB738");
    EXPECT_EQ(fw::EncryptUtil::HmacSha1(text, "Jefe"), "EFFCDF6AE5EB2FA2D27416D5F184DF9C259A7C79");
    EXPECT_EQ(fw::EncryptUtil::HmacSha256(text, "Jefe"), "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");
    EXPECT_EQ(fw::EncryptUtil::HmacSha384(text, "Jefe"),
              "AF45D2E376484031617F78D2B58A6B1B9C7EF464F5A01B47E42EC3736322445E8E2240CA5E69E2C78B3239ECFAB21649");
    EXPECT_EQ(fw::EncryptUtil::HmacSha512(text, "Jefe"),
              "164B7A7BFCF819E2E395FBE73B56E0A387BD64222E831FD610270CD7EA2505549758BF75C05A994A6D034F65F8F0E6FD"
              "CAEAB1A34D4A6B4B636E070A38BCE737");
}

TEST(EncryptUtil, OtherCiphersMatchOpenssl) {
    const char* des = "1E-72-4B-7F-8E-58-FE-48-6C-49-C1-F3-8D-45-D5-8D";
    EXPECT_EQ(fw::EncryptUtil::Des("hello des", "12345678", "abcdefgh"), des);
    EXPECT_EQ(fw::EncryptUtil::UnDes(des, "12345678", "abcdefgh"), "hello des");
    EXPECT_EQ(fw::EncryptUtil::Des("hello des", "1234567", "abcdefgh"), "转换出错！");
    EXPECT_EQ(fw::EncryptUtil::UnDes("1E-72-4B-7F-8E-58-FE-48-6C-49-C1-F3-8D-45-D5", "12345678", "abcdefgh"),
              "解密出错！");
    EXPECT_EQ(fw::EncryptUtil::UnDes("1E-72-zz", "12345678", "abcdefgh"), "解密出错！");

    // Key and IV texts padded with blanks to 32 and 16 bytes.
    auto aes = fw::EncryptUtil::AesByte(fw::AsBytes("abc"), "short key", "iv");
    EXPECT_EQ(fw::EncryptUtil::ToHexString(aes), "9E3E6A4C7527108AA517488A55F6266E");
    EXPECT_EQ(fw::AsText(fw::EncryptUtil::UnAesByte(aes, "short key", "iv")), "abc");
    EXPECT_THROW(fw::EncryptUtil::UnAesByte(fw::AsBytes("abc"), "short key", "iv"), fw::CryptoError);

    // Key text copied into 16 zero bytes; ECB ignores the IV.
    EXPECT_EQ(fw::EncryptUtil::AesStr_EPHU("abc", "key", "some iv"), "DB5F149A7CAF0CD275CA18C203A212C9");
    EXPECT_EQ(fw::EncryptUtil::UnAesStr_EPHU("db5f149a7caf0cd275ca18c203a212c9", "key", ""), "abc");
}

TEST(EncryptUtil, Base64AndHex) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(fw::EncryptUtil::Base64(plain), encoded);
        EXPECT_EQ(fw::EncryptUtil::UnBase64(encoded), plain);
    }
    EXPECT_EQ(fw::EncryptUtil::UnBase64("Zm9v\r\nYmFy"), "foobar");
    EXPECT_THROW(fw::EncryptUtil::UnBase64("Zm9v!"), fw::CryptoError);
    EXPECT_EQ(fw::EncryptUtil::Str2Bytes("00ff7A"), (fw::Bytes{0x00, 0xFF, 0x7A}));
    EXPECT_THROW(fw::EncryptUtil::StrToHexByte("abc"), fw::CryptoError);
    EXPECT_THROW(fw::EncryptUtil::StrToHexByte("zz"), fw::CryptoError);
    EXPECT_EQ(fw::EncryptUtil::ToHexString({}), "");
    EXPECT_EQ(fw::EncryptUtil::Bytes2Str(fw::Bytes{0x0A, 0xFF}, "{0:x2}-"), "0a-ff-");
}

}  // namespace
