// Bodies, colliders and the transform sync.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/resources/template.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace physics_test;

// A settling test: four rows of six balls drop into the box, and after 8 seconds each must lie
// inside the walls, nearly at rest, with its transform showing the body's pose.
TEST(Physics2D, CirclesDroppedInABoxComeToRestInsideIt) {
    Runtime rt;
    Physics2D::SetGravity({0, -7});
    WalledBox(2.0f, 6.0f);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 24; ++i) {
        // Columns are 0.55 apart and rows 0.6, more than the ball diameter of 0.5, so no two balls
        // overlap at the start. Each row is shifted by 0.05, which keeps the balls from stacking
        // in exact columns. The x range is -1.6 to 1.3.
        const float x = -1.6f + 0.55f * static_cast<float>(i % 6) + 0.05f * static_cast<float>(i / 6);
        bodies.push_back(Ball("ball", {x, 1.0f + 0.6f * static_cast<float>(i / 6)}).GetComponent<Rigidbody2D>());
    }
    rt.Run(8.0);
    for (Rigidbody2D* rb : bodies) {
        const Vector2 p = rb->Position();
        // A ball of radius 0.25 touching a wall has its centre 0.25 from it. The 0.24 leaves 0.01
        // for the slight overlap a physics solver allows.
        EXPECT_GT(p.x, -2.0f + 0.24f);
        EXPECT_LT(p.x, 2.0f - 0.24f);
        EXPECT_GT(p.y, 0.24f);
        EXPECT_LT(p.y, 3.0f) << "24 balls of 0.5 fill under three rows of a 4-wide box";
        EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
        const Vector3 shown = rb->GetTransform().Position();
        // Compared exactly, since the transform has to hold the same value as the body and not a
        // smoothed or recomputed one.
        EXPECT_EQ(shown.x, p.x) << "the pose is written back to the transform";
        EXPECT_EQ(shown.y, p.y);
    }
}

TEST(Physics2D, TransformMovesTeleportTheBodyAndBodyMovesWriteBack) {
    Runtime rt;
    SceneObject& ball = Ball("ball", {0, 5});
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    rt.Run(1.0);
    // One unit per second for one second, with a tolerance of about one 0.02 step.
    EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f, 0.03f);
    ball.GetTransform().SetPosition({-3, 2, 7});
    rt.RunFrames(2);
    // The teleport sets the position only. Two steps of 0.02 at speed 1 then carry the body from
    // -3 to about -2.96.
    EXPECT_NEAR(rb->Position().x, -3.0f + 2 * 0.02f * 1, 0.03f) << "the body followed, keeping its velocity";
    EXPECT_NEAR(rb->Position().y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().z, 7.0f) << "z is the transform's own";

    // A body on a child of a scaled and moved parent writes back world positions.
    SceneObject& holder = SceneObject::Create("holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    holder.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    SceneObject& child = SceneObject::Create("child", &holder);
    child.GetTransform().SetLocalPosition({100, 0, 0});  // world x 11
    child.AddComponent<Rigidbody2D>().SetGravityScale(0);
    child.AddComponent<CircleCollider2D>().SetRadius(50);  // world radius 0.5
    auto* crb = child.GetComponent<Rigidbody2D>();
    crb->SetVelocity({0, 1});
    rt.Run(1.0);
    // One second at world speed 1 moves the body by 1 world unit, which is 100 local units under a
    // scale of 0.01. The tolerance of 3 local units is 0.03 in the world.
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 100.0f, 3.0f);
    EXPECT_NEAR(crb->Position().x, 11.0f, 1e-4f);
    // The point is 0.45 from the centre, just inside the world radius of 50 * 0.01 = 0.5.
    Collider2D* hit = Physics2D::OverlapPoint({11.45f, crb->Position().y});
    ASSERT_NE(hit, nullptr) << "the radius is scaled to world units";
    EXPECT_EQ(&hit->Owner(), &child);
}

