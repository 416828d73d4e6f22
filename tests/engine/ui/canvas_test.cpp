/*
 * Checks what a canvas hands to the renderer and when it rebuilds. Each test builds a small UI
 * tree on the fixture, steps the runtime so that layout and meshes are up to date, and then
 * collects draw items for one camera. The expected numbers follow pixels through the canvas scale
 * into world units. The last test watches a rebuild counter instead of the picture.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Collects for one camera and sorts, so indices in the tests mean draw order. The vector outlives
// the local list, but its items still point at meshes owned by the graphics and must be read
// before those are destroyed.
std::vector<DrawItem> CollectFor(Canvas& canvas, const Camera& camera) {
    DrawList list;
    canvas.Collect(camera, list);
    list.Sort();
    return list.Items();
}

TEST(Canvas, ScalerKeepsReferenceUnitsOnAnyScreen) {
    struct Case {
        Vector2 screen;
        // 0 scales by width and 1 by height, against a reference of 1080 x 1920. On a 1080 x 2400
        // screen height gives 2400 / 1920 = 1.25, which leaves a canvas 1080 / 1.25 = 864 wide.
        float match;
        float scale;
        Vector2 canvasSize;
    } cases[] = {
        {{1080, 1920}, 0, 1, {1080, 1920}},
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{1080, 2400}, 0, 1, {1080, 2400}},     // taller phone, width matched
        {{1080, 2400}, 1, 1.25f, {864, 1920}},  // height matched
    };
    for (const Case& c : cases) {
        UiFixture f;
        f.Root().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        f.runtime.SetScreenPixels(c.screen);
        // Scale and rect are read after a step, once the new screen size and match value have been
        // applied.
        f.runtime.Step();
        EXPECT_NEAR(f.canvas->ScaleFactor(), c.scale, 1e-4f);
        const Rect r = f.canvas->GetRectTransform().GetRect();
        EXPECT_NEAR(r.width, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(r.height, c.canvasSize.y, 1e-2f);
        // The canvas's lower-left corner sits on the screen's.
        const Vector3 corner = f.canvas->GetRectTransform().WorldCorners()[0];
        EXPECT_NEAR(corner.x, 0, 1e-2f);
        EXPECT_NEAR(corner.y, 0, 1e-2f);
    }
}

TEST(Canvas, CollectsGraphicsInHierarchyOrderWithSortingAlphaAndClip) {
    UiFixture f;
    Camera& camera = *f.cameraObject->GetComponent<Camera>();
    SceneObject& a = UiFixture::ImageBox(f.Root(), "a", {0, 0, 100, 100});
    SceneObject& group = UiFixture::Box(f.Root(), "group", {0, 0, 1080, 1920});
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    SceneObject& mask = UiFixture::Box(group, "mask", {100, 100, 200, 200});
    mask.AddComponent<RectMask2D>();
    // Larger than its mask on purpose: the mesh is not expected to shrink, only to carry the
    // mask's rect as its clip.
    SceneObject& b = UiFixture::ImageBox(mask, "b", {0, 0, 400, 400});
    SceneObject& popup = UiFixture::Box(f.Root(), "popup", {0, 0, 1080, 1920});
    Canvas& nested = popup.AddComponent<Canvas>();
    // Without the override the nested canvas would follow its parent's sorting and the order of -1
    // would not count.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(-1);
    UiFixture::ImageBox(popup, "c", {0, 0, 50, 50});
    f.runtime.Step();

    auto items = CollectFor(*f.canvas, camera);
    ASSERT_EQ(items.size(), 3u);
    // The nested canvas sorts below (order -1) although it comes last.
    EXPECT_EQ(items[0].key.sortingOrder, -1);
    EXPECT_EQ(items[1].mesh, &a.GetComponent<Image>()->GetMesh());
    EXPECT_FALSE(items[1].clip);
    EXPECT_EQ(items[2].mesh->vertices[0].color.a, 128);  // half alpha from the group
    EXPECT_TRUE(items[2].clip);
    // The clip rect is the mask's screen rect carried into the camera's world (1 unit = 100 px,
    // camera at the origin: pixel (100, 100) is world (-4.4, -8.6)).
    EXPECT_NEAR(items[2].clipRect.x, -4.4f, 1e-3f);
    EXPECT_NEAR(items[2].clipRect.y, -8.6f, 1e-3f);
    EXPECT_NEAR(items[2].clipRect.width, 2.0f, 1e-3f);
    (void)b;

    // Disabling a nested canvas takes its graphics out of the parent's collection at once, with no
    // step in between.
    nested.SetEnabled(false);
    EXPECT_EQ(CollectFor(*f.canvas, camera).size(), 2u);
    // Only the last camera draws an overlay.
    SceneObject& second = SceneObject::Create("second");
    // The higher depth makes this the last camera, so the overlay is no longer collected for the
    // first one.
    second.AddComponent<Camera>().depth = 5;
    EXPECT_TRUE(CollectFor(*f.canvas, camera).empty());
}

TEST(Canvas, CameraCanvasDrawsOnlyForItsCameraAndLayers) {
    UiFixture f;
    Camera& camera = *f.cameraObject->GetComponent<Camera>();
    // A bit mask indexed by layer: only layer 5 passes, so the image on layer 10 is left out.
    camera.cullingMask = 1 << 5;
    f.canvas->renderMode = RenderMode::ScreenSpaceCamera;
    f.canvas->worldCamera = &camera;
    f.canvas->planeDistance = 10;
    SceneObject& shown = UiFixture::ImageBox(f.Root(), "shown", {0, 0, 100, 100});
    shown.SetLayer(5);
    UiFixture::ImageBox(f.Root(), "hidden", {0, 0, 100, 100}).SetLayer(10);
    f.runtime.Step();
    auto items = CollectFor(*f.canvas, camera);
    ASSERT_EQ(items.size(), 1u);
    // Canvas units are pixels; the camera shows 19.2 world units over 1920 pixels.
    const Vector3 corner = items[0].localToWorld.MultiplyPoint(items[0].mesh->vertices[0].position);
    // Half of 1080 pixels at 19.2 / 1920 = 0.01 units a pixel is 5.4 to the left of the centre.
    EXPECT_NEAR(corner.x, -5.4f, 1e-3f);
    EXPECT_NEAR(corner.y, -9.6f, 1e-3f);
    EXPECT_NEAR(corner.z, 0.0f, 1e-3f);
}

TEST(Canvas, AnUnchangedFrameRebuildsNothing) {
    UiFixture f;
    std::vector<Image*> images;
    for (int i = 0; i < 20; ++i) {
        images.push_back(UiFixture::ImageBox(f.Root(), "img", {float(i) * 10, 0, 10, 10}).GetComponent<Image>());
    }
    f.runtime.Step();
    // A reference, so it follows later rebuilds, while the count on the next line is a copy to
    // compare with.
    const auto& stats = CanvasUpdateRegistry::Get().GetStats();
    const auto before = stats.graphicRebuilds;
    f.runtime.RunFrames(3);
    EXPECT_EQ(stats.graphicRebuilds, before);
    images[3]->SetColor(Color::Red());
    // Two changes before one step cost a single rebuild, and the mesh gets the last colour.
    images[3]->SetColor(Color::Blue());
    f.runtime.Step();
    EXPECT_EQ(stats.graphicRebuilds, before + 1);
    EXPECT_EQ(images[3]->GetMesh().vertices[0].color, Color32::From(Color::Blue()));
}

}  // namespace
