/*
 * Runs the Box2D world of a runtime: steps it, answers overlap and ray queries, and turns contacts
 * between fixtures into callbacks between colliders. During a step Box2D's contact callbacks count
 * fixture contacts per collider pair and queue enter and exit events. Handlers run only once Box2D
 * is done, because its world must not be changed while it is locked. Queries sync moved transforms
 * first and, for their own length, place bodies with a pending move at its target. The step and
 * the queries share the lists of live bodies and colliders, which hold plain pointers, so these
 * must be removed before they die.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <box2d/box2d.h>

#include "engine/core/life_cycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Length of a ray with no limit (world units; the playfield is about 11 x 19).
constexpr float kUnlimitedRay = 100000.0f;

// Relies on each fixture carrying its Collider2D in the user data; callers do not check for null.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A layer outside 0 to 31 has no bit and passes every mask; the range test also keeps the shift
// defined. Mask 5 selects layers 0 and 2.
bool InMask(const Collider2D& c, int mask) {
    const int layer = c.Owner().Layer();
    return layer < 0 || layer > 31 || (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

// The fixture takes part in a query with this mask and trigger rule.
bool Wanted(b2Fixture* f, int mask, QueryTriggers triggers) {
    return InMask(*ColliderOf(f), mask) && !(triggers == QueryTriggers::Skip && f->IsSensor());
}

// Calls `fn` with each fixture whose broad-phase box overlaps `box` until it returns false.
class AabbQuery : public b2QueryCallback {
public:
    explicit AabbQuery(std::function<bool(b2Fixture*)> fn) : m_Fn(std::move(fn)) {}
    bool ReportFixture(b2Fixture* f) override { return m_Fn(f); }

private:
    std::function<bool(b2Fixture*)> m_Fn;
};

// Box2D reports fixtures in no set order along the ray. Returning the fraction shortens the ray to
// that hit, so the last accepted report is the nearest one.
class ClosestRay : public b2RayCastCallback {
public:
    ClosestRay(int mask, QueryTriggers triggers) : m_Mask(mask), m_Triggers(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Wanted(f, m_Mask, m_Triggers)) return -1;  // ignore and go on
        hit = f;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;  // only nearer hits from now on
    }
    b2Fixture* hit = nullptr;
    b2Vec2 hitPoint{0, 0}, hitNormal{0, 0};
    float hitFraction = 0;

private:
    int m_Mask;
    QueryTriggers m_Triggers;
};

// A collider made of several pieces is reported once per fixture; this keeps it in the results
// once, at its first place.
void AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

}  // namespace

// Box2D calls these inside its step; they only record what happened.
class PhysicsWorld::ContactListener : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld& world) : m_World(world) {}
    void BeginContact(b2Contact* contact) override { m_World.BeginContact(contact); }
    void EndContact(b2Contact* contact) override {
        m_World.EndContact(contact->GetFixtureA(), contact->GetFixtureB());
    }

private:
    PhysicsWorld& m_World;
};

// The hash depends on the order of a and b, as does equality, so BeginContact and EndContact must
// both put the lower address first.
std::size_t PhysicsWorld::PairKeyHash::operator()(const PairKey& k) const noexcept {
    const std::size_t a = std::hash<const void*>()(k.a), b = std::hash<const void*>()(k.b);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : m_Runtime(runtime), m_World(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      m_Listener(std::make_unique<ContactListener>(*this)) {
    // The listener and the hook below both keep this object's address, so the destructor has to
    // undo both.
    m_World->SetContactListener(m_Listener.get());
    m_Hook = m_Runtime.AddPhaseHook(FramePhase::FixedUpdate, [this] { Simulate(FrameTime::kFixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    m_Runtime.RemovePhaseHook(m_Hook);
    // Members die in reverse order, the listener before the world, so the world must not keep a
    // pointer to it.
    m_World->SetContactListener(nullptr);
    // The scene is normally gone by now; anything left forgets the bodies the world frees.
    for (Rigidbody2D* rb : m_Bodies) {
        rb->m_Body = nullptr;
        rb->m_WorldIndex = -1;
    }
    for (Collider2D* c : m_Colliders) {
        c->m_Body = nullptr;
        c->m_Rigidbody = nullptr;
        c->m_Fixtures.clear();
        c->m_WorldIndex = -1;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Current().Service<PhysicsWorld>(); }

Vector2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = m_World->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    m_World->SetGravity({gravity.x, gravity.y});
    // Box2D does not apply gravity to sleeping bodies, so without this a resting body would ignore
    // the change.
    for (Rigidbody2D* rb : m_Bodies) rb->WakeUp();
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) { return m_World->CreateBody(&def); }

// Box2D ends the body's touching contacts here, which reaches EndContact and queues exits even
// outside a step.
void PhysicsWorld::DestroyBody(b2Body* body) { m_World->DestroyBody(body); }

void PhysicsWorld::AddRigidbody(Rigidbody2D& body) {
    // The stored index lets RemoveRigidbody find the entry without a search.
    body.m_WorldIndex = static_cast<int>(m_Bodies.size());
    m_Bodies.push_back(&body);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& body) {
    const int i = body.m_WorldIndex;
    if (i < 0) return;
    // The last entry fills the gap, so removal takes constant time but changes the order: taking B
    // from A, B, C, D leaves A, D, C, with D now at index 1.
    m_Bodies[static_cast<std::size_t>(i)] = m_Bodies.back();
    m_Bodies[static_cast<std::size_t>(i)]->m_WorldIndex = i;
    m_Bodies.pop_back();
    // Must come last: if the body was itself the final entry, the lines above have just written i
    // back into it.
    body.m_WorldIndex = -1;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    // Adding a collider that is already listed does nothing.
    if (collider.m_WorldIndex >= 0) return;
    collider.m_WorldIndex = static_cast<int>(m_Colliders.size());
    m_Colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    const int i = collider.m_WorldIndex;
    if (i < 0) return;
    m_Colliders[static_cast<std::size_t>(i)] = m_Colliders.back();
    m_Colliders[static_cast<std::size_t>(i)]->m_WorldIndex = i;
    m_Colliders.pop_back();
    collider.m_WorldIndex = -1;
}

void PhysicsWorld::Simulate(float dt) {
    // The flag stays set while handlers run, so a handler cannot start a nested step, which would
    // consume and clear the event queue the outer step is still reading.
    if (m_Stepping) {
        log::Error("Physics step asked for inside a physics step; ignored");
        return;
    }
    m_Stepping = true;
    // These loops walk the live lists directly, so BeforeStep and AfterStep must not add or remove
    // bodies or colliders.
    for (Rigidbody2D* rb : m_Bodies) rb->BeforeStep(dt);
    for (Collider2D* c : m_Colliders) c->BeforeStep();
    m_World->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* rb : m_Bodies) rb->AfterStep();

    // Stays of this step: pairs that touched before it and still do, while a body is awake.
    m_StayScratch.clear();
    for (const auto& [key, pair] : m_Pairs) {
        // A pair gets its enter in this step and its first stay in the next one at the earliest.
        if (pair.enteredThisStep) continue;
        // The keys are plain pointers, so a collider's pairs must be gone, through EndContact,
        // before the collider is freed.
        const b2Body* ba = key.a->m_Body;
        const b2Body* bb = key.b->m_Body;
        if ((ba && ba->IsAwake()) || (bb && bb->IsAwake())) {
            m_StayScratch.push_back({EventKind::Stay, pair.trigger, pair.a, pair.b, {}, {}, pair.serial});
        }
    }
    // The map has no dependable order; sorting by serial delivers stays in the order the pairs
    // began to touch.
    std::sort(m_StayScratch.begin(), m_StayScratch.end(), [](const Event& x, const Event& y) { return x.serial < y.serial; });
    for (auto& [key, pair] : m_Pairs) pair.enteredThisStep = false;
    // Handlers may destroy things, which queues exits; those are delivered in the same pass.
    std::vector<Event> stays = std::move(m_StayScratch);
    // Handlers can append to m_Events and make it reallocate, so the loop uses an index and moves
    // each event out before delivering it. With two events queued, an exit caused by the first
    // handler becomes the third and is still delivered before the stays.
    std::size_t delivered = 0;
    while (delivered < m_Events.size()) {
        Event e = std::move(m_Events[delivered++]);
        Deliver(e);
    }
    for (const Event& e : stays) Deliver(e);
    // Picks up exits that the stay handlers caused.
    while (delivered < m_Events.size()) {
        Event e = std::move(m_Events[delivered++]);
        Deliver(e);
    }
    // Cleared only after delivery, since `delivered` counts from the front. Exits queued between
    // steps wait here and go out first in the next step.
    m_Events.clear();
    // Gives the buffer back so its capacity is reused.
    m_StayScratch = std::move(stays);
    m_Stepping = false;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    // Orders the two colliders by address so the pair has one key whichever way round Box2D
    // reports the fixtures.
    const bool swap = cb < ca;
    if (swap) std::swap(ca, cb);
    Pair& pair = m_Pairs[PairKey{ca, cb}];
    // Counts fixture contacts. When a second piece of the same collider touches, the count goes
    // from 1 to 2 and no second enter is queued.
    if (pair.fixtureContacts++ > 0) return;
    pair.a = ca;
    pair.b = cb;
    // Fixed at the first contact, so stays and the exit are of the same kind as the enter.
    pair.trigger = fa->IsSensor() || fb->IsSensor();
    pair.enteredThisStep = true;
    pair.serial = ++m_NextPairSerial;

    Event e{EventKind::Enter, pair.trigger, ca, cb, {}, {}, 0};
    const b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
    // Always b minus a after the swap. With va = (3,0) and vb = (1,0) it is (-2,0) unswapped and
    // (2,0) swapped.
    e.relativeVelocity = swap ? Vector2(va.x - vb.x, va.y - vb.y) : Vector2(vb.x - va.x, vb.y - va.y);
    if (!pair.trigger) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        // Box2D's normal points from fixture A to fixture B, so it is flipped when the colliders
        // were swapped.
        const float sign = swap ? -1.0f : 1.0f;
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            e.contacts.push_back({{m.points[i].x, m.points[i].y}, {m.normal.x * sign, m.normal.y * sign}});
        }
    }
    m_Events.push_back(std::move(e));
}

void PhysicsWorld::EndContact(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (cb < ca) std::swap(ca, cb);
    auto it = m_Pairs.find(PairKey{ca, cb});
    // Only the last fixture contact to end makes an exit: a count of 2 drops to 1 and returns, a
    // count of 1 drops to 0 and goes on. An unknown pair is ignored.
    if (it == m_Pairs.end() || --it->second.fixtureContacts > 0) return;
    // Must be queued before the erase, which frees the pair it copies from.
    m_Events.push_back({EventKind::Exit, it->second.trigger, it->second.a, it->second.b, {}, {}, 0});
    m_Pairs.erase(it);
}

void PhysicsWorld::Deliver(const Event& e) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    // If either collider has been freed since the event was queued, neither side hears of it.
    if (!a || !b) return;
    DeliverTo(*a, *b, e, true);
    // Looked up again because a handler on the first side may have freed either collider.
    a = e.a.Get();
    b = e.b.Get();
    if (a && b) DeliverTo(*b, *a, e, false);
}

void PhysicsWorld::DeliverTo(Collider2D& self, Collider2D& other, const Event& e, bool selfIsA) {
    // Handlers on the collider's object, then on its body's object when that is another one.
    std::vector<Ref<Component>> targets;
    auto collect = [&targets](const SceneObject& o) {
        // Handlers are held as component references, which notice when the component dies. The
        // list is complete before the first call, so a handler added during a callback does not
        // get this event.
        for (ICollisionHandler2D* h : o.GetComponents<ICollisionHandler2D>()) targets.emplace_back(dynamic_cast<Component*>(h));
    };
    collect(self.Owner());
    // Without the owner check, a body on the collider's own object would have its handlers called
    // twice.
    if (Rigidbody2D* rb = self.AttachedRigidbody(); rb && &rb->Owner() != &self.Owner()) collect(rb->Owner());
    if (targets.empty()) return;

    const Ref<Collider2D> selfRef(&self), otherRef(&other);
    Collision2D collision;
    // Trigger callbacks receive just the other collider, so the collision record stays empty for
    // them.
    if (!e.trigger) {
        collision.collider = otherRef;
        collision.otherCollider = selfRef;
        collision.rigidbody = other.AttachedRigidbody();
        collision.otherRigidbody = self.AttachedRigidbody();
        // The receiver wants the other's velocity minus its own: for a that is the stored b minus
        // a, for b the opposite.
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
        collision.contacts = e.contacts;
        // Stored normals point from a to b; the receiver's point from the other collider to it.
        if (selfIsA) {
            for (auto& c : collision.contacts) c.normal = -c.normal;
        }
    }
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        // Checked before each call, since the previous handler may have destroyed this component
        // or one of the colliders.
        if (!c || !selfRef || !otherRef) continue;
        auto* h = dynamic_cast<ICollisionHandler2D*>(c);
        Collider2D& o = *otherRef.Get();
        switch (e.kind) {
            case EventKind::Enter:
                if (e.trigger) LifeCycle::Call("OnTriggerEnter2D", *c, [&] { h->OnTriggerEnter2D(o); });
                else LifeCycle::Call("OnCollisionEnter2D", *c, [&] { h->OnCollisionEnter2D(collision); });
                break;
            case EventKind::Stay:
                if (e.trigger) LifeCycle::Call("OnTriggerStay2D", *c, [&] { h->OnTriggerStay2D(o); });
                else LifeCycle::Call("OnCollisionStay2D", *c, [&] { h->OnCollisionStay2D(collision); });
                break;
            case EventKind::Exit:
                if (e.trigger) LifeCycle::Call("OnTriggerExit2D", *c, [&] { h->OnTriggerExit2D(o); });
                else LifeCycle::Call("OnCollisionExit2D", *c, [&] { h->OnCollisionExit2D(collision); });
                break;
        }
    }
}

// For the length of one query: moved transforms are synced, and bodies with a pending move
// stand at its target, then go back so the next step still drives them there.
class PhysicsWorld::QueryPoses {
public:
    explicit QueryPoses(const PhysicsWorld& world) {
        // With the lock held nothing is recorded, so the destructor has nothing to undo.
        if (world.m_World->IsLocked()) return;  // asked from inside Box2D's step: the world as it is
        world.SyncTransforms();
        for (Rigidbody2D* rb : world.m_Bodies) {
            Moved moved{rb, {0, 0}, 0};
            // Only bodies that were really shifted are recorded, along with the pose that PutBack
            // later receives.
            if (rb->StandAtPendingMove(moved.position, moved.angle)) m_Moved.push_back(moved);
        }
    }
    ~QueryPoses() {
        for (auto it = m_Moved.rbegin(); it != m_Moved.rend(); ++it) it->body->PutBack(it->position, it->angle);
    }
    // A copy would put the same bodies back twice.
    QueryPoses(const QueryPoses&) = delete;
    QueryPoses& operator=(const QueryPoses&) = delete;

private:
    struct Moved {
        Rigidbody2D* body;
        b2Vec2 position;
        float angle;
    };
    std::vector<Moved> m_Moved;
};

void PhysicsWorld::SyncTransforms() const {
    // Tests Box2D's lock and not m_Stepping, so contact handlers, which run after Box2D's own
    // step, can still sync and query.
    if (m_World->IsLocked()) return;
    for (Rigidbody2D* rb : m_Bodies) rb->SyncFromTransform();
    for (Collider2D* c : m_Colliders) c->BeforeStep();
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask, QueryTriggers triggers) const {
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask, triggers);
    // The first one the broad phase reports, which need not be the nearest or topmost.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask, QueryTriggers triggers) const {
    // Must live until the query is done; its destructor puts shifted bodies back on return.
    const QueryPoses poses(*this);
    std::vector<Collider2D*> out;
    const b2Vec2 p{point.x, point.y};
    AabbQuery query([&](b2Fixture* f) {
        // The box search yields only candidates; TestPoint decides on the exact shape.
        if (Wanted(f, layerMask, triggers) && f->TestPoint(p)) AddUnique(out, ColliderOf(f));
        return true;
    });
    // A small box around the point is enough to find the candidates.
    b2AABB box;
    box.lowerBound = {p.x - b2_linearSlop, p.y - b2_linearSlop};
    box.upperBound = {p.x + b2_linearSlop, p.y + b2_linearSlop};
    m_World->QueryAABB(&query, box);
    return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, int layerMask, QueryTriggers triggers) const {
    std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, int layerMask,
                                                       QueryTriggers triggers) const {
    const QueryPoses poses(*this);
    std::vector<Collider2D*> out;
    b2CircleShape circle;
    // A negative radius acts as its absolute value, which also keeps the lower bound of the box
    // below the upper one.
    circle.m_radius = std::fabs(radius);
    const b2Transform at({center.x, center.y}, b2Rot(0));
    AabbQuery query([&](b2Fixture* f) {
        if (!Wanted(f, layerMask, triggers)) return true;
        Collider2D* c = ColliderOf(f);
        // A shape may have several children; one overlapping child is enough to count the
        // collider.
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            if (b2TestOverlap(f->GetShape(), child, &circle, 0, f->GetBody()->GetTransform(), at)) {
                AddUnique(out, c);
                break;
            }
        }
        return true;
    });
    b2AABB box;
    box.lowerBound = {center.x - circle.m_radius, center.y - circle.m_radius};
    box.upperBound = {center.x + circle.m_radius, center.y + circle.m_radius};
    m_World->QueryAABB(&query, box);
    return out;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                   QueryTriggers triggers) const {
    RaycastHit2D result;
    const float len = direction.Magnitude();
    const float length = distance < 0 ? kUnlimitedRay : distance;
    // A zero or non-finite direction, a zero distance or an infinite one gives an empty result.
    // NaN slips past the `<=` tests, hence the finite checks.
    if (len <= 0 || length <= 0 || !std::isfinite(len) || !std::isfinite(length)) return result;
    const Vector2 dir = direction / len;
    const Vector2 end = origin + dir * length;
    // Built after the early return, so a ray that cannot hit costs no sync.
    const QueryPoses poses(*this);
    ClosestRay ray(layerMask, triggers);
    m_World->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    if (!ray.hit) return result;
    result.collider = ColliderOf(ray.hit);
    result.point = {ray.hitPoint.x, ray.hitPoint.y};
    result.normal = {ray.hitNormal.x, ray.hitNormal.y};
    result.fraction = ray.hitFraction;
    // Box2D's fraction is relative to the whole ray: 0.25 on a ray of length 8 is a distance of 2.
    result.distance = ray.hitFraction * length;
    return result;
}

SceneObject* Collision2D::GameObject() const {
    Collider2D* c = collider.Get();
    return c ? &c->Owner() : nullptr;
}

}  // namespace engine