TEST(Physics2D, ConstraintsMovesAndBodyTypes) {
    Runtime rt;
    Physics2D::SetGravity({0, -10});
    SceneObject& held = Ball("held", {0, 5});
    auto* rb = held.GetComponent<Rigidbody2D>();
    // The velocity set next has a y part and the spin is not zero, so the freeze has to hold
    // against both as well as against gravity. The x axis stays free and covers 2 * 0.5 = 1.
    rb->SetConstraints(kFreezePositionY | kFreezeRotation);
    rb->SetVelocity({2, 3});
    rb->SetAngularVelocity(90);
    rt.Run(0.5);
    EXPECT_NEAR(rb->Position().y, 5.0f, 1e-4f) << "frozen y holds against gravity";
    EXPECT_NEAR(rb->Position().x, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(rb->Rotation(), 0.0f);
    rb->SetConstraints(kConstraintsNone);
    rt.Run(0.5);
    // Half a second from rest under gravity 10 is a fall of 1.25, to about 3.75. Had the upward
    // speed of 3 survived the freeze, the ball would be near 5.25 instead.
    EXPECT_LT(rb->Position().y, 4.0f) << "released, it falls";

    // MovePosition reaches its target in one step and leaves the velocity as it was.
    SceneObject& mover = Ball("mover", {-5, 0});
    auto* m = mover.GetComponent<Rigidbody2D>();
    m->SetBodyType(RigidbodyType2D::Kinematic);
    // This only sets a target; the body gets there while the frames run.
    m->MovePosition({-4, 1});
    rt.RunFrames(2);
    EXPECT_NEAR(m->Position().x, -4.0f, 1e-3f);
    EXPECT_NEAR(m->Position().y, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m->Velocity().Magnitude(), 0.0f);
    // Longer than Box2D moves a body in one step (2 units): still there after one step, both kinds.
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        m->SetBodyType(type);
        // Without this the dynamic pass would pick up gravity and fail both the y and the velocity
        // checks.
        m->SetGravityScale(0);
        // From (-4,1) this is a move of (30,-20), about 36 units and far beyond the 2-unit limit.
        m->MovePosition({26, -19});
        rt.RunFrames(2);
        EXPECT_NEAR(m->Position().x, 26.0f, 1e-3f);
        EXPECT_NEAR(m->Position().y, -19.0f, 1e-3f);
        EXPECT_NEAR(mover.GetTransform().Position().x, 26.0f, 1e-3f);
        EXPECT_FLOAT_EQ(m->Velocity().Magnitude(), 0.0f);
        // Going back to the start gives the second body type the same long move as the first.
        m->MovePosition({-4, 1});
        rt.RunFrames(2);
    }
    m->SetBodyType(RigidbodyType2D::Kinematic);
    m->MoveRotation(45);
    rt.RunFrames(2);
    // The angle is in degrees and turns about z.
    EXPECT_NEAR(mover.GetTransform().EulerAngles().z, 45.0f, 0.01f);

    // A static body ignores gravity; switched to dynamic it falls.
    SceneObject& disc = Ball("disc", {5, 5});
    auto* d = disc.GetComponent<Rigidbody2D>();
    d->SetBodyType(RigidbodyType2D::Static);
    rt.Run(0.5);
    EXPECT_FLOAT_EQ(d->Position().y, 5.0f);
    d->SetBodyType(RigidbodyType2D::Dynamic);
    // Set after the switch because Box2D gives a static body no velocity.
    d->SetVelocity({8, -8});
    rt.RunFrames(3);
    EXPECT_LT(d->Position().y, 5.0f);
    EXPECT_GT(d->Position().x, 5.0f);
}

TEST(Physics2D, NotSimulatedBodiesTakeNoPartAndSleepingBodiesWake) {
    Runtime rt;
    // The top face is at y 0, so a ball of radius 0.25 at y 0.25 starts out touching the floor and
    // soon falls asleep.
    StaticBox("floor", {0, -0.25f}, {10, 0.5f});
    SceneObject& ball = Ball("ball", {0, 0.25f});
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rt.Run(2.0);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());

    rb->SetSimulated(false);
    // No frame runs between the switch and this query, so the body has to leave the world at once.
    // The query after switching back relies on the same rule.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.25f}), nullptr);
    const float y = rb->Position().y;
    rt.Run(0.5);
    EXPECT_FLOAT_EQ(rb->Position().y, y) << "no gravity while not simulated";
    rb->SetSimulated(true);
    EXPECT_EQ(&Physics2D::OverlapPoint({0, 0.25f})->Owner(), &ball);
}

