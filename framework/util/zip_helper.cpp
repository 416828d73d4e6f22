/*
 * Turns text into Base64-wrapped gzip and back. ZipStr compresses and then encodes; DeZipStr runs
 * the steps in reverse and ends by decoding the bytes to text. The file functions read a whole
 * file, pass it through one of these and write the result to the same path. Both directions
 * enforce the same size limit.
 */
#include "framework/util/zip_helper.h"

#include "framework/runtime/base64.h"
#include "framework/runtime/io_helper.h"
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

// Strict Base64 (white space skipped); anything else is not a zipped text.
Bytes DecodeBase64(std::string_view text) {
    std::optional<Bytes> bytes = Base64Decode(text);
    if (!bytes) throw ZipError("DeZipStr: the text is not Base64");
    return std::move(*bytes);
}

Bytes Gzip(std::string_view text) {
    // The limit also keeps the size within zlib's 32-bit input counter, which the cast below
    // relies on.
    if (text.size() > ZipHelper::kMaxTextBytes) {
        throw ZipError("ZipStr: the text is larger than allowed");
    }
    z_stream stream{};
    // 15 is the largest window size in bits, and adding 16 makes zlib write a gzip header and
    // trailer instead of its own.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw ZipError("ZipStr: gzip start failed");
    }
    // Sized for the worst case, so one deflate call with Z_FINISH can take the whole text. Any
    // result other than Z_STREAM_END therefore counts as a failure.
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
    // Zero bytes count as empty text, not as damaged gzip.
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
        // Only the filled part of the chunk is appended: with 6384 bytes left unused, 16384 - 6384
        // = 10000 are copied.
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        // Tested after each chunk, so a small input that expands enormously is stopped at most one
        // chunk past the limit. The error code selects the message thrown after the stream is
        // released.
        if (out.size() > ZipHelper::kMaxTextBytes) {
            result = Z_MEM_ERROR;
            break;
        }
        // Input left after a member's end must be another member. The reset keeps the read
        // position, so the loop goes on from there, and trailing bytes that are not gzip fail in
        // the next inflate.
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                break;
            }
            result = inflateReset(&stream);
        }
        if (result != Z_OK) {
            break;
        }
        // Spare output room means inflate has nothing more to give. A full chunk may still have
        // output waiting, so the loop runs again.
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

// Turns a read failure into a ZipError, so an unreadable file and damaged content reach the caller
// as the same type.
std::string ReadWholeFile(const std::string& path) {
    std::optional<Bytes> bytes;
    try {
        bytes = IOHelper::ReadFileBytes(path);
    } catch (const IoError&) {
        bytes.reset();
    }
    if (path.empty() || !bytes) throw ZipError("read file error:" + path);
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::string ZipHelper::ZipStr(std::string_view str) {
    Log::Log_FrameWork(fmt::format("zip before:{0}", str.size()));
    const Bytes zipped = Gzip(str);
    Log::Log_FrameWork(fmt::format("zip end:{0}", zipped.size()));
    return Base64Encode(zipped);
}

std::string ZipHelper::DeZipStr(std::string_view str) {
    // The steady clock is not moved by changes to the system time. A throw skips the log line, so
    // only successful runs are timed.
    const auto start = std::chrono::steady_clock::now();
    std::string text = IOHelper::DecodeText(Gunzip(DecodeBase64(str)));
    const std::chrono::duration<double> cost = std::chrono::steady_clock::now() - start;
    Log::Log_Game(fmt::format("dezip cost:{:.15g}", cost.count()));
    return text;
}

void ZipHelper::ZipFile(const std::string& path) {
    // Reading and compressing finish before WriteFile is called, so an error in either leaves the
    // file untouched. A second call compresses the already compressed text again.
    IOHelper::WriteFile(path, ZipStr(ReadWholeFile(path)));
}

void ZipHelper::DeZipFile(const std::string& path) {
    IOHelper::WriteFile(path, DeZipStr(ReadWholeFile(path)));
}

}  // namespace fw
