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

// Painted in bands by worker threads, a frame is the same bytes as drawn item by item: sliced and
// stretched bilinear quads (flat and varied texels), point quads, rotated vertex-coloured
// triangles, clip rectangles and clears, across band edges.
TEST(SoftwareRasterizerThreaded, BandsGiveTheSameBytesAsDrawingAtOnce) {
    auto stripes = std::make_shared<Texture>(16, 16);
    auto checker = std::make_shared<Texture>(7, 5);
    auto columns = std::make_shared<Texture>(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) columns->SetPixel(x, y, Color32{static_cast<std::uint8_t>(x * 28), static_cast<std::uint8_t>(x * y * 3), 50, 230});
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) stripes->SetPixel(x, y, Color32{static_cast<std::uint8_t>(y * 16), 90, 200, static_cast<std::uint8_t>(255 - y * 9)});
    }
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) checker->SetPixel(x, y, (x + y) % 2 ? Color32{255, 255, 255, 160} : Color32{10, 200, 30, 255});
    }
    checker->SetFilter(FilterMode::Point);

    std::uint32_t seed = 7;
    const auto next = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Mesh> meshes;
    meshes.reserve(300);
    std::vector<DrawItem> items;
    for (int i = 0; i < 300; ++i) {
        const Color32 colour{static_cast<std::uint8_t>(next(0, 255)), static_cast<std::uint8_t>(next(0, 255)),
                             static_cast<std::uint8_t>(next(0, 255)), static_cast<std::uint8_t>(i % 3 ? 255 : next(0, 255))};
        meshes.push_back(Quad({next(-20, 420), next(-20, 620)}, {next(1, 120), next(1, 90)}, i % 6 == 1 ? next(0, 90) : 0, colour));
        if (i % 5 == 0) {  // vertex colours that vary: the triangle path
            for (Vertex& v : meshes.back().vertices) v.color = {static_cast<std::uint8_t>(next(0, 255)), 40, 90, 200};
        }
        const TexturePtr textures[] = {nullptr, stripes, checker, columns};
        DrawItem item = Item(meshes.back(), textures[i % 4]);
        if (i % 7 == 0) {
            item.clip = true;
            item.clipRect = Rect{next(0, 300), next(0, 500), next(10, 200), next(10, 200)};
        }
        items.push_back(std::move(item));
    }
    const auto paint = [&](int threads) {
        auto surface = std::make_shared<Texture>(400, 600, Color32{0, 0, 0, 255});
        SoftwareRasterizer raster(*surface, threads);
        ViewSetup v;
        v.viewport = {0, 0, 400, 600};
        v.worldToClip.m[0][0] = 2.0f / 400;
        v.worldToClip.m[1][1] = 2.0f / 600;
        v.worldToClip.m[3][0] = -1;
        v.worldToClip.m[3][1] = -1;
        v.clear = true;
        v.clearColor = Color{0.2f, 0.3f, 0.4f, 1};
        for (int frame = 0; frame < 2; ++frame) {  // a second frame over the first
            raster.SetView(v);
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i == 150) raster.ClearRect(Rect{50, 70, 120, 33}, Color32{9, 8, 7, 255});
                raster.Draw(items[i]);
            }
            raster.Flush();
        }
        return surface;
    };
    const auto once = paint(0), banded = paint(3);
    ASSERT_EQ(once->Pixels().size(), banded->Pixels().size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < once->Pixels().size(); ++i) differing += once->Pixels()[i] == banded->Pixels()[i] ? 0 : 1;
    EXPECT_EQ(differing, 0u);
}

// An opaque plain rectangle drops the kept draws wholly under it, and only those: a draw that
// reaches past its edge still shows there, and draws after it land on top.
TEST(SoftwareRasterizerThreaded, AnOpaqueRectangleHidesOnlyWhatLiesWhollyUnderIt) {
    Texture surface{100, 100, Color32{0, 0, 0, 255}};
    SoftwareRasterizer raster{surface, 2};
    ViewSetup v;
    v.viewport = {0, 0, 100, 100};
    v.worldToClip.m[0][0] = 0.02f;
    v.worldToClip.m[1][1] = 0.02f;
    v.worldToClip.m[3][0] = -1;
    v.worldToClip.m[3][1] = -1;
    raster.SetView(v);
    const Mesh under = Quad({50, 50}, {10, 10}, 0, Color32{255, 0, 0, 255});
    const Mesh across = Quad({20, 50}, {15, 5}, 0, Color32{0, 0, 255, 128});
    const Mesh cover = Quad({60, 50}, {35, 40}, 0, Color32{0, 255, 0, 255});
    const Mesh top = Quad({60, 50}, {2, 2}, 0, Color32{255, 255, 255, 255});
    for (const Mesh* m : {&under, &across, &cover, &top}) raster.Draw(Item(*m));
    raster.Flush();
    const auto at = [&](int x, int y) { return surface.GetPixel(x, 99 - y); };
    EXPECT_EQ(at(50, 50), (Color32{0, 255, 0, 255}));    // the red square is gone under the cover
    EXPECT_EQ(at(10, 50), (Color32{0, 0, 128, 255}));    // the blue bar shows left of the cover
    EXPECT_EQ(at(30, 50), (Color32{0, 255, 0, 255}));    // ... and not under it
    EXPECT_EQ(at(60, 50), (Color32{255, 255, 255, 255}));  // a later draw lands on top
    EXPECT_EQ(at(5, 5), (Color32{0, 0, 0, 255}));
}

TEST(SoftwareRasterizer, AnEdgeARoundingErrorOffHorizontalStaysInTheBox) {
    // The bottom edge rises by one unit in the last place over 40 pixels: its crossing of the rows
    // above lies billions of pixels away, which must not overflow.
    Target t;
    const float rise = std::nextafter(1.0f, 2.0f);
    Mesh m;
    const Color32 white{255, 255, 255, 255};
    m.AddQuad(Vertex{{30, 1, 0}, white, {0, 0}}, Vertex{{30, 60, 0}, white, {0, 1}}, Vertex{{70, 60, 0}, white, {1, 1}},
              Vertex{{70, rise, 0}, white, {1, 0}});
    t.raster.Draw(Item(m));
    EXPECT_EQ(t.At(50, 30), white);
    EXPECT_EQ(t.At(31, 58), white);
    EXPECT_EQ(t.At(50, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t.At(80, 30), (Color32{0, 0, 255, 255}));
}
