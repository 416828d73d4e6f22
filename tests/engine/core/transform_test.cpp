/*
 * Checks world poses, Euler conversion and sibling order on small scenes built by hand. The first
 * test reads a child's world pose through a scaled, rotated and moved parent, then moves the child
 * between parents to tell keeping the world pose from keeping the local one.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldFollowsParentsAndReparentingKeepsOrDropsIt) {
    Runtime rt;
    SceneObject& parent = SceneObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    SceneObject& child = SceneObject::Create("child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The parent applies scale, then rotation, then position: (1,0,0) becomes (2,0,0), then
    // (0,2,0), then (10,2,0).
    ExpectNear(child.GetTransform().Position(), {10, 2, 0});

    SceneObject& other = SceneObject::Create("other");
    child.SetParent(&other, true);
    ExpectNear(child.GetTransform().Position(), {10, 2, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    child.SetParent(&parent, false);
    // The local values from under `other`, an identity parent, stay as they were. Keeping the
    // world pose would have given (1,0,0).
    ExpectNear(child.GetTransform().LocalPosition(), {10, 2, 0});
}

TEST(Transform, EulerRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 45}, Vector3{30, 60, 0}, Vector3{10, 20, 30}, Vector3{0, 0, 270}}) {
        ExpectNear(Quaternion::Euler(e).EulerAngles(), e);
    }
}

TEST(Transform, SiblingOrderAndCycleRefusal) {
    Runtime rt;
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", &root);
    SceneObject& b = SceneObject::Create("b", &root);
    b.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    // `a` is already a child of `root`, so this link would close a loop.
    EXPECT_FALSE(root.SetParent(&a));
}

}  // namespace
