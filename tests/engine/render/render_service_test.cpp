#include "engine/render/render_service.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/headless_backend.h"
#include "tests/engine/render/quad_source.h"

using namespace engine;
using enginetest::QuadSource;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kGrey{26, 26, 31, 255};

// A runtime with a 100x200 headless screen and a main camera showing 10 x 20 world units.
struct World {
    Runtime runtime;
    RenderService& render = runtime.Service<RenderService>();
    HeadlessBackend* backend;
    Camera& camera;
    World() : camera(SceneObject::Create("Main Camera").AddComponent<Camera>()) {
        auto b = std::make_unique<HeadlessBackend>(100, 200);
        backend = b.get();
        render.SetBackend(std::move(b));
        camera.orthographicSize = 10;
        camera.isMain = true;
    }
    QuadSource& Quad(const char* name, Color32 colour, float size, int order, Vector3 at = {}) {
        auto& q = SceneObject::Create(name).AddComponent<QuadSource>(colour, size, order);
        q.GetTransform().SetPosition(at);
        return q;
    }
    // Pixel at a world point.
    Color32 At(Vector2 world) const {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return backend->Surface().GetPixel(static_cast<int>(s.x), 199 - static_cast<int>(s.y));
    }
};

}  // namespace

TEST(RenderService, DrawsByLayerThenOrderThenHierarchy) {
    World s;
    // Submitted out of order: the order-5 square must land between 4 and 6.
    s.Quad("six", kBlue, 2, 6);
    s.Quad("four", kRed, 6, 4);
    s.Quad("five", kGreen, 4, 5);
    // Same order: the later object in the hierarchy draws on top.
    auto& first = s.Quad("first", kRed, 2, 0, {0, 6, 0});
    s.Quad("second", kBlue, 2, 0, {0, 6, 0});
    s.runtime.Step();
    EXPECT_EQ(s.At({0, 0}), kBlue);
    EXPECT_EQ(s.At({1.5f, 0}), kGreen);
    EXPECT_EQ(s.At({2.5f, 0}), kRed);
    EXPECT_EQ(s.At({4, 0}), kGrey);  // the camera's background
    EXPECT_EQ(s.At({0, 6}), kBlue);
    first.GetTransform().SetAsLastSibling();  // now after "second"
    s.runtime.Step();
    EXPECT_EQ(s.At({0, 6}), kRed);
    // A later sorting layer draws over any order of an earlier one.
    SortingLayers::Set({"Default", "Top"});
    auto& top = s.Quad("top", kRed, 1, -100);
    top.sortingLayer = SortingLayers::IndexOf("Top");
    s.runtime.Step();
    EXPECT_EQ(s.At({0, 0}), kRed);
    SortingLayers::Set({"Default"});
}

TEST(RenderService, DrawsOnlyWhenSomethingVisibleChanged) {
    World s;
    auto& q = s.Quad("q", {255, 255, 255, 255}, 2, 0);
    auto tex = std::make_shared<Texture>(1, 1, Color32{255, 255, 255, 255});
    q.texture = tex;
    s.runtime.Step();
    const auto drawn = s.render.FramesDrawn();
    s.runtime.RunFrames(5);
    EXPECT_EQ(s.render.FramesDrawn(), drawn);  // idle
    tex->SetPixel(0, 0, {0, 255, 0, 255});
    s.runtime.Step();
    EXPECT_EQ(s.render.FramesDrawn(), drawn + 1);
    EXPECT_EQ(s.At({0, 0}), kGreen);
    q.GetTransform().SetPosition({3, 0, 0});
    s.runtime.Step();
    EXPECT_EQ(s.render.FramesDrawn(), drawn + 2);
    EXPECT_EQ(s.At({3, 0}), kGreen);
    s.camera.orthographicSize = 5;
    s.runtime.Step();
    EXPECT_EQ(s.render.FramesDrawn(), drawn + 3);
}

