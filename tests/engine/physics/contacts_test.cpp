// Contact callbacks and queries.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace physics_test;

// The ball falls right through the zone, which spans y -0.5 to 0.5, so one run covers entering,
// staying and leaving. Recorders on both objects show that each side is told.
TEST(PhysicsContacts, TriggerEnterAndExitComeOnceEachWithStaysBetween) {
    Runtime rt;
    SceneObject& zone = StaticBox("zone", {0, 0}, {4, 1});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto& zoneRec = zone.AddComponent<Recorder>();
    SceneObject& ball = Ball("ball", {0, 3});
    auto& rec = ball.AddComponent<Recorder>();
    rt.Run(3.0);
    EXPECT_LT(ball.GetComponent<Rigidbody2D>()->Position().y, -5.0f) << "a trigger does not stop the ball";
    EXPECT_EQ(rec.Count("trigger-enter zone"), 1);
    EXPECT_EQ(rec.Count("trigger-exit zone"), 1);
    EXPECT_GT(rec.Count("trigger-stay zone"), 0);
    // First and last entry together prove the order: no stay comes before the enter or after the
    // exit.
    EXPECT_EQ(rec.calls.front(), "trigger-enter zone");
    EXPECT_EQ(rec.calls.back(), "trigger-exit zone");
    EXPECT_EQ(zoneRec.Count("trigger-enter ball"), 1) << "the trigger's own object hears it too";
    EXPECT_EQ(zoneRec.Count("trigger-exit ball"), 1);
    EXPECT_EQ(rec.Count("collision-enter zone"), 0);
}

TEST(PhysicsContacts, CollisionsReachBothSidesAndTheBodysObject) {
    Runtime rt;
    SceneObject& floor = StaticBox("floor", {0, -0.25f}, {10, 0.5f});
    auto& floorRec = floor.AddComponent<Recorder>();
    // The collider sits on a child; the body and a recorder on the parent.
    SceneObject& fruit = SceneObject::Create("fruit");
    fruit.GetTransform().SetPosition({0, 2, 0});
    fruit.AddComponent<Rigidbody2D>();
    auto& bodyRec = fruit.AddComponent<Recorder>();
    SceneObject& shape = SceneObject::Create("shape", &fruit);
    shape.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    auto& shapeRec = shape.AddComponent<Recorder>();
    // Filled by Grab during the callback and checked after the run. They are declared out here
    // because Grab holds pointers to them.
    Vector2 normal, relative;
    struct Grab : Behaviour, ICollisionHandler2D {
        Grab() : Behaviour(kHookNone) {}
        Vector2* normal = nullptr;
        Vector2* relative = nullptr;
        void OnCollisionEnter2D(const Collision2D& c) override {
            *normal = c.contacts.at(0).normal;
            *relative = c.relativeVelocity;
            EXPECT_EQ(c.GameObject()->Name(), "floor");
            // `rigidbody` belongs to the other side, and the floor has none; `otherRigidbody` is
            // the one on this side, found on the parent.
            EXPECT_EQ(c.rigidbody, nullptr);
            EXPECT_NE(c.otherRigidbody, nullptr);
        }
    };
    auto& grab = shape.AddComponent<Grab>();
    grab.normal = &normal;
    grab.relative = &relative;
    rt.Run(2.0);
    EXPECT_EQ(shapeRec.Count("collision-enter floor"), 1);
    EXPECT_EQ(bodyRec.Count("collision-enter floor"), 1);
    // The floor hears the name of the object that holds the collider, "shape", not that of the
    // body's object, "fruit".
    EXPECT_EQ(floorRec.Count("collision-enter shape"), 1);
    EXPECT_NEAR(normal.y, 1.0f, 1e-3f) << "the normal points from the floor to the fruit";
    // The floor is still and the fruit moves down, so zero minus a negative speed comes out
    // positive.
    EXPECT_GT(relative.y, 3.0f) << "the floor's velocity minus the falling fruit's";
    EXPECT_EQ(shapeRec.Count("collision-exit floor"), 0);
    // The fruit is asleep on the floor by now: no stays while both rest.
    const int stays = shapeRec.Count("collision-stay floor");
    rt.Run(1.0);
    // Compared with the earlier count, not with zero, since stays from before the fruit fell
    // asleep are legitimate.
    EXPECT_EQ(shapeRec.Count("collision-stay floor"), stays);

    // Disabling the collider ends the pair with an exit on both sides.
    shape.GetComponent<CircleCollider2D>()->SetEnabled(false);
    rt.RunFrames(2);
    EXPECT_EQ(shapeRec.Count("collision-exit floor"), 1);
    EXPECT_EQ(floorRec.Count("collision-exit shape"), 1);
}

