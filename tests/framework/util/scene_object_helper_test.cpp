/*
 * Tests path lookup in the scene tree and the local-transform helpers of SceneObjectHelper. In
 * FindSceneObject the second argument allows absent levels to be built and the third marks a newly
 * built top-level object to survive a scene change. The fixture gives each test its own runtime,
 * so roots made in one test do not reach the next. Objects come back as pointers into the live
 * scene, and the tests compare addresses to tell a found object from a rebuilt one.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "framework/util/scene_object_helper.h"

using engine::SceneObject;
using fw::SceneObjectHelper;

namespace {

class SceneObjectHelperTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    std::size_t RootCount() { return runtime.ActiveScene().Roots().size(); }
};

TEST_F(SceneObjectHelperTest, BuildsAPathOnceAndKeepsOnlyTheTopLevelObject) {
    SceneObject* threadMgr = SceneObjectHelper::FindSceneObject("[App]/ThreadMgr", true, true);
    ASSERT_NE(threadMgr, nullptr);
    EXPECT_EQ(threadMgr->Name(), "ThreadMgr");
    SceneObject* app = threadMgr->Parent();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Name(), "[App]");
    EXPECT_EQ(app->Parent(), nullptr);
    EXPECT_TRUE(app->IsKeptAcrossScenes());
    EXPECT_EQ(RootCount(), 1u);

    EXPECT_EQ(SceneObjectHelper::FindSceneObject("[App]/ThreadMgr", true, true), threadMgr);
    EXPECT_EQ(RootCount(), 1u);
    EXPECT_EQ(app->ChildCount(), 1);

    // "level" is an unmarked root. The load drops it and keeps the marked [App], so the count
    // returns to 1, and the lookup without building must still reach the old ThreadMgr.
    SceneObject::Create("level");
    runtime.LoadNewScene();
    ASSERT_EQ(RootCount(), 1u);
    EXPECT_EQ(SceneObjectHelper::FindSceneObject("[App]/ThreadMgr", false, false), threadMgr);
}

TEST_F(SceneObjectHelperTest, AFoundTopLevelObjectIsNotMarked) {
    SceneObject& tools = SceneObject::Create("[Tools]");
    SceneObject* timer = SceneObjectHelper::FindSceneObject("[Tools]/Timer", true, true);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Parent(), &tools);
    // The keep flag applies only to a top-level object built by the call. [Tools] existed before,
    // so it stays unmarked although Timer was built under it.
    EXPECT_FALSE(tools.IsKeptAcrossScenes());
}

TEST_F(SceneObjectHelperTest, TheFirstLevelIsFoundAnywhereButInactiveObjectsAreNot) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& deep = SceneObject::Create("deep", &root);
    SceneObject& leaf = SceneObject::Create("leaf", &deep);
    EXPECT_EQ(SceneObjectHelper::FindSceneObject("deep/leaf", false, false), &leaf);

    // The lookup skips an inactive object, so with building allowed a second object of the same
    // name appears.
    SceneObject& hidden = SceneObject::Create("hidden");
    hidden.SetActive(false);
    SceneObject* built = SceneObjectHelper::FindSceneObject("hidden", true, false);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, &hidden);
}

TEST_F(SceneObjectHelperTest, MissingLevelsAndOddPaths) {
    SceneObject& a = SceneObject::Create("a");
    EXPECT_EQ(SceneObjectHelper::FindSceneObject("", true, true), nullptr);
    EXPECT_EQ(SceneObjectHelper::FindSceneObject("a/missing/c", false, false), nullptr);
    EXPECT_EQ(a.ChildCount(), 0);

    // Splitting "a//b" gives "a", "" and "b". The empty level is not skipped but becomes an object
    // with an empty name.
    SceneObject* b = SceneObjectHelper::FindSceneObject("a//b", true, false);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->Parent(), nullptr);
    EXPECT_EQ(b->Parent()->Name(), "");
    EXPECT_EQ(b->Parent()->Parent(), &a);
}

TEST_F(SceneObjectHelperTest, SetParentResetsLocalPositionAndScaleButNotRotation) {
    SceneObject& parent = SceneObject::Create("parent");
    // With this parent, keeping the child's world pose would give local position (1, 2.5, 5) and
    // scale (0.5, 0.25, 1), so the zeros and ones below prove a real reset.
    parent.GetTransform().SetLocalPosition({5, -3, 2});
    parent.GetTransform().SetLocalScale({2, 4, 1});
    SceneObject& child = SceneObject::Create("child");
    child.GetTransform().SetLocalPosition({7, 7, 7});
    child.GetTransform().SetLocalEulerAngles({0, 0, 30});

    SceneObjectHelper::SetParent(child, &parent);
    EXPECT_EQ(child.Parent(), &parent);
    const engine::Vector3 p = SceneObjectHelper::LocalPostion(child);
    const engine::Vector3 s = SceneObjectHelper::LocalScale(child);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_FLOAT_EQ(s.x, 1);
    EXPECT_FLOAT_EQ(s.y, 1);
    EXPECT_FLOAT_EQ(s.z, 1);
    EXPECT_NEAR(SceneObjectHelper::LocalEulerAngles(child).z, 30, 1e-3);
}

}  // namespace
