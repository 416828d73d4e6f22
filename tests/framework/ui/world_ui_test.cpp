/*
 * Checks how labels are bound to points in the world and how 3D model previews are laid out. A
 * followed point is turned into a viewport spot of the scene camera, and the label goes to the
 * same spot of the UI camera, in its parent's plane. Both cameras have the same size and differ by
 * 1000 in x, so expected label positions are the followed point plus 1000 in x, with z taken from
 * the parent. The UI camera comes from a global source that the fixture sets and clears.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "framework/ui/model_show_3d.h"
#include "framework/ui/model_show_3d_mgr.h"
#include "framework/ui/ui_camera_locator.h"
#include "framework/ui/world_ui.h"

using namespace engine;

namespace {

// Positions near 1000 pass through viewport conversions in floats, so exact equality would be too
// strict.
void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// A scene camera at the origin looking along +z (orthographic size 5, square screen), and a UI
// camera far off to the right that the locator hands out.
struct WorldUIFixture {
    Runtime runtime;
    Camera* scene = nullptr;
    Camera* ui = nullptr;
    SceneObject* uiParent = nullptr;
    SceneObject* label = nullptr;

    WorldUIFixture() {
        // A square screen with orthographic size 5 shows 10 world units both ways, which keeps the
        // viewport arithmetic simple.
        runtime.SetScreenPixels({1000, 1000});
        SceneObject& s = SceneObject::Create("SceneCamera");
        s.GetTransform().SetPosition({0, 0, -10});
        scene = &s.AddComponent<Camera>();
        scene->orthographicSize = 5;
        scene->isMain = true;
        SceneObject& u = SceneObject::Create("UICamera");
        u.GetTransform().SetPosition({1000, 0, -10});
        ui = &u.AddComponent<Camera>();
        ui->orthographicSize = 5;
        fw::UICameraLocator::SetCameraSource([this] { return ui; });
        uiParent = &SceneObject::Create("UIParent");
        // Placed labels take this z of 3, whatever the depth of the point they follow.
        uiParent->GetTransform().SetPosition({0, 0, 3});
        label = &SceneObject::Create("Label", uiParent);
    }
    // The source captures this fixture, so it has to be cleared before the fixture goes away.
    ~WorldUIFixture() { fw::UICameraLocator::SetCameraSource({}); }
};

TEST(WorldUI, ViewMarginIsPointTwoOnEachSide) {
    WorldUIFixture f;
    fw::WorldUIBindPos& bind = SceneObject::Create("bind").AddComponent<fw::WorldUIBindPos>();
    // Viewport (x, y) of the scene camera is world (10x - 5, 10y - 5).
    EXPECT_TRUE(bind.IsWorldPositionInView({7, -7, 0}));      // (1.2, -0.2)
    EXPECT_FALSE(bind.IsWorldPositionInView({7.1f, 0, 0}));   // (1.21, 0.5)
    EXPECT_TRUE(bind.IsWorldPositionInView({0, 0, -50}));     // behind the camera, depth untested
}

TEST(WorldUI, StillPointWithOffsetDoesNotCreepAndOffsetChangeMovesOnceOutOfView) {
    WorldUIFixture f;
    fw::WorldUIBindPos& bind = SceneObject::Create("bind").AddComponent<fw::WorldUIBindPos>();
    bind.followPosition({1, 2, 0});
    bind.uiOffset({0.5f, 0, 0});
    bind.targetUI(&f.label->GetTransform());
    // Several frames with nothing moving: the offset must be added to a freshly computed place
    // each time, since adding it to the label's current position would make it drift.
    for (int i = 0; i < 5; ++i) f.runtime.Step();
    // Placed at the UI camera's point of the same viewport spot, in the parent's plane, plus offset.
    ExpectNear(f.label->GetTransform().Position(), Vector3{1001.5f, 2, 3});

    // x 100 is viewport 10.5, far past the margin, yet a changed point is still placed one time:
    // 100 + 1000 + 0.5.
    bind.followPosition({100, 0, 0});  // out of view: placed once
    f.runtime.Step();
    ExpectNear(f.label->GetTransform().Position(), Vector3{1100.5f, 0, 3});
    // The new offset replaces the old one, so x falls back to 1100 and y rises to 1; the second
    // step shows that it is not applied again.
    bind.uiOffset({0, 1, 0});
    f.runtime.Step();
    f.runtime.Step();
    ExpectNear(f.label->GetTransform().Position(), Vector3{1100, 1, 3});
}

TEST(WorldUI, TransformBindingFollowsAndMissingPartsBindNothing) {
    WorldUIFixture f;
    SceneObject& followed = SceneObject::Create("followed");
    fw::WorldUIBindTransform& bind = SceneObject::Create("bind").AddComponent<fw::WorldUIBindTransform>();
    bind.targetUI(&f.label->GetTransform());
    EXPECT_EQ(bind.binding(), nullptr);  // nothing followed yet
    bind.followTransform(&followed.GetTransform());
    // This offset belongs to the followed point in the world, so it is added before the
    // conversion: (2, 0, 0) becomes (2, 1, 0), and the label lands at (1002, 1, 3).
    bind.worldOffset({0, 1, 0});
    followed.GetTransform().SetPosition({2, 0, 0});
    f.runtime.Step();
    ExpectNear(f.label->GetTransform().Position(), Vector3{1002, 1, 3});

    fw::WorldUIBinding binding;
    // Without a UI transform to move there is no binding, and Update has to cope with that.
    binding.Set(nullptr, Vector3{1, 1, 1}, {}, {});
    EXPECT_EQ(binding.bindMode(), fw::WorldUIBinding::BindMode::None);
    binding.Update();  // nothing to place

    // A missing UI camera is logged and the frame goes on.
    fw::UICameraLocator::SetCameraSource([] { return static_cast<Camera*>(nullptr); });
    LogCapture log;
    // The followed object has not moved, so the binding is marked dirty to make the next frame try
    // a placement.
    bind.SetDirty();
    f.runtime.Step();
    EXPECT_TRUE(log.Contains("WorldUIBinding: cannot place"));
}

TEST(ModelShow3D, PreviewsStandApartAndTheCounterRestartsOnlyAtOneCamera) {
    Runtime runtime;
    auto makeShow = [](const std::string& name) -> fw::ModelShow3D& {
        SceneObject& camera = SceneObject::Create(name + "Camera");
        SceneObject& show = SceneObject::Create(name);
        // The object stays inactive until m_Camera is set, so that activation finds the camera
        // already assigned.
        show.SetActive(false);
        fw::ModelShow3D& s = show.AddComponent<fw::ModelShow3D>();
        s.m_Camera = &camera.AddComponent<Camera>();
        show.SetActive(true);
        return s;
    };
    fw::ModelShow3D& first = makeShow("a");
    fw::ModelShow3D& second = makeShow("b");
    // Previews stand 100 units apart along x, which keeps one model out of another's camera.
    EXPECT_EQ(first.cameraRoot()->LocalPosition().x, 100);
    EXPECT_EQ(second.cameraRoot()->LocalPosition().x, 200);
    EXPECT_EQ(first.cameraRoot()->Owner().Layer(), fw::ModelShow3DMgr::kModelShowLayer);
    ASSERT_TRUE(first.renderTexture());
    EXPECT_EQ(first.m_Camera->targetTexture, first.renderTexture());

    // The place at 100 is now free, but with b still standing the counter goes on, and c gets 300.
    DestroyImmediate(&first.Owner());
    fw::ModelShow3D& third = makeShow("c");
    EXPECT_EQ(third.cameraRoot()->LocalPosition().x, 300);
}

}  // namespace