TEST(RenderService, CullingMaskHidesLayersAndCamerasDrawInDepthOrder) {
    World s;
    auto& hidden = s.Quad("hidden", kRed, 20, 0);
    hidden.Owner().SetLayer(5);
    s.camera.cullingMask = ~(1 << 5);
    s.runtime.Step();
    EXPECT_EQ(s.At({0, 0}), kGrey);
    // A second camera of higher depth that sees only layer 5 and does not clear.
    auto& ui = SceneObject::Create("UI Camera").AddComponent<Camera>();
    ui.orthographicSize = 10;
    ui.depth = 1;
    ui.clearColor = false;
    ui.cullingMask = 1 << 5;
    s.Quad("visible", kGreen, 2, 100);  // layer 0: seen only by the main camera, under the UI
    s.runtime.Step();
    EXPECT_EQ(s.At({0, 0}), kRed);
}

TEST(RenderService, ShadersGreyWipeAndUnknownNames) {
    World s;
    auto& q = s.Quad("q", kRed, 20, 0);
    q.material = std::make_shared<Material>("UI/Grey");
    s.runtime.Step();
    EXPECT_EQ(s.At({0, 0}), (Color32{76, 76, 76, 255}));

    // The wipe: 0.46 shows everything behind it, -0.1 covers all; in between a hole in the middle.
    q.material = std::make_shared<Material>("CircleWipe");
    struct Case {
        float radium;
        Color32 centre, corner;
    };
    for (const Case& c : {Case{0.46f, kGrey, kGrey}, Case{-0.1f, kRed, kRed}, Case{0.2f, kGrey, kRed}}) {
        q.material->SetFloat("_Radium", c.radium);
        s.runtime.Step();
        EXPECT_EQ(s.At({0, 0}), c.centre) << c.radium;
        EXPECT_EQ(s.At({4.9f, 9.9f}), c.corner) << c.radium;
        EXPECT_EQ(s.At({-4.9f, -9.9f}), c.corner) << c.radium;
    }

    LogCapture log;
    q.material = std::make_shared<Material>("NoSuchShader");
    s.runtime.Step();
    q.GetTransform().SetPosition({0.5f, 0, 0});
    s.runtime.Step();
    EXPECT_EQ(log.Count("Unknown shader \"NoSuchShader\""), 1);
    EXPECT_EQ(s.At({0, 0}), kRed);

    // A game's own shader by name.
    s.render.Shaders().Register("Test/Blue", [](const DrawItem& item, ShaderContext& ctx) {
        Mesh& m = ctx.ScratchMesh();
        m = *item.mesh;
        for (Vertex& v : m.vertices) v.color = kBlue;
        DrawItem out = item;
        out.mesh = &m;
        ctx.Emit(out);
    });
    q.material = std::make_shared<Material>("Test/Blue");
    s.runtime.Step();
    EXPECT_EQ(s.At({0, 0}), kBlue);
}

TEST(RenderService, CamerasDrawIntoRenderTexturesAndCaptureReadsTheFrame) {
    World s;
    s.Quad("q", kRed, 2, 0);
    auto target = std::make_shared<Texture>(40, 40);
    auto& capture = SceneObject::Create("Capture").AddComponent<Camera>();
    capture.orthographicSize = 1;  // the 2x2 square fills the texture
    capture.targetTexture = target;
    s.runtime.Step();
    EXPECT_EQ(target->GetPixel(0, 0), kRed);
    EXPECT_EQ(target->GetPixel(39, 39), kRed);
    EXPECT_EQ(s.At({0, 0}), kRed);     // the main camera still draws the screen
    EXPECT_EQ(s.At({3, 3}), kGrey);

    auto frame = s.render.Capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), 100);
    EXPECT_EQ(frame->GetPixel(50, 100), kRed);
    EXPECT_EQ(frame->GetPixel(2, 2), kGrey);

    Texture once(20, 20);
    s.render.RenderCameraToTexture(s.camera, once);
    EXPECT_EQ(once.GetPixel(10, 10), kRed);
    EXPECT_EQ(once.GetPixel(0, 0), kGrey);
}
