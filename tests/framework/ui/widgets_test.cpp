/*
 * Runs UI widgets inside a small canvas and checks what they leave behind: mesh vertices, image
 * alpha, fill amounts, pivots and positions. Most tests build boxes under the fixture's root,
 * attach the widget, set its public fields and then step the runtime so that meshes and followers
 * catch up. Some setters act at once, and those results are read without a step. Expected values
 * follow from the box sizes and settings in each test.
 */
#include <fmt/format.h>

#include <algorithm>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/ui/alpha_gradient.h"
#include "framework/ui/follow_target.h"
#include "framework/ui/gradient.h"
#include "framework/ui/outline.h"
#include "framework/ui/multi_step_progress_bar.h"
#include "framework/ui/position_adjuster.h"
#include "framework/ui/progress_position_setter.h"
#include "framework/ui/step_progress_bar.h"
#include "framework/ui/ui_mesh_modify.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

TEST(UIWidgets, GradientBlendsByHeightAndFlatMeshTakesBottomColour) {
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "g", {0, 0, 100, 100});
    // With a centred pivot the 100 unit box spans y from -50 to 50, so the sign of y below tells a
    // top vertex from a bottom one.
    static_cast<RectTransform&>(o.GetTransform()).SetPivot({0.5f, 0.5f});
    Image& img = o.AddComponent<Image>();
    fw::Gradient& g = o.AddComponent<fw::Gradient>();
    g.topColor = {200, 100, 0, 255};
    g.bottomColor = {0, 50, 100, 155};
    // Marks the mesh for rebuilding, since the gradient's colours were assigned after the
    // component was added.
    img.SetVerticesDirty();
    f.runtime.Step();
    const Mesh& mesh = img.GetMesh();
    ASSERT_FALSE(mesh.vertices.empty());
    for (const Vertex& v : mesh.vertices) {
        const Color32 want = v.position.y > 0 ? Color32{200, 100, 0, 255} : Color32{0, 50, 100, 155};
        EXPECT_EQ(v.color, want) << "y " << v.position.y;
    }

    // A flat quad (height 0): every vertex takes the bottom colour.
    static_cast<RectTransform&>(o.GetTransform()).SetSizeDelta({100, 0});
    f.runtime.Step();
    for (const Vertex& v : img.GetMesh().vertices) EXPECT_EQ(v.color, (Color32{0, 50, 100, 155}));
}

TEST(UIWidgets, OutlineDrawsFourShiftedCopiesUnderTheGraphicWhileEnabled) {
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "o", {0, 0, 100, 100});
    Image& img = o.AddComponent<Image>();
    fw::Outline& outline = o.AddComponent<fw::Outline>();
    outline.effectColor = {10, 20, 30, 200};
    outline.effectDistance = {3, -2};
    f.runtime.Step();
    // The lambda returns the vertices by value, so this copy outlives the rebuild that follows
    // when the outline is enabled again.
    const std::vector<Vertex> plain = [&] {
        outline.SetEnabled(false);
        f.runtime.Step();
        return img.GetMesh().vertices;
    }();
    outline.SetEnabled(true);
    f.runtime.Step();
    // A reference into the live mesh; it is read only before any further step could rebuild it.
    const std::vector<Vertex>& outlined = img.GetMesh().vertices;
    ASSERT_EQ(plain.size(), 4u);
    // The quad's 4 vertices become 6 once unrolled into two triangles, so five layers give 30:
    // indices 0 to 23 are the copies and 24 to 29 the graphic.
    ASSERT_EQ(outlined.size(), 6u * 5);  // a triangle list: four copies, then the graphic
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(outlined[i].color, (Color32{10, 20, 30, 200})) << i;
        minX = std::min(minX, outlined[i].position.x), maxX = std::max(maxX, outlined[i].position.x);
        minY = std::min(minY, outlined[i].position.y), maxY = std::max(maxY, outlined[i].position.y);
    }
    // Copies shift by 3 to the left and right, so their joint width is 106; vertically they shift
    // by 2, giving 104. The negative y distance changes nothing here because both directions are
    // drawn.
    EXPECT_FLOAT_EQ(maxX - minX, 100 + 2 * 3.0f);
    EXPECT_FLOAT_EQ(maxY - minY, 100 + 2 * 2.0f);
    // The graphic comes last in the list, so it is drawn over its outline, and it keeps its own
    // white.
    for (std::size_t i = 24; i < 30; ++i) EXPECT_EQ(outlined[i].color, (Color32{255, 255, 255, 255})) << i;
}