TEST(Physics2D, CollidersFollowScaleOffsetAndParentBodies) {
    Runtime rt;
    // A child collider attaches to the body on its parent.
    SceneObject& root = SceneObject::Create("root");
    root.AddComponent<Rigidbody2D>().SetGravityScale(0);
    SceneObject& part = SceneObject::Create("part", &root);
    part.GetTransform().SetLocalPosition({2, 0, 0});
    auto& box = part.AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.AttachedRigidbody(), root.GetComponent<Rigidbody2D>());
    // The collider sits at x 2 through its own object's position, although the body is on the
    // parent at the origin.
    EXPECT_TRUE(box.OverlapPoint({2.4f, 0}));

    part.GetTransform().SetLocalScale({2, 1, 1});
    rt.RunFrames(2);
    // The point is 0.9 from the box centre, so at a scale of 2 it needs an unscaled half width of
    // at least 0.45.
    EXPECT_TRUE(box.OverlapPoint({2.9f, 0})) << "scale applies to the size";
    box.SetOffset({0, 3});
    // The offset takes effect without a frame in between. The box moves from (2,0) to (2,3), which
    // leaves its old centre empty.
    EXPECT_TRUE(box.OverlapPoint({2, 3}));
    EXPECT_FALSE(box.OverlapPoint({2, 0}));

    // Removing the body leaves the collider static where it is.
    DestroyImmediate(root.GetComponent<Rigidbody2D>());
    // The collider must drop its link to the destroyed body and still keep its place in the world.
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    EXPECT_TRUE(box.OverlapPoint({2, 3}));
    // A body added later takes the collider over again.
    auto& again = root.AddComponent<Rigidbody2D>();
    // The collider is on a child and was there first, so adding a body has to search the children
    // for colliders to take over.
    EXPECT_EQ(box.AttachedRigidbody(), &again);

    // Deactivating the object removes it from the world; reactivating brings it back.
    root.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 3}), nullptr);
    root.SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 3}), &box);
}

TEST(Physics2D, PolygonCollidersSplitConcaveOutlines) {
    Runtime rt;
    SceneObject& o = SceneObject::Create("u");
    auto& poly = o.AddComponent<PolygonCollider2D>();
    // A U shape: the notch between the arms is outside.
    poly.SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    // The four points lie in the left arm, the right arm, the base and the notch. Box2D polygons
    // are convex, so a single hull around the outline would wrongly contain the notch; only a
    // split into convex pieces passes all four.
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 2.5f}));
    EXPECT_TRUE(poly.OverlapPoint({2.5f, 2.5f}));
    EXPECT_TRUE(poly.OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly.OverlapPoint({1.5f, 2.0f}));
    // Degenerate outlines give no shape rather than a wrong one.
    poly.SetPoints({{0, 0}, {1, 1}, {2, 2}});
    // The three points lie on one line and enclose no area. The query point is on that line, so a
    // leftover sliver or the old U shape could show up here.
    EXPECT_FALSE(poly.OverlapPoint({1, 1}));
    // A valid outline after a degenerate one has to bring the shape back.
    poly.SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 0.5f}));
}

