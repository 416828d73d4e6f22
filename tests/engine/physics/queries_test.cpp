// Point, circle and ray queries between steps: moved transforms and pending moves are seen at
// once, and triggers are hit unless the query skips them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Names of the colliders a query found, in order.
std::string Names(const std::vector<Collider2D*>& found) {
    std::string out;
    for (Collider2D* c : found) out += (out.empty() ? "" : " ") + c->Owner().Name();
    return out;
}

TEST(PhysicsQueries, SeeWhatMovedSinceTheLastStepWithoutAStep) {
    struct Case {
        const char* what;
        std::function<SceneObject&()> make;           // a collider whose box covers (0, 0) at first
        std::function<void(SceneObject&)> move;       // puts it over (3, 0), no step in between
    };
    const Case cases[] = {
        {"static collider moved by its transform", []() -> SceneObject& { return StaticBox("it", {0, 0}, {1, 1}); },
         [](SceneObject& o) { o.GetTransform().SetPosition({3, 0, 0}); }},
        {"kinematic body moved by its transform",
         []() -> SceneObject& {
             SceneObject& o = StaticBox("it", {0, 0}, {1, 1});
             o.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
             return o;
         },
         [](SceneObject& o) { o.GetTransform().SetPosition({3, 0, 0}); }},
        {"dynamic body told to MovePosition",
         []() -> SceneObject& {
             SceneObject& o = StaticBox("it", {0, 0}, {1, 1});
             o.AddComponent<Rigidbody2D>().SetGravityScale(0);
             return o;
         },
         [](SceneObject& o) { o.GetComponent<Rigidbody2D>()->MovePosition({3, 0}); }},
        {"child collider of a turned parent (a spinning target)",
         []() -> SceneObject& {
             SceneObject& hub = SceneObject::Create("hub");
             hub.GetTransform().SetPosition({1.5f, 0, 0});
             StaticBox("it", {0, 0}, {1, 1}, &hub);
             return hub;
         },
         [](SceneObject& o) { o.GetTransform().SetRotation(Quaternion::Euler(0, 0, 180)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        SceneObject& o = c.make();
        rt.RunFrames(2);
        ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
        c.move(o);
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
        EXPECT_EQ(Names(PhysicsWorld::Get().OverlapPointAll({3, 0})), "it");
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({3.6f, 0}, 0.2f)), "it");
        const RaycastHit2D hit = Physics2D::Raycast({3, 5}, {0, -1});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    }
}

// A query does not use up a pending move: the next step still drives the body there (pushing,
// not teleporting) and gives it its velocity back.
TEST(PhysicsQueries, APendingMoveStaysPendingAfterAQuery) {
    Runtime rt;
    SceneObject& o = StaticBox("it", {0, 0}, {1, 1});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rt.RunFrames(2);
    rb.MovePosition({1, 0});
    ASSERT_EQ(&Physics2D::OverlapPoint({1.4f, 0})->Owner(), &o);
    EXPECT_FLOAT_EQ(rb.Position().x, 0) << "the query leaves the body where it was";
    rt.RunFrames(2);
    EXPECT_NEAR(rb.Position().x, 1, 1e-4f);
    EXPECT_NEAR(rb.Velocity().Magnitude(), 0, 1e-4f);
}

TEST(PhysicsQueries, TriggersAreHitUnlessTheQuerySkipsThem) {
    Runtime rt;
    // Along a ray down x = 0: a trigger zone above a solid floor.
    StaticBox("zone", {0, 2}, {2, 1}).GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    StaticBox("floor", {0, 0}, {2, 1});
    rt.RunFrames(1);

    EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}).collider->Owner().Name(), "zone");
    const RaycastHit2D solid = Physics2D::Raycast({0, 5}, {0, -1}, -1, kAllLayers, QueryTriggers::Skip);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid.collider->Owner().Name(), "floor");
    EXPECT_NEAR(solid.distance, 4.5f, 1e-3f);

    EXPECT_EQ(Physics2D::OverlapPoint({0, 2})->Owner().Name(), "zone");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}, kAllLayers, QueryTriggers::Skip), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 1}, 0.6f).size(), 2u);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 1}, 0.6f, kAllLayers, QueryTriggers::Skip)), "floor");
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.1f, kAllLayers, QueryTriggers::Skip), nullptr);
}

}  // namespace