TEST(UIWidgets, MeshModifyMovesOneQuadAndLeavesOtherMeshes) {
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "m", {0, 0, 100, 100});
    Image& img = o.AddComponent<Image>();
    fw::UIMeshModify& m = o.AddComponent<fw::UIMeshModify>();
    // One position per corner, in vertex order; vertex 2 is the one checked, moving from x 100 to
    // 60.
    m.m_BindPos = {{0, 0, 0}, {10, 50, 0}, {60, 40, 0}, {50, -5, 0}};
    img.SetVerticesDirty();
    f.runtime.Step();
    ASSERT_EQ(img.GetMesh().vertices.size(), 4u);
    EXPECT_EQ(img.GetMesh().vertices[2].position.x, 60);
    // Four vertices are joined as two triangles that share the diagonal from 0 to 2.
    EXPECT_EQ(img.GetMesh().indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

    // Fewer than four positions, and a mesh of several quads, stay as they are.
    m.m_BindPos.resize(3);
    img.SetVerticesDirty();
    f.runtime.Step();
    // With three positions the widget steps aside and vertex 2 is back at the box's own corner.
    EXPECT_EQ(img.GetMesh().vertices[2].position.x, 100);
    img.SetImageType(Image::ImageType::Sliced);
    m.m_BindPos = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
    auto tex = std::make_shared<Texture>(30, 30);
    // Borders of 10 on a 30 by 30 sprite cut it into a grid of three by three, so the mesh has
    // more than the four vertices the widget handles.
    img.SetSprite(Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
    f.runtime.Step();
    EXPECT_GT(img.GetMesh().vertices.size(), 4u);
}

TEST(UIWidgets, AlphaGradientFadesBySiblingOrderWithFloor) {
    // The two counts give different steps between siblings: 0.2 for three images and 0.1 for ten.
    for (int count : {3, 10}) {
        SCOPED_TRACE(count);
        UiFixture f;
        std::vector<Image*> images;
        for (int i = 0; i < count; ++i) {
            SceneObject& o = UiFixture::ImageBox(f.Root(), fmt::format("s{}", i), {0, 0, 10, 10});
            images.push_back(o.GetComponent<Image>());
            o.AddComponent<fw::AlphaGradient>();
        }
        f.runtime.Step();
        f.runtime.Step();
        if (count == 3) {
            // Alpha is 1 - 0.2 * (3 - i): the first sibling gets 1 - 0.6 = 0.4 and the last 1 -
            // 0.2 = 0.8.
            EXPECT_NEAR(images[0]->GetColor().a, 0.4f, 1e-5f);
            EXPECT_NEAR(images[1]->GetColor().a, 0.6f, 1e-5f);
            EXPECT_NEAR(images[2]->GetColor().a, 0.8f, 1e-5f);
        } else {
            EXPECT_NEAR(images[0]->GetColor().a, 0.2f, 1e-5f);  // 1 - 0.1 * 10 = 0, floored
            // 1 - 0.1 * 9 = 0.1 is also under the floor of 0.2, so the first two siblings look
            // alike.
            EXPECT_NEAR(images[1]->GetColor().a, 0.2f, 1e-5f);
            EXPECT_NEAR(images[9]->GetColor().a, 0.9f, 1e-5f);
        }
    }
}

TEST(UIWidgets, PositionAdjusterInUpperRightOpensDownAndLeft) {
    UiFixture f;
    // The UI camera sees the canvas: a camera-space canvas in front of the fixture's camera.
    f.canvas->renderMode = RenderMode::ScreenSpaceCamera;
    f.canvas->worldCamera = f.cameraObject->GetComponent<Camera>();
    f.runtime.Step();
    SceneObject& area = UiFixture::Box(f.Root(), "area", {0, 0, 1080, 1920});
    SceneObject& panel = UiFixture::Box(area, "panel", {0, 0, 200, 100});
    fw::PositionAdjuster& adjuster = area.AddComponent<fw::PositionAdjuster>();
    auto& rect = static_cast<RectTransform&>(panel.GetTransform());
    adjuster.m_Root = &rect;
    // No animation time, and the pivot is read straight after the call with no frame in between.
    adjuster.m_AnimTime = 0;
    f.Events().InjectPointerMove(kMousePointerId, {900, 1600});
    // The injected pointer move gets a frame to be processed before AdjustPosition is called.
    f.runtime.Step();
    adjuster.AdjustPosition();
    // In an area of 1080 by 1920 the point (900, 1600) lies past the middle on both axes, so the
    // panel hangs from its upper right corner.
    EXPECT_EQ(rect.Pivot(), (Vector2{1, 1}));
    // Lower left, near the edge: the panel opens up and to the right.
    f.Events().InjectPointerMove(kMousePointerId, {20, 20});
    f.runtime.Step();
    adjuster.AdjustPosition();
    EXPECT_EQ(rect.Pivot(), (Vector2{0, 0}));
}

TEST(UIWidgets, FollowTargetWithFlatAxisKeepsOffsetHeight) {
    UiFixture f;
    SceneObject& target = SceneObject::Create("target");
    SceneObject& follower = SceneObject::Create("follower");
    fw::FollowTarget& follow = follower.AddComponent<fw::FollowTarget>();
    // The axis scales the target's position before the offset is added, so a zero y drops the
    // target's height altogether.
    follow.m_Axis = {1, 0, 1};
    follow.m_Offset = {0, 2, 1};
    target.GetTransform().SetPosition({3, 7, 4});
    // Setting the target places the follower immediately: (3 * 1 + 0, 7 * 0 + 2, 4 * 1 + 1) = (3,
    // 2, 5).
    follow.target(&target.GetTransform());
    EXPECT_EQ(follower.GetTransform().Position(), (Vector3{3, 2, 5}));
    target.GetTransform().SetPosition({-1, 50, 0});
    // Later moves of the target are picked up by the frame step; its new height of 50 has no
    // effect.
    f.runtime.Step();
    EXPECT_EQ(follower.GetTransform().Position(), (Vector3{-1, 2, 1}));
}

TEST(UIWidgets, ProgressBarsFillTheirSegments) {
    UiFixture f;
    SceneObject& bar = UiFixture::Box(f.Root(), "bar", {0, 0, 100, 10});
    std::vector<Image*> images;
    for (int i = 0; i < 4; ++i) {
        Image& img = UiFixture::ImageBox(bar, "seg" + std::to_string(i), {0, 0, 25, 10}).AddComponent<Image>();
        img.SetImageType(Image::ImageType::Filled);
        images.push_back(&img);
    }
    fw::StepProgressBar& step = bar.AddComponent<fw::StepProgressBar>();
    for (Image* img : images) step.m_TargetImages.emplace_back(img);
    step.progress(0.6f);
    // 0.6 over four equal segments is 2.4 segments: two full, one at 0.4 and one empty.
    const float want[] = {1, 1, 0.4f, 0};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(images[static_cast<std::size_t>(i)]->FillAmount(), want[i], 1e-5f) << i;
    step.progress(1.5f);
    // Progress above 1 is clamped, and the getter returns the clamped value.
    EXPECT_EQ(step.progress(), 1);

    fw::MultiStepProgressBar& multi = bar.AddComponent<fw::MultiStepProgressBar>();
    multi.targetImages({images[0], images[1], images[2]});
    // Each image covers its own share of the bar. At 0.65 the first uses up 0.5, the remaining
    // 0.15 is half of the second's 0.3, and nothing is left for the third.
    multi.precents({0.5f, 0.3f, 0.2f});
    multi.progress(0.65f);
    EXPECT_NEAR(images[0]->FillAmount(), 1, 1e-5f);
    EXPECT_NEAR(images[1]->FillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR(images[2]->FillAmount(), 0, 1e-5f);
    multi.progress(1.5f);
    EXPECT_EQ(multi.progress(), 1);

    fw::ProgressPositionSetter& setter = bar.AddComponent<fw::ProgressPositionSetter>();
    setter.m_Target = &images[3]->GetTransform();
    setter.m_StartLocalPosition = {0, 0, 0};
    setter.m_EndLocalPosition = {100, 10, 0};
    setter.progress(1.5f);
    // Unlike the two bars, this one extrapolates: 1.5 times the way from (0, 0, 0) to (100, 10, 0)
    // is (150, 15, 0).
    EXPECT_EQ(images[3]->GetTransform().LocalPosition(), (Vector3{150, 15, 0}));
}

}  // namespace