TEST(Physics2D, FieldTablesCopyBodiesAndColliders) {
    Runtime rt;
    SceneObject& original = SceneObject::Create("fruit");
    auto& rb = original.AddComponent<Rigidbody2D>();
    rb.SetMass(3);
    rb.SetGravityScale(0.5f);
    rb.SetConstraints(kFreezeRotation);
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    auto& circle = original.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.7f);
    circle.SetIsTrigger(true);
    circle.SetOffset({0.1f, 0.2f});
    circle.SetSharedMaterial({0.1f, 0.9f});
    original.GetTransform().SetPosition({4, 4, 0});

    // Only the original went through the setters, so each value matched below must have come
    // across in the copy.
    SceneObject& copy = Instantiate(original, nullptr, true);
    auto* crb = copy.GetComponent<Rigidbody2D>();
    auto* cc = copy.GetComponent<CircleCollider2D>();
    ASSERT_TRUE(crb && cc);
    EXPECT_FLOAT_EQ(crb->Mass(), 3);
    EXPECT_FLOAT_EQ(crb->GravityScale(), 0.5f);
    EXPECT_EQ(crb->Constraints(), kFreezeRotation);
    EXPECT_EQ(crb->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(cc->Radius(), 0.7f);
    EXPECT_TRUE(cc->IsTrigger());
    EXPECT_EQ(cc->Offset(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(cc->SharedMaterial(), (PhysicsMaterial2D{0.1f, 0.9f}));
    // The copied collider must attach to the copied body, not to the original's.
    EXPECT_EQ(cc->AttachedRigidbody(), crb);

    nlohmann::json j;
    // Each field writes itself into the JSON slot of its own name. The body type comes out as its
    // name, the constraints as a number.
    for (const auto* f : Rigidbody2D::StaticType().AllFields()) f->write(rb, j[f->name], nullptr);
    EXPECT_EQ(j["bodyType"], "Kinematic");
    EXPECT_EQ(j["constraints"], kFreezeRotation);
}

TEST(Physics2D, TheBodysMassNotItsShapesSetsItsResponse) {
    Runtime rt;
    Physics2D::SetGravity({0, 0});
    // Box2D works out mass from shape area and density by default, so the cases vary radius and
    // collider count to show that neither affects the response.
    struct Case {
        float mass, radius;
        int colliders;
    };
    for (Case c : {Case{1, 0.5f, 1}, Case{2, 0.5f, 1}, Case{2, 3.0f, 1}, Case{4, 0.5f, 3}}) {
        SceneObject& o = Ball("b", {0, 0}, c.radius);
        // Starts at 1 because Ball has already added the first collider.
        for (int i = 1; i < c.colliders; ++i) o.AddComponent<CircleCollider2D>().SetOffset({0.5f * static_cast<float>(i), 0});
        auto* rb = o.GetComponent<Rigidbody2D>();
        rb->SetMass(c.mass);
        rb->AddForce({2, 0}, ForceMode2D::Impulse);
        // An impulse of 2 gives a speed of 2 / mass: 2, 1, 1 and 0.5 for the four cases. It shows
        // at once, with no step run.
        EXPECT_NEAR(rb->Velocity().x, 2 / c.mass, 1e-5f) << c.mass << " kg, radius " << c.radius;
        DestroyImmediate(&o);
    }
}

TEST(Physics2D, TemplatesMakeBodiesAndCollidersByName) {
    Runtime rt;
    // Comes before the template is used, so that the "$type" names can be resolved.
    RegisterPhysicsTypes();
    // Has to exist before Parse so that messages from parsing and from instantiating are both
    // caught.
    LogCapture log;
    auto tpl = Template::Parse(R"({
        "name": "Fruit3", "transform": {"localPosition": [1, 2, 0]},
        "components": [
          {"$type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 2, "constraints": 4, "gravityScale": 0},
          {"$type": "CircleCollider2D", "radius": 0.4, "isTrigger": true, "sharedMaterial": {"friction": 0.1}},
          {"$type": "BoxCollider2D", "size": [1, 0.2], "offset": [0, -1]},
          {"$type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]})",
                               "fruit.tpl.json");
    ASSERT_TRUE(tpl);
    SceneObject* fruit = tpl->Instantiate();
    ASSERT_NE(fruit, nullptr);
    // A problem in the template would be logged with its file name. The message calls front() only
    // when the check fails, and then the log holds at least one text.
    EXPECT_FALSE(log.Contains("fruit.tpl.json")) << log.Texts().front();
    auto* rb = fruit->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->Constraints(), kFreezeRotation);
    EXPECT_EQ(rb->AttachedColliders().size(), 3u);
    // The template gives only the friction; the value left out is expected to be 0.
    EXPECT_EQ(fruit->GetComponent<CircleCollider2D>()->SharedMaterial(), (PhysicsMaterial2D{0.1f, 0.0f}));
    // The object is at (1,2), and each point lies in one shape only. This one is 0.3 from the
    // centre of the circle of radius 0.4. The next is in the box, which spans x 0.5 to 1.5 and y
    // 0.9 to 1.1. The last is (0.6,0.3) in the triangle's own space, inside its slanted edge but
    // 0.67 from the circle's centre.
    EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 2}), fruit->GetComponent<CircleCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.45f, 1.0f}), fruit->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.6f, 2.3f}), fruit->GetComponent<PolygonCollider2D>());
}
