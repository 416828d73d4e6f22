/*
 * Reads RIFF/WAVE bytes into interleaved floats and writes floats back as 16-bit PCM. DecodeWav
 * walks the chunks to find the format and the data, validates the format before deriving sizes
 * from it, then converts the data through Sample. Multi-byte values are assembled and written byte
 * by byte in little-endian order, so alignment and the host's byte order do not matter.
 * EncodeWav16 sizes the whole file first, and Writer fills it from front to back.
 */
#include "engine/audio/wav_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

float Sample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        const std::uint32_t u = U32(p);
        std::memcpy(&f, &u, sizeof f);
        // Infinities and NaN become silence, so they never reach the mix.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        // 8-bit samples are unsigned around 128: 0 gives -1 and 128 gives 0.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        case 24: {
            std::int32_t v = static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16);
            // Extends the sign of the 24-bit value: 0xFFFFFF is 16777215, less 16777216 makes -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        // Only 32-bit integers arrive here, since DecodeWav refuses other sizes first.
        default: return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
    }
}

// Writes little-endian values into a buffer sized in advance.
struct Writer {
    // Advances past each byte written and checks no end, so the buffer must have room for
    // everything.
    std::uint8_t* p;
    void Tag(const char* t) {
        for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(t[i]);
    }
    void U16(std::uint16_t v) {
        *p++ = static_cast<std::uint8_t>(v & 0xFF);
        *p++ = static_cast<std::uint8_t>(v >> 8);
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    }
};

}  // namespace

Result<DecodedClip> DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail("not a RIFF/WAVE file");
    }
    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = U32(chunk + 4);
        // The loop condition guarantees the 8-byte chunk header, so this subtraction cannot wrap.
        const std::size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return Fail("format chunk too short");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            blockAlign = U16(chunk + 20);
            bits = U16(chunk + 22);
            if (format == kFormatExtensible) {
                if (size < 40 || available < 40) return Fail("extensible format chunk too short");
                // Replaces the extensible marker with the actual format, so the checks after the
                // loop treat both header kinds alike.
                format = U16(chunk + 32);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A data chunk that claims more than the file holds is cut to what is there. The walk
            // ends here, so the format chunk has to come before the data.
            dataSize = std::min(size, available);
            break;
        }
        if (size > available) break;
        // A chunk of 5 bytes advances by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail("no format chunk");
    if (!data) return Fail("no data chunk");
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) return Fail(fmt::format("unsupported sample format {}", format));
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return Fail(fmt::format("unsupported sample size of {} bits", bits));
    }
    if (channels < 1 || channels > kMaxChannels) return Fail(fmt::format("unsupported channel count {}", channels));
    if (rate < 1 || rate > kMaxSampleRate) return Fail(fmt::format("unsupported sample rate {}", rate));
    const int bytesPerSample = bits / 8;
    // For 16-bit stereo this must be 4. With channels and bits already checked, a match also
    // proves blockAlign is not zero before the division below.
    if (blockAlign != channels * bytesPerSample) return Fail(fmt::format("block size {} does not match the format", blockAlign));

    DecodedClip out;
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    // An incomplete last frame is dropped: 10 bytes in blocks of 4 give 2 frames. An empty data
    // chunk gives a clip of no frames, not an error.
    const std::size_t frames = dataSize / blockAlign;
    out.frames = static_cast<std::int64_t>(frames);
    out.samples.resize(frames * channels);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        out.samples[i] = Sample(data + i * static_cast<std::size_t>(bytesPerSample), bits, isFloat);
    }
    return out;
}

std::vector<std::uint8_t> EncodeWav16(int sampleRate, int channels, std::span<const float> samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    // The 44 bytes are the 12-byte RIFF header, the 24-byte format chunk and the 8-byte data
    // header. Two bytes per sample keep the data even, so no padding is needed.
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataSize));
    Writer w{out.data()};
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    w.U32(36 + dataSize);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(kFormatPcm);
    w.U16(static_cast<std::uint16_t>(channels));
    w.U32(static_cast<std::uint32_t>(sampleRate));
    w.U32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    w.U16(static_cast<std::uint16_t>(channels * 2));
    w.U16(16);
    w.Tag("data");
    w.U32(dataSize);
    for (float s : samples) {
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps 1.0 within 16 bits and maps -1.0 to -32767. DecodeWav divides by
        // 32768, so full scale reads back as about 0.99997.
        w.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace engine
