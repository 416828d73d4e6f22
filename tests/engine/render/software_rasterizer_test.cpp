#include "engine/render/software_rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A 100x100 target whose view maps world units 1:1 onto pixels (origin bottom-left).
struct Target {
    Texture surface{100, 100, Color32{0, 0, 255, 255}};
    SoftwareRasterizer raster{surface};
    Target() {
        ViewSetup v;
        v.viewport = {0, 0, 100, 100};
        // world (0..100) -> clip (-1..1)
        v.worldToClip.m[0][0] = 0.02f;
        v.worldToClip.m[1][1] = 0.02f;
        v.worldToClip.m[3][0] = -1;
        v.worldToClip.m[3][1] = -1;
        raster.SetView(v);
    }
    // Pixel at (x, y) counted from the bottom-left, as world units.
    Color32 At(int x, int y) const { return surface.GetPixel(x, 99 - y); }
};

Mesh Quad(Vector2 centre, Vector2 half, float degrees, Color32 colour) {
    Mesh m;
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    const auto corner = [&](float x, float y, float u, float v) {
        return Vertex{{centre.x + x * c - y * s, centre.y + x * s + y * c, 0}, colour, {u, v}};
    };
    m.AddQuad(corner(-half.x, -half.y, 0, 0), corner(-half.x, half.y, 0, 1), corner(half.x, half.y, 1, 1),
              corner(half.x, -half.y, 1, 0));
    return m;
}

DrawItem Item(const Mesh& mesh, TexturePtr texture = nullptr) {
    DrawItem item;
    item.mesh = &mesh;
    item.texture = std::move(texture);
    return item;
}

}  // namespace

TEST(SoftwareRasterizer, QuadsCoverPixelCentresOnceOnEitherPath) {
    // Translucent red over blue: a pixel blended twice (a seam along the diagonal) would show.
    const Color32 once{128, 0, 127, 255};
    for (float degrees : {0.0f, 45.0f, 90.0f, 30.0f}) {
        Target t;
        const Mesh quad = Quad({50, 50}, {20, 20}, degrees, {255, 0, 0, 128});
        t.raster.Draw(Item(quad));
        int covered = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const Color32 p = t.At(x, y);
                if (p == Color32{0, 0, 255, 255}) continue;
                ASSERT_EQ(p, once) << "angle " << degrees << " at " << x << "," << y;
                ++covered;
            }
        }
        EXPECT_NEAR(covered, 1600, degrees == 0 || degrees == 90 ? 0 : 40) << "angle " << degrees;
    }
    // Pixel centres on the rectangle's edges: [30, 70) in both directions.
    Target t;
    const Mesh quad = Quad({50, 50}, {20, 20}, 0, {255, 255, 255, 255});
    t.raster.Draw(Item(quad));
    EXPECT_EQ(t.At(30, 30), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(t.At(69, 69), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(t.At(70, 50), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t.At(29, 50), (Color32{0, 0, 255, 255}));
}

TEST(SoftwareRasterizer, SamplesTexturesByFilterAndModulatesVertexColour) {
    // A 2x1 texture, black | white, stretched over 40 pixels.
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel(0, 0, {0, 0, 0, 255});
    tex->SetPixel(1, 0, {255, 255, 255, 255});
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        tex->SetFilter(filter);
        for (float degrees : {0.0f, 180.0f}) {  // the rect path and a flipped quad
            Target t;
            const Mesh quad = Quad({50, 50}, {20, 20}, degrees, {255, 255, 255, 255});
            t.raster.Draw(Item(quad, tex));
            const int left = degrees == 0 ? 31 : 68, right = degrees == 0 ? 68 : 31;
            EXPECT_EQ(t.At(left, 50).r, 0);
            EXPECT_EQ(t.At(right, 50).r, 255);
            const std::uint8_t mid = t.At(degrees == 0 ? 45 : 54, 50).r;
            if (filter == FilterMode::Point) {
                EXPECT_EQ(mid, 0);
            } else {
                EXPECT_GT(mid, 20);
                EXPECT_LT(mid, 235);
            }
        }
    }
    Target t;
    tex->SetFilter(FilterMode::Point);
    const Mesh tinted = Quad({50, 50}, {20, 20}, 0, {255, 0, 0, 255});
    t.raster.Draw(Item(tinted, tex));
    EXPECT_EQ(t.At(60, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.At(35, 50), (Color32{0, 0, 0, 255}));
}

TEST(SoftwareRasterizer, VertexColoursInterpolateAndClipRectsLimit) {
    Target t;
    Mesh m;
    m.vertices = {{{0, 0, 0}, {255, 0, 0, 255}, {}}, {{100, 0, 0}, {0, 255, 0, 255}, {}}, {{0, 100, 0}, {0, 0, 0, 255}, {}}};
    m.AddTriangle(0, 1, 2);
    DrawItem item = Item(m);
    item.clip = true;
    item.clipRect = {10, 10, 20, 20};
    t.raster.Draw(item);
    EXPECT_EQ(t.At(9, 15), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t.At(30, 15), (Color32{0, 0, 255, 255}));
    const Color32 a = t.At(10, 10), b = t.At(29, 10);
    EXPECT_GT(a.r, b.r);  // red fades towards the green corner
    EXPECT_LT(a.g, b.g);
    EXPECT_NEAR(a.r + a.g, 255 * 0.9, 3);
}
