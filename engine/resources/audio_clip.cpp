/*
 * Describes a WAV file from its header without decoding any samples. ParseWav walks the chunks
 * that follow the 12-byte RIFF/WAVE header, takes the format from "fmt " and returns at the first
 * "data" chunk after it, moving the whole file into the clip. Numbers are put together byte by
 * byte as little-endian, whatever the machine's own byte order.
 */
#include "engine/resources/audio_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

// Neither reader checks bounds: the caller makes sure that four bytes (two for Read16) exist from
// `at`. The bytes 44 AC 00 00 give 0xAC44, or 44100.
std::uint32_t Read32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t Read16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

Result<AudioClip> ParseWav(std::string name, std::string bytes) {
    const std::string_view b = bytes;
    auto fail = [&](std::string_view why) { return Fail(fmt::format("{}: not a usable WAV file: {}", name, why)); };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail("no RIFF/WAVE header");

    AudioClip clip;
    bool haveFormat = false;
    std::uint16_t blockAlign = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        // Held in 64 bits so that adding the body offset and padding to a size near 4 GiB cannot
        // wrap.
        const std::uint64_t size = Read32(b, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = b.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) return fail("\"fmt \" chunk too short");
            std::uint16_t format = Read16(b, body);
            clip.channels = Read16(b, body + 2);
            clip.frequency = static_cast<int>(Read32(b, body + 4));
            blockAlign = Read16(b, body + 12);
            clip.bitsPerSample = Read16(b, body + 14);
            // An extensible header keeps the real format code in the first two bytes of its
            // sub-format field, at offset 24.
            if (format == kFormatExtensible && size >= 26 && available >= 26) format = Read16(b, body + 24);
            if (format != kFormatPcm && format != kFormatFloat) return fail(fmt::format("sample format {}", format));
            if (clip.channels <= 0 || clip.frequency <= 0 || blockAlign == 0) return fail("empty format");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail("\"data\" before \"fmt \"");
            const std::uint64_t present = std::min<std::uint64_t>(size, available);
            // Counts whole frames and drops a partial one. 176400 bytes with a block of 4 make
            // 44100 frames, one second at 44100 Hz.
            clip.samples = static_cast<std::int64_t>(present / blockAlign);
            clip.length = static_cast<float>(static_cast<double>(clip.samples) / clip.frequency);
            // `fail` uses the name and `b` views the bytes, so neither may be used after these two
            // moves.
            clip.name = std::move(name);
            clip.bytes = std::move(bytes);
            return clip;
        }
        // Chunks are padded to an even size.
        const std::uint64_t next = body + size + (size & 1);
        if (next > b.size()) break;
        at = static_cast<std::size_t>(next);
    }
    return fail(haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

}  // namespace engine
