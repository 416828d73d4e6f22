#include "framework/util/zip_helper.h"

#include "framework/util/log.h"

#include "engine/core/log.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <vector>

namespace fw {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(const Bytes& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        text += kAlphabet[v >> 18 & 63];
        text += kAlphabet[v >> 12 & 63];
        text += kAlphabet[v >> 6 & 63];
        text += kAlphabet[v & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const uint32_t v = uint32_t{bytes[i]} << 16 | (two ? uint32_t{bytes[i + 1]} << 8 : 0u);
        text += kAlphabet[v >> 18 & 63];
        text += kAlphabet[v >> 12 & 63];
        text += two ? kAlphabet[v >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict Base64: white space is skipped; the length must be a multiple of four and "=" may only
// pad the end.
Bytes DecodeBase64(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            digits += c;
        }
    }
    size_t padding = 0;
    while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') {
        ++padding;
    }
    if (digits.size() % 4 != 0) {
        throw ZipError("DeZipStr: the text is not Base64 (length)");
    }
    Bytes bytes;
    bytes.reserve(digits.size() / 4 * 3);
    const size_t dataDigits = digits.size() - padding;
    uint32_t accumulator = 0;
    int bits = 0;
    for (size_t i = 0; i < dataDigits; ++i) {
        const int value = Base64Value(digits[i]);
        if (value < 0) {
            throw ZipError("DeZipStr: the text is not Base64 (character)");
        }
        accumulator = (accumulator << 6 | static_cast<uint32_t>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(accumulator >> bits & 0xFF));
        }
    }
    return bytes;
}

Bytes Gzip(std::string_view text) {
    if (text.size() > ZipHelper::kMaxTextBytes) {
        throw ZipError("ZipStr: the text is larger than allowed");
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw ZipError("ZipStr: gzip start failed");
    }
    Bytes out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw ZipError("ZipStr: gzip failed");
    }
    out.resize(written);
    return out;
}

// Inflates one or more gzip members that fill `data` exactly.
Bytes Gunzip(const Bytes& data) {
    Bytes out;
    if (data.empty()) {
        return out;
    }
    if (data.size() > ZipHelper::kMaxTextBytes) {
        throw ZipError("DeZipStr: the data is larger than allowed");
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        throw ZipError("DeZipStr: gzip start failed");
    }
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::array<uint8_t, 16384> chunk{};
    int result = Z_OK;
    for (;;) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        if (out.size() > ZipHelper::kMaxTextBytes) {
            result = Z_MEM_ERROR;
            break;
        }
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                break;
            }
            result = inflateReset(&stream);
        }
        if (result != Z_OK) {
            break;
        }
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            result = Z_BUF_ERROR;  // the input ends inside a member
            break;
        }
    }
    inflateEnd(&stream);
    if (result == Z_MEM_ERROR) {
        throw ZipError("DeZipStr: the text is larger than allowed");
    }
    if (result != Z_STREAM_END) {
        throw ZipError("DeZipStr: the data is not gzip");
    }
    return out;
}

void AppendUtf8(std::string& text, uint32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = 0xFFFD;
    }
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string FromUtf16(const Bytes& bytes, size_t start, bool bigEndian) {
    std::string text;
    auto unit = [&](size_t i) -> uint32_t {
        return bigEndian ? uint32_t{bytes[i]} << 8 | bytes[i + 1]
                         : uint32_t{bytes[i + 1]} << 8 | bytes[i];
    };
    size_t i = start;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t code = unit(i);
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(text, code);
    }
    if (i < bytes.size()) {
        AppendUtf8(text, 0xFFFD);  // a dangling odd byte
    }
    return text;
}

std::string FromUtf32(const Bytes& bytes, bool bigEndian) {
    std::string text;
    size_t i = 4;
    for (; i + 3 < bytes.size(); i += 4) {
        const uint32_t code =
            bigEndian ? uint32_t{bytes[i]} << 24 | uint32_t{bytes[i + 1]} << 16 |
                            uint32_t{bytes[i + 2]} << 8 | bytes[i + 3]
                      : uint32_t{bytes[i + 3]} << 24 | uint32_t{bytes[i + 2]} << 16 |
                            uint32_t{bytes[i + 1]} << 8 | bytes[i];
        AppendUtf8(text, code);
    }
    if (i < bytes.size()) {
        AppendUtf8(text, 0xFFFD);
    }
    return text;
}

// The bytes as UTF-8 text, honouring a byte-order mark.
std::string DecodeText(const Bytes& bytes) {
    auto starts = [&bytes](std::initializer_list<uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    if (starts({0xFF, 0xFE, 0x00, 0x00})) return FromUtf32(bytes, false);
    if (starts({0x00, 0x00, 0xFE, 0xFF})) return FromUtf32(bytes, true);
    if (starts({0xEF, 0xBB, 0xBF})) return std::string(bytes.begin() + 3, bytes.end());
    if (starts({0xFF, 0xFE})) return FromUtf16(bytes, 2, false);
    if (starts({0xFE, 0xFF})) return FromUtf16(bytes, 2, true);
    return std::string(bytes.begin(), bytes.end());
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        throw ZipError("read file error:" + path);
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw ZipError("read file error:" + path);
    }
    return text;
}

// Writes beside the file and renames over it; a failure is logged and leaves the file as it was.
void ReplaceFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".ziptmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            engine::log::Error("write file error:{}", temporary);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        engine::log::Error("write file error:{}", path);
    }
}

}  // namespace

std::string ZipHelper::ZipStr(std::string_view str) {
    Log::Log_FrameWork(fmt::format("zip before:{0}", str.size()));
    const Bytes zipped = Gzip(str);
    Log::Log_FrameWork(fmt::format("zip end:{0}", zipped.size()));
    return EncodeBase64(zipped);
}

std::string ZipHelper::DeZipStr(std::string_view str) {
    const auto start = std::chrono::steady_clock::now();
    std::string text = DecodeText(Gunzip(DecodeBase64(str)));
    const std::chrono::duration<double> cost = std::chrono::steady_clock::now() - start;
    Log::Log_Game(fmt::format("dezip cost:{:.15g}", cost.count()));
    return text;
}

void ZipHelper::ZipFile(const std::string& path) {
    ReplaceFile(path, ZipStr(ReadWholeFile(path)));
}

void ZipHelper::DeZipFile(const std::string& path) {
    ReplaceFile(path, DeZipStr(ReadWholeFile(path)));
}

}  // namespace fw
