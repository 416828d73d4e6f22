/*
 * Checks rectangle layout against values worked out by hand: anchors, pivots, offsets, world
 * corners, screen conversion, reparenting and copying. Each test starts a Runtime, builds a small
 * hierarchy, changes a transform and reads derived values straight back without stepping a frame,
 * so changes must show at once. Positions are relative to the parent's pivot, with y pointing up.
 * A rect's x and y give its lower-left corner as seen from its own pivot.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/resources/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_types.h"

using namespace engine;

namespace {

// Compares by component within a tolerance, since anchor fractions and scales leave rounding
// errors. The type of the first argument picks the overload, which lets callers write the expected
// value as a bare braced list.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectRect(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

// The cast is valid because CreateWith gives the object a RectTransform as its transform. Anchors
// and pivot start at the centre, so the size delta is the actual size until a test changes the
// anchors. A null parent makes a root.
RectTransform& MakeRect(const char* name, SceneObject* parent, Vector2 size) {
    SceneObject& o = SceneObject::CreateWith<RectTransform>(name, parent);
    auto& rt = static_cast<RectTransform&>(o.GetTransform());
    rt.SetSizeDelta(size);
    return rt;
}

struct RectCase {
    const char* name;
    // These five are the inputs, in the order that Set takes them. The members after them are the
    // expected results.
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;
    Vector2 local, offsetMin, offsetMax;
};

// Parent: 1000 x 800, pivot in the centre, so its rect is (-500, -400, 1000, 800).
TEST(RectTransform, AnchorsPivotsAndSizesAgainstHandWorkedValues) {
    // Take the last case. Anchors 0.2 to 0.6 of a width of 1000 span -300 to 100, so the width is
    // 400 with a size delta of 0. A pivot x of 1 measures from the right anchor, giving 100 + 5 =
    // 105, and the rect starts 400 to the left of the pivot. Vertically the anchors coincide, so
    // the size delta alone gives the height of 40, and the upper offset is 5 + 40 = 45.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20},
         {-40, -5}, {60, 45}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {0, -100, 200, 100}, {-470, 360},
         {30, -140}, {230, -40}},
        {"stretched both", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-490, -380, 980, 760}, {0, 0},
         {10, 20}, {-10, -20}},
        {"bottom strip, pivot low-left", {0, 0}, {1, 0}, {0, 0}, {0, 50}, {0, 100}, {0, 0, 1000, 100},
         {-500, -350}, {0, 50}, {0, 150}},
        {"partial stretch, pivot right", {0.2f, 0.5f}, {0.6f, 0.5f}, {1, 0}, {5, 5}, {0, 40}, {-400, 0, 400, 40},
         {105, 5}, {5, 5}, {5, 45}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        RectTransform& parent = MakeRect("parent", nullptr, {1000, 800});
        RectTransform& child = MakeRect("child", &parent.Owner(), {0, 0});
        child.Set(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        ExpectRect(child.GetRect(), c.rect);
        ExpectNear(child.LocalPosition().xy(), c.local);
        ExpectNear(child.OffsetMin(), c.offsetMin);
        ExpectNear(child.OffsetMax(), c.offsetMax);
        // Setting the offsets back reproduces the same rect.
        RectTransform& twin = MakeRect("twin", &parent.Owner(), {0, 0});
        // The twin starts with no position or size of its own, so both must come from the offsets.
        // In the centred case, (-40, -5) to (60, 45) gives a size of 100 x 50 and, with the pivot
        // halfway, the anchored position (10, 20).
        twin.Set(c.anchorMin, c.anchorMax, c.pivot, {}, {});
        twin.SetOffsetMin(c.offsetMin);
        twin.SetOffsetMax(c.offsetMax);
        ExpectRect(twin.GetRect(), c.rect);
        ExpectNear(twin.AnchoredPosition(), c.anchored);
    }
}

TEST(RectTransform, ChildrenFollowTheParentsSizeAndKeepTheirAnchoredPosition) {
    Runtime rt;
    RectTransform& parent = MakeRect("parent", nullptr, {1000, 800});
    RectTransform& stretched = MakeRect("stretched", &parent.Owner(), {0, 0});
    stretched.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    RectTransform& top = MakeRect("top", &parent.Owner(), {0, 0});
    top.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 50});
    // Hangs from the upper-right corner of a rect that itself stretches, so a resize of the parent
    // has to pass through two levels to move it.
    RectTransform& grandchild = MakeRect("grandchild", &stretched.Owner(), {0, 0});
    grandchild.Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});

    // The stretched child becomes 600 - 100 = 500 by 400 - 100 = 300, and its upper-right corner
    // lies at (250, 150). The parent's top edge is now at 200, which puts top at 200 - 10 = 190.
    parent.SetSizeDelta({600, 400});
    ExpectRect(stretched.GetRect(), {-250, -150, 500, 300});
    ExpectNear(top.LocalPosition().xy(), {0, 190});
    ExpectNear(top.AnchoredPosition(), {0, -10});
    ExpectNear(grandchild.LocalPosition().xy(), {250, 150});

    // Moving the local position moves the anchored position, not the anchors.
    top.SetLocalPosition({40, 100, 0});
    // The anchor point is the middle of the top edge, (0, 200), so the local position (40, 100)
    // lies at (40, -100) from it.
    ExpectNear(top.AnchoredPosition(), {40, -100});
}

TEST(RectTransform, EdgeInsetsAndSizeWithCurrentAnchors) {
    Runtime rt;
    RectTransform& parent = MakeRect("parent", nullptr, {1000, 800});
    RectTransform& child = MakeRect("child", &parent.Owner(), {100, 100});
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 300);
    ExpectNear(child.AnchorMin(), {0.5f, 1});
    // The vertical anchors have moved to the top edge. With a centred pivot, the distance down is
    // the inset plus half the size: 20 + 150 = 170.
    ExpectNear(child.AnchoredPosition(), {0, -170});
    ExpectNear(child.LocalPosition().xy(), {0, 230});  // 400 - 20 - 150
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    // Horizontally -500 + 10 + 25 = -465. The vertical placement from the previous call must
    // survive, as an inset affects a single axis.
    ExpectNear(child.LocalPosition().xy(), {-465, 230});

    RectTransform& strip = MakeRect("strip", &parent.Owner(), {0, 0});
    strip.Set({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    strip.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    strip.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 900);
    // The anchors span 1000 x 400, and the size delta is the wanted size minus that span: 900 -
    // 1000 = -100 and 100 - 400 = -300.
    ExpectNear(strip.SizeDelta(), {-100, -300});
    ExpectRect(strip.GetRect(), {-450, -50, 900, 100});
}

TEST(RectTransform, WorldCornersUnderNestedScaleAndRotation) {
    Runtime rt;
    RectTransform& root = MakeRect("root", nullptr, {1000, 800});
    root.SetLocalPosition({100, 200, 0});
    root.SetLocalScale({2, 2, 1});
    RectTransform& mid = MakeRect("mid", &root.Owner(), {400, 400});
    mid.SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& leaf = MakeRect("leaf", &mid.Owner(), {0, 0});
    leaf.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {50, 30});

    // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
    // With the pivot at (0, 0), the first one is the origin.
    auto local = leaf.LocalCorners();
    ExpectNear(local[0], {0, 0, 0});
    ExpectNear(local[1], {0, 30, 0});
    ExpectNear(local[2], {50, 30, 0});
    ExpectNear(local[3], {50, 0, 0});
    // Net scale 1 from mid's local space: world = root + (10, 20) + corner.
    auto world = leaf.WorldCorners();
    ExpectNear(world[0], {110, 220, 0});
    ExpectNear(world[1], {110, 250, 0});
    ExpectNear(world[2], {160, 250, 0});
    ExpectNear(world[3], {160, 220, 0});

    mid.SetLocalEulerAngles({0, 0, 90});  // x -> y, y -> -x
    // Read again after the rotation, so corners computed earlier must not be reused. The offset
    // (10, 20) turns into (-20, 10), and the far corner (60, 50) into (-50, 60).
    world = leaf.WorldCorners();
    ExpectNear(world[0], {100 - 20, 200 + 10, 0});
    ExpectNear(world[2], {100 - 50, 200 + 60, 0});
}

TEST(RectTransform, ScreenToLocalRoundTripsThroughCameraAndOverlay) {
    Runtime rt;
    rt.SetScreenPixels({1080, 1920});
    SceneObject& camObject = SceneObject::Create("camera");
    camObject.GetTransform().SetLocalPosition({0, 0, -10});
    Camera& camera = camObject.AddComponent<Camera>();  // half height 9.6: 1 unit = 100 px

    RectTransform& plane = MakeRect("plane", nullptr, {1080, 1920});
    plane.SetLocalScale({0.01f, 0.01f, 0.01f});  // one canvas unit is one pixel
    struct Case {
        Vector2 screen, local;
    } cases[] = {{{540, 960}, {0, 0}}, {{0, 0}, {-540, -960}}, {{1080, 1920}, {540, 960}}, {{100, 1500}, {-440, 540}}};
    // The screen origin is the lower-left corner and the plane's is its centre, so (100, 1500)
    // becomes (100 - 540, 1500 - 960) = (-440, 540). Projecting the point back must return the
    // starting pixel.
    for (const Case& c : cases) {
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(plane, c.screen, &camera, local));
        ExpectNear(local, c.local, 1e-2f);
        const Vector2 back = RectTransformUtility::WorldToScreenPoint(&camera, plane.TransformPoint(local));
        ExpectNear(back, c.screen, 1e-2f);
    }
    RectTransform& button = MakeRect("button", &plane.Owner(), {200, 100});
    // The button now covers 0 to 200 by -50 to 50 on the plane, which is 540 to 740 by 910 to 1010
    // in pixels. The points below fall one pixel inside or outside those edges.
    button.SetAnchoredPosition({100, 0});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {550, 960}, &camera));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {739, 1009}, &camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {539, 960}, &camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {640, 1011}, &camera));

    // Overlay: world units are pixels.
    RectTransform& overlay = MakeRect("overlay", nullptr, {1080, 1920});
    overlay.SetLocalPosition({540, 960, 0});
    overlay.SetLocalScale({0.5f, 0.5f, 1});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(overlay, {640, 960}, nullptr, local));
    // No camera is passed, so the pixel is used as a world point: (640 - 540) / 0.5 = 200.
    ExpectNear(local, {200, 0});
}

TEST(RectTransform, ReparentAndCopyKeepOrMoveTheAnchoredPosition) {
    Runtime rt;
    RectTransform& small = MakeRect("small", nullptr, {200, 200});
    RectTransform& big = MakeRect("big", nullptr, {1000, 1000});
    big.SetLocalPosition({300, 0, 0});
    RectTransform& item = MakeRect("item", &small.Owner(), {50, 50});
    item.Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-25, -25}, {50, 50});
    ExpectNear(item.Position().xy(), {75, 75});

    item.Owner().SetParent(&big.Owner(), false);  // keeps the anchored position
    ExpectNear(item.AnchoredPosition(), {-25, -25});
    // The corner of big is at 300 + 500 = 800 across and 500 up, and 25 is taken off both.
    ExpectNear(item.Position().xy(), {775, 475});

    item.Owner().SetParent(&small.Owner(), true);  // keeps the world position
    ExpectNear(item.Position().xy(), {775, 475});
    // The corner of small is at (100, 100), so staying at (775, 475) in the world needs an
    // anchored position of (675, 375).
    ExpectNear(item.AnchoredPosition(), {675, 375});

    // Brings the source back to (75, 75) in the world, so that the two copies below show different
    // results: one keeps the anchored position, the other the world position.
    item.SetAnchoredPosition({-25, -25});
    SceneObject& copy = Instantiate(item.Owner(), &big.Owner(), false);
    auto& crt = static_cast<RectTransform&>(copy.GetTransform());
    ExpectNear(crt.AnchoredPosition(), {-25, -25});
    ExpectRect(crt.GetRect(), {-25, -25, 50, 50});
    ExpectNear(crt.Position().xy(), {775, 475});
    SceneObject& worldCopy = Instantiate(item.Owner(), &big.Owner(), true);
    ExpectNear(worldCopy.GetTransform().Position().xy(), {75, 75});
}

// Every rect of a template copy, not only its root, takes a local position set on it, and keeps it
// (as an anchored position) when its parent is resized in the same frame.
TEST(RectTransform, APositionSetOnAFreshTemplateCopySticks) {
    Runtime rt;
    // The template below names its transforms by "$type", so the UI types are registered before it
    // is parsed.
    RegisterUiTypes();
    // A stretched root; "Corner" and "Box/Corner" hang from the upper-right corner of their parent.
    const auto tpl = Template::Parse(R"({"name": "Panel",
        "transform": {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [
          {"name": "Corner", "transform": {"$type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                           "sizeDelta": [20, 20], "anchoredPosition": [-50, -50]}},
          {"name": "Box", "transform": {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "sizeDelta": [0, 0]},
           "children": [{"name": "Corner", "transform": {"$type": "RectTransform", "anchorMin": [1, 1],
                         "anchorMax": [1, 1], "sizeDelta": [20, 20], "anchoredPosition": [-50, -50]}}]}]})",
                                     "panel.tpl.json");
    ASSERT_NE(tpl, nullptr);
    // Box fills the panel and the panel fills the parent, so both corners hang from a 1000 x 800
    // rect and share the same expected numbers. The second path reaches one level deeper than the
    // first.
    for (const char* path : {"Corner", "Box/Corner"}) {
        SCOPED_TRACE(path);
        RectTransform& parent = MakeRect("parent", nullptr, {1000, 800});
        SceneObject* copy = tpl->Instantiate(&parent.Owner());
        ASSERT_NE(copy, nullptr);
        auto& corner = static_cast<RectTransform&>(copy->Find(path)->GetTransform());
        ExpectNear(corner.LocalPosition().xy(), {450, 350});

        corner.SetLocalPosition({300, 200, 0});
        ExpectNear(corner.LocalPosition().xy(), {300, 200});
        // The corner's anchor is at (500, 400), hence 300 - 500 = -200 and 200 - 400 = -200.
        ExpectNear(corner.AnchoredPosition(), {-200, -200});
        parent.SetSizeDelta({600, 400});
        ExpectNear(corner.AnchoredPosition(), {-200, -200});
        // After the resize the anchor is at (300, 200). The kept offset of (-200, -200) puts the
        // corner at (100, 0), where a stale local position would still read (300, 200).
        ExpectNear(corner.LocalPosition().xy(), {100, 0});
    }
}

}  // namespace
