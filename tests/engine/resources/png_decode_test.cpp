/*
 * Tests the PNG decoder with real images from the fixture and with files assembled chunk by chunk.
 * The helpers write correct checksums even where a length or size is false, so a refusal can be
 * traced to the declared layout. A last test decodes two images on several threads at once.
 */
#include "engine/resources/png_decode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/resources/asset_fixtures.h"

namespace {

using engine::DecodePng;

// PNG stores numbers high byte first, the reverse of the WAV helpers: 0x01020304 becomes 01 02 03
// 04.
void PutBig32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// One chunk with its length and CRC; `declared` overrides the length field.
std::string Chunk(const std::string& type, const std::string& data, std::int64_t declared = -1) {
    std::string out;
    // A negative value stands for the real size. The wider type leaves room for that besides every
    // 32-bit length.
    PutBig32(out, declared < 0 ? static_cast<std::uint32_t>(data.size()) : static_cast<std::uint32_t>(declared));
    const std::string body = type + data;
    out += body;
    // The checksum covers type and data but not the length field, so it stays right when the
    // length is a lie.
    PutBig32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return out;
}

std::string Header(std::uint32_t width, std::uint32_t height) {
    std::string data;
    PutBig32(data, width);
    PutBig32(data, height);
    // The size is passed explicitly because the zero bytes would end a plain C string.
    data += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, deflate, no interlace
    return Chunk("IHDR", data);
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

TEST(PngDecode, DecodesTheRgbaPixelsRowByRowFromTheTop) {
    auto image = DecodePng(tovex_test::MakePng(3, 2), "small.png");
    ASSERT_TRUE(image.Ok()) << image.Error();
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->pixels.size(), 6u);
    EXPECT_EQ(image->pixels[0], (engine::Color32{0, 0, 7, 255}));
    // Index 5 is the last of 3 * 2 pixels, at x 2 and y 1, which the fixture paints as 20, 10, 7.
    EXPECT_EQ(image->pixels[5], (engine::Color32{20, 10, 7, 255}));
}

// Files that declare more than they hold are refused from their layout, before any pixel is made.
TEST(PngDecode, RefusesFilesThatDeclareMoreThanTheyHold) {
    const std::string good = tovex_test::MakePng(4, 4);
    const std::string tail = Chunk("IEND", "");
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // In the first case 33 of 94 bytes precede the chunk. Of the 61 that follow, its length, type
    // and checksum take 12, leaving 49. The 8000x8000 image needs about 256 million bytes of
    // pixels, which 100 bytes of deflate data can't yield at roughly 1000 to 1. Cutting 12 bytes
    // off the good file removes just its IEND chunk.
    const Case cases[] = {
        // 94 bytes in all, one chunk declaring 128 MiB.
        {"a chunk longer than the file", kSignature + Header(64, 64) + Chunk("IDAT", std::string(37, 'x'), 134217728) + tail,
         "a chunk declares 134217728 bytes where 49 are left"},
        {"sides beyond the limit", kSignature + Header(100000, 4) + tail, "100000x4 pixels is larger"},
        {"bytes beyond the limit", kSignature + Header(16384, 16384) + tail, "16384x16384 pixels is larger"},
        {"too little data for its sides", kSignature + Header(8000, 8000) + Chunk("IDAT", std::string(100, 'x')) + tail,
         "too short for its size"},
        {"no pixels", kSignature + Header(0, 5) + tail, "no pixels"},
        {"no header first", kSignature + tail + Header(4, 4), "does not start with its header"},
        {"no signature", good.substr(8), "no PNG signature"},
        {"cut in half", good.substr(0, good.size() / 2), "not a readable PNG image"},
        {"no end", good.substr(0, good.size() - 12), "the data ends before the image does"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = DecodePng(c.bytes, "hostile.png");
        ASSERT_FALSE(image.Ok());
        // The message must name the file and hold the expected reason.
        EXPECT_NE(image.Error().find("hostile.png"), std::string::npos) << image.Error();
        EXPECT_NE(image.Error().find(c.error), std::string::npos) << image.Error();
    }
    // Pins the size on which the 49 in the first case depends: 8 + 25 + 49 + 12.
    EXPECT_EQ((kSignature + Header(64, 64) + Chunk("IDAT", std::string(37, 'x'), 134217728) + tail).size(), 94u);
}

// No lock: decodes on several threads at once, each with its own result.
TEST(PngDecodeThreaded, DecodesRunSideBySide) {
    const std::string a = tovex_test::MakePng(5, 3), b = tovex_test::MakePng(2, 7);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable is copied, since it changes while threads run. The images are shared
        // by reference, which the joins below make valid.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Odd sums pick a, even ones b, so neighbouring threads start on different images
                // and each then alternates. A result mixed up between threads would show as the
                // wrong width.
                auto image = DecodePng((t + i) % 2 ? a : b, "x.png");
                ASSERT_TRUE(image.Ok()) << image.Error();
                EXPECT_EQ(image->width, (t + i) % 2 ? 5 : 2);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

}  // namespace
