#include "engine/resources/png_decode.h"

#include <png.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "Color32 is one RGBA32 pixel");

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Channels of each PNG colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA); 0 for
// the types that do not exist.
unsigned Channels(unsigned char colourType) {
    switch (colourType) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 1;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

// Walks the chunks before any decoding: each must lie inside the data; the first must be the
// header, with sides within the limits; and the compressed image data must be able to hold the
// declared pixels (deflate packs at most 1032 bytes into one). An empty text when all holds.
std::string CheckLayout(std::string_view bytes) {
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        return "no PNG signature";
    }
    constexpr std::size_t kFrame = 12;  // length, type and CRC around each chunk's data
    constexpr std::uint64_t kMostDeflateRatio = 1032;
    std::uint64_t rawBytes = 0;  // the filtered rows the header declares
    std::uint64_t compressed = 0;
    std::size_t at = sizeof kSignature;
    for (bool first = true;; first = false) {
        const std::size_t left = bytes.size() - at;
        if (left < kFrame) return "the data ends before the image does";
        const std::uint32_t length = BigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > left - kFrame) {
            return fmt::format("a chunk declares {} bytes where {} are left", length, left - kFrame);
        }
        if (first) {
            if (type != "IHDR" || length != 13) return "the image does not start with its header";
            const std::uint32_t width = BigEndian32(bytes, at + 8), height = BigEndian32(bytes, at + 12);
            if (width == 0 || height == 0) return "the image has no pixels";
            if (width > kPngMaxSide || height > kPngMaxSide ||
                std::uint64_t{width} * height * sizeof(Color32) > kPngMaxBytes) {
                return fmt::format("{}x{} pixels is larger than an image may be", width, height);
            }
            const auto depth = static_cast<unsigned char>(bytes[at + 16]);
            const unsigned bits = Channels(static_cast<unsigned char>(bytes[at + 17])) * depth;
            rawBytes = std::uint64_t{height} * (1 + (std::uint64_t{width} * bits + 7) / 8);
        }
        if (type == "IDAT") compressed += length;
        at += kFrame + length;
        if (type == "IEND") break;
    }
    if (rawBytes > compressed * kMostDeflateRatio + 64) return "the image data is too short for its size";
    return {};
}

// Frees libpng's state on every way out (after a finished read it holds nothing).
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

Result<DecodedImage> DecodePng(std::string_view bytes, std::string_view name) {
    if (std::string layout = CheckLayout(bytes); !layout.empty()) {
        return Fail(fmt::format("{}: not a readable PNG image: {}", name, layout));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{image};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return Fail(fmt::format("{}: not a readable PNG image: {}", name, image.message));
    }
    image.format = PNG_FORMAT_RGBA;
    // 16-bit channels without a gamma of their own are scaled as they stand, not as linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    DecodedImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(std::size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        return Fail(fmt::format("{}: not a readable PNG image: {}", name, image.message));
    }
    return decoded;
}

}  // namespace engine
