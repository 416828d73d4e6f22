/*
 * Checks small UI helpers that place rects, follow sizes, set sorting orders and catch touches.
 * Tests build boxes under the fixture's root, then either call the helper directly or step the
 * runtime for those that work per frame, and compare with numbers worked out by hand. SortingScene
 * is the common setup for the sorting tests: a canvas at order 40 and, outside it, an effect with
 * one renderer of its own and one on its child.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/raycast_area.h"
#include "framework/ui/rect_transform_modify.h"
#include "framework/ui/size_adjuster.h"
#include "framework/ui/sorting_order_observer.h"
#include "framework/ui/ui_center_helper.h"
#include "framework/ui/ui_effect_helper.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as those
// made by UiFixture::Box.
RectTransform& RectOf(SceneObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }

TEST(RectTransformModify, FitsToOppositeCornersWithOffsetsAndIgnoresShortLists) {
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "fit", {0, 0, 10, 10});
    auto& m = o.AddComponent<fw::RectTransformModify>();
    // Corners as a rect reports them: bottom-left, top-left, top-right, bottom-right.
    const std::array<Vector3, 4> corners{Vector3{100, 200, 5}, {100, 260, 5}, {180, 260, 5}, {180, 200, 5}};
    // The first and third points decide the rect. The centre is ((100 + 180) / 2, (200 + 260) / 2)
    // = (140, 230) and the size 80 x 60; the depth of 5 is dropped.
    m.SetLocatingPoints(corners);
    EXPECT_EQ(RectOf(o).LocalPosition(), (Vector3{140, 230, 0}));
    EXPECT_EQ(RectOf(o).SizeDelta(), (Vector2{80, 60}));

    // Reversed corners still give a positive size; offsets add to size and position.
    const std::array<Vector3, 4> reversed{Vector3{180, 260, 0}, {}, {100, 200, 0}, {}};
    // The second and fourth points are zero and do not disturb the result. Size becomes 80 + 4 by
    // 60 + 6, position 140 - 10 and 230 + 1.
    m.SetLocatingPoints(reversed, {4, 6}, {-10, 1});
    EXPECT_EQ(RectOf(o).LocalPosition(), (Vector3{130, 231, 0}));
    EXPECT_EQ(RectOf(o).SizeDelta(), (Vector2{84, 66}));

    m.SetLocatingPoints(std::span<const Vector3>(corners.data(), 3));
    EXPECT_EQ(RectOf(o).SizeDelta(), (Vector2{84, 66})) << "fewer than four points change nothing";
}

TEST(SizeAdjuster, FollowsTheTargetSizeEachFrameAndIdlesWithoutOne) {
    UiFixture f;
    SceneObject& target = UiFixture::Box(f.Root(), "target", {0, 0, 120, 40});
    SceneObject& self = UiFixture::Box(f.Root(), "self", {0, 0, 10, 10});
    auto& s = self.AddComponent<fw::SizeAdjuster>();
    s.m_Offset = {10, -5};
    f.runtime.Step();
    EXPECT_EQ(RectOf(self).SizeDelta(), (Vector2{10, 10})) << "no target: left alone";

    s.m_Target = &RectOf(target);
    f.runtime.Step();
    // Target size plus offset: 120 + 10 and 40 - 5.
    EXPECT_EQ(RectOf(self).SizeDelta(), (Vector2{130, 35}));
    RectOf(target).SetSizeDelta({200, 90});
    f.runtime.Step();
    EXPECT_EQ(RectOf(self).SizeDelta(), (Vector2{210, 85})) << "a later change of the target is followed";
}

TEST(UICenterHelper, CentresImageAndTextAsOneGroupKeepingYAndZ) {
    UiFixture f;
    SceneObject& io = UiFixture::Box(f.Root(), "icon", {0, 0, 10, 10});
    Image& image = io.AddComponent<Image>();
    image.SetSprite(Sprite::Create(std::make_shared<Texture>(40, 40), {0, 0, 40, 40}, {0.5f, 0.5f}, 100));
    SceneObject& to = UiFixture::Box(f.Root(), "label", {0, 0, 300, 50});
    Text& text = to.AddComponent<Text>();
    text.SetText("Coins 120");
    // The x values start far off, so the checks fail unless both are rewritten; y and z differ per
    // object to show that each keeps its own.
    io.GetTransform().SetLocalPosition({999, 7, 3});
    to.GetTransform().SetLocalPosition({-999, 8, 4});

    // Preferred widths count here, not the boxes, which are 10 and 300 wide.
    const float i = image.PreferredWidth(), t = text.PreferredWidth();
    ASSERT_GT(i, 0);
    ASSERT_GT(t, 0);
    fw::UICenterHelper::CenterImageWithText(image, text, 12);
    const Vector3 ip = io.GetTransform().LocalPosition(), tp = to.GetTransform().LocalPosition();
    // The group [image left edge .. text right edge] is centred on x = 0.
    EXPECT_FLOAT_EQ(ip.x - i / 2, -(tp.x + t));
    EXPECT_FLOAT_EQ(tp.x - (ip.x + i / 2), 12) << "the gap between icon and text";
    EXPECT_EQ(ip.y, 7);
    EXPECT_EQ(ip.z, 3);
    EXPECT_EQ(tp.y, 8);
    EXPECT_EQ(tp.z, 4);
}

// Members are initialised in the order declared, and each needs the ones above it: the panel needs
// the fixture, the canvas the panel, the child the effect. Keep this order when adding members.
struct SortingScene {
    UiFixture f;
    SceneObject& panel = UiFixture::Box(f.Root(), "panel", {0, 0, 100, 100});
    Canvas& canvas = panel.AddComponent<Canvas>();
    SceneObject& effect = SceneObject::Create("effect");
    SpriteRenderer& top = effect.AddComponent<SpriteRenderer>();
    SceneObject& child = SceneObject::Create("spark", &effect);
    SpriteRenderer& below = child.AddComponent<SpriteRenderer>();

    SortingScene() {
        canvas.SetOverrideSorting(true);
        // The base for the sums in the tests below, such as 40 + 3 = 43.
        canvas.SetSortingOrder(40);
    }
};

TEST(SortingOrderObserver, DrawsAtCanvasOrderPlusOffsetAndReachesChildrenOnlyWithAllChild) {
    for (bool allChild : {false, true}) {
        SCOPED_TRACE(allChild);
        // A fresh scene per pass, so the child's renderer starts at 0 again and a 43 can only come
        // from this pass.
        SortingScene s;
        s.child.SetActive(false);  // inactive renderers are reached too
        auto& observer = s.effect.AddComponent<fw::SortingOrderObserver>();
        observer.m_TargetCanvas = &s.canvas;
        observer.m_Renderer = &s.top;
        observer.m_OrderOffset = 3;
        observer.allChild = allChild;
        observer.OnSortingOrderUpdate();
        EXPECT_EQ(s.top.SortingOrder(), 43);
        EXPECT_EQ(s.below.SortingOrder(), allChild ? 43 : 0);

        s.canvas.SetSortingOrder(100);  // the panel manager renumbered the canvas
        // The new order is picked up when the update is called, computed afresh from the canvas:
        // 100 + 3, not 43 + 3.
        observer.OnSortingOrderUpdate();
        EXPECT_EQ(s.top.SortingOrder(), 103);

        // A renderer that went away is skipped.
        Destroy(&s.child);
        // Destroy takes effect during the step, so the observer has to be updated after it to meet
        // the missing renderer.
        s.f.runtime.Step();
        observer.OnSortingOrderUpdate();
        EXPECT_EQ(s.top.SortingOrder(), 103);
    }
}

TEST(SortingOrderObserver, WithoutCanvasOrRendererNothingChanges) {
    SortingScene s;
    auto& observer = s.effect.AddComponent<fw::SortingOrderObserver>();
    observer.m_Renderer = &s.top;
    // Without a canvas there is no order to build on, so the renderer keeps its 0.
    observer.OnSortingOrderUpdate();
    EXPECT_EQ(s.top.SortingOrder(), 0);
}

TEST(UIEffectHelper, AttachesKeepingWorldPositionAndOrdersEveryRendererAboveTheCanvas) {
    SortingScene s;
    s.effect.GetTransform().SetPosition({30, 40, 0});
    s.child.SetActive(false);
    SceneObject& holder = UiFixture::Box(s.panel, "holder", {10, 10, 20, 20});
    // The canvas is found by walking up from the holder to the panel, which gives 40 + 5. The
    // effect's local position has to change for its world position to stay at (30, 40).
    fw::UIEffectHelper::AddUIEffect(&holder.GetTransform(), &s.effect, 5);
    EXPECT_EQ(s.effect.Parent(), &holder);
    EXPECT_EQ(s.effect.GetTransform().Position(), (Vector3{30, 40, 0}));
    EXPECT_EQ(s.top.SortingOrder(), 45);
    EXPECT_EQ(s.below.SortingOrder(), 45) << "inactive renderers included";

    EXPECT_EQ(fw::UIEffectHelper::GetLayerOffset(&holder.GetTransform(), 2), 42);
    SceneObject& loose = SceneObject::Create("loose");
    EXPECT_EQ(fw::UIEffectHelper::GetLayerOffset(&loose.GetTransform(), 2), 2) << "no canvas: the offset alone";
    EXPECT_EQ(fw::UIEffectHelper::GetLayerOffset(nullptr, 2), 2);
    fw::UIEffectHelper::AddUIEffect(nullptr, &s.effect, 9);
    fw::UIEffectHelper::AddUIEffect(&holder.GetTransform(), nullptr, 9);
    // Had either call gone through, the order would be 49.
    EXPECT_EQ(s.top.SortingOrder(), 45) << "a missing parent or effect does nothing";
}

TEST(RaycastArea, DrawsNothingButTakesTouchesAndMovesToTheHiddenLayer) {
    UiFixture f;
    SceneObject& area = UiFixture::Box(f.Root(), "area", {100, 100, 200, 200});
    auto& g = area.AddComponent<fw::RaycastArea>();
    SceneObject& target = UiFixture::Box(f.Root(), "target", {500, 100, 200, 200});
    auto& t = target.AddComponent<fw::RaycastTarget>();
    // Meshes and the layer change are checked after one frame.
    f.runtime.Step();
    EXPECT_TRUE(g.GetMesh().vertices.empty());
    EXPECT_TRUE(t.GetMesh().vertices.empty());
    EXPECT_EQ(area.Layer(), fw::RaycastArea::kHiddenUILayer);
    // Only RaycastArea changes its layer; RaycastTarget draws nothing either but stays where it
    // was.
    EXPECT_NE(target.Layer(), fw::RaycastArea::kHiddenUILayer);

    // Each point lies in one of the two boxes, so an empty mesh and the hidden layer must not keep
    // a graphic from being hit.
    for (auto [point, name] : {std::pair{Vector2{150, 150}, "area"}, std::pair{Vector2{600, 150}, "target"}}) {
        const auto hits = f.Events().RaycastAll(point);
        // Has to stop the test when nothing is hit, because front() on an empty list is undefined.
        ASSERT_FALSE(hits.empty()) << name;
        EXPECT_EQ(hits.front().gameObject->Name(), name);
    }
    EXPECT_TRUE(f.Events().RaycastAll({1000, 1000}).empty());
}

}  // namespace