// Six pairs of balls collide, and the first callback of each pair destroys one of them. With
// immediate destruction the partner hears nothing and lives on, so 6 are left. With deferred
// destruction both sides are still called and both balls go, so none is left.
TEST(PhysicsContacts, DestroyingBodiesInsideCallbacksIsSafe) {
    struct Case {
        const char* name;
        bool destroySelf;
        bool immediate;
        int survivors;  // a deferred destruction lets the partner hear the contact too
    };
    for (Case c : {Case{"other, at once", false, true, 6}, Case{"other, deferred", false, false, 0},
                   Case{"self, at once", true, true, 6}, Case{"self, deferred", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        WalledBox(3, 4);
        // Pairs of balls that meet mid-air; whoever is hit is destroyed during the callback.
        std::vector<Ref<SceneObject>> balls;
        // Pairs are 1 apart and the balls 0.5 wide, so no pair touches another. The outermost
        // reach x 2.75 and stay clear of the walls at 3.
        for (int i = 0; i < 6; ++i) {
            SceneObject& a = Ball("a", {-2.5f + static_cast<float>(i), 1.0f});
            SceneObject& b = Ball("b", {-2.5f + static_cast<float>(i), 2.0f});
            // `a` floats while `b` falls onto it, so they meet in the air and not on the floor.
            a.GetComponent<Rigidbody2D>()->SetGravityScale(0);
            for (SceneObject* o : {&a, &b}) {
                auto& rec = o->AddComponent<Recorder>();
                SceneObject* self = o;
                // `self` is copied because it is local to the loop body and gone by the time the
                // contact happens.
                rec.onCall = [&, self, c](const std::string& kind, Collider2D& other) {
                    // A surviving `b` may drop to the floor later; without this test that landing
                    // would destroy another ball and spoil the count.
                    if (kind != "collision-enter" || other.Owner().Name() == "floor") return;
                    SceneObject* victim = c.destroySelf ? self : &other.Owner();
                    if (c.immediate) DestroyImmediate(victim);
                    else Destroy(victim);
                };
                balls.emplace_back(o);
            }
        }
        rt.Run(3.0);
        int left = 0;
        // A Ref tests false once its object has been destroyed, so this counts the survivors
        // without touching dead objects.
        for (auto& b : balls) left += b ? 1 : 0;
        EXPECT_EQ(left, c.survivors);
        // Runs on after the deaths, so that a contact still pointing to a destroyed body would
        // have a chance to surface.
        rt.Run(1.0);
    }
}

TEST(PhysicsContacts, GrowingAColliderKeepsItsContactAndSwitchingToTriggerRestartsIt) {
    Runtime rt;
    StaticBox("floor", {0, -0.25f}, {10, 0.5f});
    // The ball starts 0.05 above the floor and lands within the first second, which gives the one
    // enter.
    SceneObject& fruit = Ball("fruit", {0, 0.3f});
    auto& rec = fruit.AddComponent<Recorder>();
    rt.Run(1.0);
    ASSERT_EQ(rec.Count("collision-enter floor"), 1);
    // The scale tween of a new fruit: the shape changes in place, the contact goes on.
    for (int i = 0; i < 30; ++i) {
        // The scale grows from 1 to 1.58, and the radius by 0.005 a step, so the solver can push
        // the ball up little by little.
        fruit.GetTransform().SetLocalScale(Vector3::One() * (1.0f + 0.02f * static_cast<float>(i)));
        rt.Step();
    }
    EXPECT_EQ(rec.Count("collision-enter floor"), 1);
    EXPECT_EQ(rec.Count("collision-exit floor"), 0);
    // At the final scale the radius is 0.395, and so is the resting height; the check asks for
    // more than 0.375.
    EXPECT_GT(fruit.GetTransform().Position().y, 0.25f * 1.5f) << "the bigger ball was pushed up";

    fruit.GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    rt.RunFrames(3);
    // The switch counts as the end of one kind of contact and the start of the other, so an exit
    // and a trigger enter both arrive.
    EXPECT_EQ(rec.Count("collision-exit floor"), 1);
    EXPECT_EQ(rec.Count("trigger-enter floor"), 1);
    rt.Run(1.0);
    EXPECT_EQ(rec.Count("trigger-exit floor"), 1) << "as a trigger it falls through";
}

TEST(PhysicsContacts, QueriesFindCollidersTriggersIncluded) {
    Runtime rt;
    StaticBox("wall", {0, 0}, {2, 2});
    SceneObject& zone = StaticBox("zone", {5, 0}, {2, 2});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    SceneObject& ball = Ball("ball", {0, 5}, 0.5f);
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    ball.SetLayer(3);

    struct PointCase {
        Vector2 p;
        const char* hit;
    };
    // The last two points test the ball's round edge: (0.3,0.3) from the centre is 0.42 away and
    // inside the radius of 0.5, while (0.4,0.4) is 0.57 away and outside, though still within its
    // bounding square.
    for (PointCase c : {PointCase{{0.9f, 0.9f}, "wall"}, PointCase{{1.1f, 0}, nullptr}, PointCase{{5, 0}, "zone"},
                        PointCase{{0.3f, 5.3f}, "ball"}, PointCase{{0.4f, 5.4f}, nullptr}}) {
        Collider2D* found = Physics2D::OverlapPoint(c.p);
        // Null counts as an empty name on both sides, so a miss and an expected miss compare
        // equal.
        EXPECT_EQ(found ? found->Owner().Name() : "", c.hit ? c.hit : "") << c.p.x << ", " << c.p.y;
    }
    // The centre is 1.5 from both the wall's and the zone's edge, so 0.45 reaches neither and 1.55
    // reaches both.
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0}, 0.45f).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0}, 1.55f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 4.6f}, 0.05f)->Owner().Name(), "ball");
    // The mask has every bit set but 3, the ball's layer, so the same circle now finds nothing.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 4.6f}, 0.05f, ~(1 << 3)), nullptr) << "layer mask";

    // Straight down without a limit: the first hit is the ball's top, then the wall beneath it.
    RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Owner().Name(), "ball");
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // The direction has length 2, which must not change the result. The ray starts below the ball
    // and meets the wall's top at y 1.
    hit = Physics2D::Raycast({0, 4}, {0, -2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Owner().Name(), "wall");
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
    // The wall is 3 away, beyond the limit of 2.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 4}, {0, -1}, 2.5f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 4}, {0, 0})) << "no direction";
    // At y 4 the ray passes over wall and zone and under the ball.
    EXPECT_FALSE(Physics2D::Raycast({0, 4}, {1, 0}));
}
