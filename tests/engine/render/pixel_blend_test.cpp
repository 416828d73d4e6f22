/*
 * Runs the span blenders and the one-pixel blender over the same pseudo-random pixels and demands
 * equal bytes. The fixed seed makes every run repeat the same data.
 */
#include "engine/render/pixel_blend.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

// The four-pixel paths must give exactly the bytes of the one-pixel formula.
TEST(PixelBlend, SpansMatchThePerPixelFormula) {
    std::uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // cycles.
        return static_cast<std::uint8_t>(seed >> 24);
    };
    const auto random = [&] {
        Color32 c{next(), next(), next(), next()};
        const std::uint8_t pick = next();
        if (pick < 40) c.a = 0;  // plenty of clear and opaque pixels, as in real sprites
        if (pick > 200) c.a = 255;
        return c;
    };
    for (Color32 tint : {Color32{255, 255, 255, 255}, Color32{200, 10, 128, 77}}) {
        // Lengths 1 and 3 never fill a group of four, 4 fills one exactly, and 7 leaves three
        // pixels over.
        for (int n : {1, 3, 4, 7, 64}) {
            std::vector<Color32> src(static_cast<std::size_t>(n)), dst(src.size()), want;
            for (auto& p : src) p = random();
            for (auto& p : dst) p = random();
            // Copied before BlendSpan overwrites dst, so both start from the same background.
            want = dst;
            for (std::size_t i = 0; i < src.size(); ++i) {
                const Color32 s = src[i];
                pixels::BlendOne(want[i], pixels::Mul255(s.r, tint.r), pixels::Mul255(s.g, tint.g),
                                 pixels::Mul255(s.b, tint.b), pixels::Mul255(s.a, tint.a));
            }
            pixels::BlendSpan(dst.data(), src.data(), n, tint);
            EXPECT_EQ(dst, want) << "n " << n;

            const Color32 solid{90, 180, 30, 140};
            std::vector<Color32> a(want), b(want);
            for (auto& p : b) pixels::BlendOne(p, solid.r, solid.g, solid.b, solid.a);
            pixels::BlendSolid(a.data(), n, solid);
            EXPECT_EQ(a, b) << "n " << n;
        }
    }
    // Half red over opaque blue.
    Color32 d{0, 0, 255, 255};
    // Red gives 255 * 128 / 255 = 128, and blue keeps 255 * 127 / 255 = 127.
    pixels::BlendOne(d, 255, 0, 0, 128);
    EXPECT_EQ(d, (Color32{128, 0, 127, 255}));
}
