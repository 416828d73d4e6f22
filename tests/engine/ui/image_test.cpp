/*
 * Checks the geometry an image generates, by measuring the finished mesh instead of comparing
 * vertex lists. Two helpers reduce a mesh to its bounding rect and its area, which together pin
 * down a filled shape however it is split into triangles. Properties are set first and the runtime
 * is stepped once, since the mesh is built during the step and not in the setters.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Walks the indices and not the vertex list, so a vertex that no triangle uses cannot widen the
// result. An empty mesh would give an inverted rect from the starting values.
Rect Bounds(const Mesh& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (std::uint32_t i : m.indices) {
        const Vector3 p = m.vertices[i].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// Half the cross product of two edges for each triangle, in x and y only. The absolute value makes
// winding irrelevant, and overlapping triangles count twice and so show up as too much area. An
// empty mesh gives 0.
float Area(const Mesh& m) {
    float area = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                      c = m.vertices[m.indices[t + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(Image, FilledMethodsCutTheRect) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        // In local units about the centre, as x, y, width, height; the full box is {-100, -50,
        // 200, 100}. A quarter from the left is 50 x 100, area 5000, and from the right it starts
        // at x = 50.
        Rect bounds;
        // Needed beside the bounds because a radial cut can take away a corner and leave the
        // bounding rect as it was.
        float area;
    } cases[] = {
        {"horizontal from left", Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}, 5000},
        {"horizontal from right", Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}, 5000},
        {"vertical from top", Image::FillMethod::Vertical, 1, 0.5f, {-100, 0, 200, 50}, 10000},
        {"radial 360 quarter", Image::FillMethod::Radial360, 0, 0.25f, {-100, -50, 100, 50}, 5000},
        {"radial 360 half", Image::FillMethod::Radial360, 0, 0.5f, {-100, -50, 100, 100}, 10000},
        {"radial 90 full", Image::FillMethod::Radial90, 0, 1.0f, {-100, -50, 200, 100}, 20000},
        {"radial 180 half", Image::FillMethod::Radial180, 0, 0.5f, {-100, -50, 100, 100}, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        SceneObject& o = UiFixture::Box(f.Root(), "img", {0, 0, 200, 100});
        // The mesh is laid out around the pivot, so this is what puts the origin in the middle, as
        // the expected bounds assume.
        static_cast<RectTransform&>(o.GetTransform()).SetPivot({0.5f, 0.5f});
        Image& img = o.AddComponent<Image>();
        img.SetImageType(Image::ImageType::Filled);
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillAmount(c.amount);
        f.runtime.Step();
        const Rect b = Bounds(img.GetMesh());
        EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
        EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
        EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
        EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
        EXPECT_NEAR(Area(img.GetMesh()), c.area, 1.0f);
    }
}

TEST(Image, FillAmountClampsAndZeroDrawsNothing) {
    UiFixture f;
    Image& img = UiFixture::ImageBox(f.Root(), "img", {0, 0, 100, 100}).AddComponent<Image>();
    img.SetImageType(Image::ImageType::Filled);
    img.SetFillAmount(3);
    // The getter gives the clamped value straight away; only the mesh waits for the step.
    EXPECT_EQ(img.FillAmount(), 1);
    img.SetFillAmount(-1);
    EXPECT_EQ(img.FillAmount(), 0);
    f.runtime.Step();
    EXPECT_TRUE(img.GetMesh().Empty());
}

TEST(Image, SlicedKeepsBordersAndNativeSizeFollowsTheSprite) {
    UiFixture f;
    auto tex = std::make_shared<Texture>(64, 32);
    auto sprite = Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {8, 4, 8, 4});
    SceneObject& o = UiFixture::Box(f.Root(), "img", {0, 0, 10, 10});
    Image& img = o.AddComponent<Image>();
    img.SetSprite(sprite);
    img.SetNativeSize();
    EXPECT_EQ(static_cast<RectTransform&>(o.GetTransform()).SizeDelta(), (Vector2{64, 32}));
    // Stretched well beyond the sprite's 64 x 32, so that borders scaled with the rect would no
    // longer be 8 wide.
    static_cast<RectTransform&>(o.GetTransform()).SetSizeDelta({300, 100});
    img.SetImageType(Image::ImageType::Sliced);
    f.runtime.Step();
    const Mesh& m = img.GetMesh();
    // Nine cells of two triangles each, with no cell dropped.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    // The left column stays 8 units wide, with its texture column 8/64 wide.
    EXPECT_NEAR(m.vertices[8].position.x - m.vertices[0].position.x, 0, 1e-4f);
    // Guards the loop: if no vertex lay at x = 8, the check inside would never run and the test
    // would pass without testing anything.
    bool found = false;
    for (const Vertex& v : m.vertices) {
        if (std::fabs(v.position.x - 8) < 1e-3f) {
            EXPECT_NEAR(v.uv.x, 8.0f / 64.0f, 1e-4f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    // The preferred width follows the sprite, not the 300 the rect was given.
    EXPECT_NEAR(img.PreferredWidth(), 64, 1e-4f);
}

}  // namespace
