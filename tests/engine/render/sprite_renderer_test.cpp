#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/headless_backend.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_factory.h"
#include "tests/engine/render/quad_source.h"

using namespace engine;
using enginetest::QuadSource;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBack{0, 0, 0, 255};

// A 200x200 headless screen; the camera shows 20x20 world units (10 pixels a unit).
struct World {
    Runtime runtime;
    HeadlessBackend* backend;
    Camera& camera;
    World() : camera(SceneObject::Create("Camera").AddComponent<Camera>()) {
        auto b = std::make_unique<HeadlessBackend>(200, 200);
        backend = b.get();
        runtime.Service<RenderService>().SetBackend(std::move(b));
        camera.orthographicSize = 10;
        camera.backgroundColor = Color::Black();
    }
    Color32 At(Vector2 world) const {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return backend->Surface().GetPixel(static_cast<int>(s.x), 199 - static_cast<int>(s.y));
    }
    SpriteRenderer& Sprite(const char* name, SpritePtr sprite, Color colour, int order = 0) {
        auto& r = SceneObject::Create(name).AddComponent<SpriteRenderer>();
        r.SetSprite(std::move(sprite));
        r.SetColor(colour);
        r.SetSortingOrder(order);
        return r;
    }
};

}  // namespace

TEST(SpriteRenderer, WorldSpriteOfOrderFiveDrawsBetweenCanvasesOfFourAndSix) {
    World w;
    // Stand-ins for two canvases: a large one at order 4 and a small one at order 6.
    SceneObject::Create("CanvasBelow").AddComponent<QuadSource>(kRed, 12, 4);
    SceneObject::Create("CanvasAbove").AddComponent<QuadSource>(kBlue, 4, 6);
    // The world sprite (8x8 units) lies on top of the lower canvas and under the upper one.
    auto& sprite = w.Sprite("Glass", sprites::White(), Color::Green(), 5);
    sprite.GetTransform().SetLocalScale({200, 200, 1});  // 4 px at 100 px/unit = 0.04 units
    w.runtime.Step();
    EXPECT_EQ(w.At({0, 0}), kBlue);
    EXPECT_EQ(w.At({3, 0}), kGreen);
    EXPECT_EQ(w.At({5, 0}), kRed);
    EXPECT_EQ(w.At({7, 0}), kBack);
    sprite.SetSortingOrder(7);  // now above both
    w.runtime.Step();
    EXPECT_EQ(w.At({0, 0}), kGreen);
    sprite.SetSortingOrder(3);  // now below both
    w.runtime.Step();
    EXPECT_EQ(w.At({3, 0}), kRed);
}

TEST(SpriteRenderer, FlipsSlicesAndTints) {
    World w;
    // A 2x1 texture (left red, right green) at 10 pixels a unit: a 2x1 unit sprite.
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetFilter(FilterMode::Point);
    tex->SetPixel(0, 0, kRed);
    tex->SetPixel(1, 0, kGreen);
    auto& r = w.Sprite("s", Sprite::Create(tex, 1.0f), Color::White());  // 1 pixel a unit: 2x1 units
    r.GetTransform().SetLocalScale({4, 4, 1});                               // 8x4 units
    w.runtime.Step();
    EXPECT_EQ(w.At({-2, 0}), kRed);
    EXPECT_EQ(w.At({2, 0}), kGreen);
    r.SetFlipX(true);
    w.runtime.Step();
    EXPECT_EQ(w.At({-2, 0}), kGreen);
    EXPECT_EQ(w.At({2, 0}), kRed);
    r.SetColor(Color{0, 0, 1, 1});
    w.runtime.Step();
    EXPECT_EQ(w.At({2, 0}), kBack);  // red times blue

    // Sliced: a rounded rectangle keeps its 40-pixel corners (0.4 units) at any size.
    auto& panel = w.Sprite("panel", sprites::RoundedRect(100, 100, 40), Color::White(), 1);
    panel.SetDrawMode(SpriteDrawMode::Sliced);
    panel.SetSize({16, 4});
    w.runtime.Step();
    EXPECT_EQ(w.At({0, 0}), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(w.At({7.5f, 1.5f}), (Color32{255, 255, 255, 255}));  // inside, past the corner
    EXPECT_EQ(w.At({7.95f, 1.95f}), kBack);                          // the rounded-off corner
    EXPECT_EQ(panel.LocalBounds(), (Rect{-8, -2, 16, 4}));
}

TEST(SpriteRenderer, OwnMaterialsAndCopies) {
    World w;
    auto shared = std::make_shared<Material>("UI/Grey");
    auto& a = w.Sprite("a", sprites::Circle(64), Color::Red());
    a.SetSharedMaterial(shared);
    a.SetSortingLayerName("Default");
    a.SetSortingOrder(9);
    SceneObject& copyObject = Instantiate(a.Owner());
    auto* b = copyObject.GetComponent<SpriteRenderer>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetSprite(), a.GetSprite());
    EXPECT_EQ(b->SharedMaterial(), shared);
    EXPECT_EQ(b->SortingOrder(), 9);
    EXPECT_EQ(b->GetColor(), Color::Red());
    // A renderer's own material is a copy: its parameters leave the other renderer's alone.
    b->GetMaterial().SetFloat("_FillAmount", 0.5f);
    EXPECT_NE(b->SharedMaterial(), shared);
    EXPECT_EQ(b->GetMaterial().Shader(), "UI/Grey");
    EXPECT_FALSE(shared->HasProperty("_FillAmount"));
    EXPECT_EQ(&b->GetMaterial(), b->SharedMaterial().get());  // made once
}

TEST(LineRenderer, DrawsAWidePolylineWithColoursAlongIt) {
    World w;
    auto& line = SceneObject::Create("line").AddComponent<LineRenderer>();
    line.SetPositions({{-8, -5, 0}, {0, 5, 0}, {8, -5, 0}});
    line.SetWidth(1);
    line.SetStartColor(Color::Red());
    line.SetEndColor(Color::Blue());
    line.SetSortingOrder(2);
    w.runtime.Step();
    const Color32 start = w.At({-7.6f, -4.5f}), middle = w.At({0, 4.8f}), end = w.At({7.6f, -4.5f});
    EXPECT_GT(start.r, 200);
    EXPECT_GT(end.b, 200);
    EXPECT_GT(middle.r, 90);
    EXPECT_GT(middle.b, 90);
    EXPECT_EQ(w.At({0, 0}), kBack);
    EXPECT_EQ(w.At({0, 6}), kBack);  // the mitre stays near the corner
    // Local space follows the object; fewer than two distinct points draw nothing.
    line.SetUseWorldSpace(false);
    line.GetTransform().SetPosition({0, -3, 0});
    w.runtime.Step();
    EXPECT_EQ(w.At({0, 4.8f}), kBack);
    EXPECT_NE(w.At({0, 1.8f}), kBack);
    line.SetPositions({{1, 1, 0}, {1, 1, 0}});
    w.runtime.Step();
    EXPECT_EQ(w.At({0, 1.8f}), kBack);
}
