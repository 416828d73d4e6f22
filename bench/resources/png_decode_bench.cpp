// PNG decoding: refusing a 94-byte file whose image chunk declares 128 MiB (a downloaded texture
// or a damaged sprite; the target is well under 10 ms), and decoding a 256x256 RGBA image for
// comparison.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/png_decode.h"

namespace {

// Writes the most significant byte first, the order PNG uses for its integers: 64 becomes 00 00 00
// 40.
void PutBig32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The declared length is written as given and never compared with data.size(), which lets a caller
// build a chunk that lies about its size.
std::string Chunk(const std::string& type, const std::string& data, std::uint32_t declared) {
    std::string out;
    PutBig32(out, declared);
    const std::string body = type + data;
    out += body;
    // The PNG checksum covers the type and the data but not the length field, so it stays correct
    // even when the declared length is false.
    PutBig32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return out;
}

std::string HostilePng() {
    std::string header;
    PutBig32(header, 64);
    PutBig32(header, 64);
    // The explicit length is needed because the literal contains zero bytes, and a plain
    // conversion to std::string would stop at the first one.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    // Each chunk adds 12 bytes to its data, so the file is 8 + 25 + 49 + 12 = 94 bytes long. The
    // image chunk holds 37 bytes but declares 134217728.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header, 13) + Chunk("IDAT", std::string(37, 'x'), 134217728) +
           Chunk("IEND", "", 0);
}

std::string GoodPng(int side) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    // A repeatable pattern that wraps at 256: i = 200 gives 280, stored as 24.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 / 5);
    png_alloc_size_t size = 0;
    // With no buffer, this call only reports in size how much memory is needed. The second call
    // writes the image and sets size to the bytes used, to which the string is then trimmed.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

void BM_PngRefusesAChunkLongerThanTheFile(benchmark::State& state) {
    const std::string bytes = HostilePng();
    for (auto _ : state) {
        auto image = engine::DecodePng(bytes, "hostile.png");
        // The time only means something if the file is refused, so a successful decode is reported
        // as an error.
        if (image.Ok()) state.SkipWithError("the hostile file decoded");
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_PngRefusesAChunkLongerThanTheFile)->Unit(benchmark::kMicrosecond);

void BM_PngDecodes256Square(benchmark::State& state) {
    const std::string bytes = GoodPng(256);
    for (auto _ : state) {
        auto image = engine::DecodePng(bytes, "good.png");
        if (!image.Ok()) state.SkipWithError(image.Error().c_str());
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_PngDecodes256Square)->Unit(benchmark::kMicrosecond);

}  // namespace
