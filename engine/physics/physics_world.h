#pragma once
// PhysicsWorld: the runtime's one Box2D world. It steps in the FixedUpdate phase (after the
// behaviours' FixedUpdate) every 0.02 s of scaled time: bodies and static colliders first follow
// transforms moved since the last step, then Box2D steps, then every awake body writes its pose back
// to its transform, then the contact callbacks of the step run (see ICollisionHandler2D).
// Queries see the world as it stands when they are asked: bodies and colliders first follow
// transforms moved since the last step (a spinning target, a tweened knife), and a body with a
// pending MovePosition/MoveRotation is seen at its target. They hit triggers unless told to skip
// them; bodies that are not simulated are invisible to them. Units: world units (= Box2D metres),
// seconds, degrees at the API.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/physics/collision_2d.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
struct b2BodyDef;

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;  // null: nothing was hit
    Vector2 point;             // world units
    Vector2 normal;            // surface normal at the point
    float distance = 0;        // from the origin, world units
    float fraction = 0;        // distance / the ray's length
    explicit operator bool() const { return static_cast<bool>(collider); }
};

// Layer mask bit i selects objects on layer i.
inline constexpr int kAllLayers = -1;

// Whether a query hits trigger colliders.
enum class QueryTriggers { Hit, Skip };

class PhysicsWorld : public RuntimeService {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // The current runtime's world, made on first use.
    static PhysicsWorld& Get();

    // World units/s²; (0, -9.81) at first.
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // One step of `dt` seconds with its transform sync and callbacks (the frame loop calls it with
    // the fixed step; tools and benchmarks may call it directly).
    void Simulate(float dt);

    // The first collider containing the point, or nullptr.
    Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Hit) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Hit) const;
    // Colliders overlapping the circle.
    Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Hit) const;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Hit) const;
    // The nearest collider along the ray (direction need not be unit length; a negative distance
    // means no limit). A ray that starts inside a collider does not hit that collider.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = -1, int layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Hit) const;

    // Brings bodies and colliders to transforms moved since the last step (every query does this
    // first; the step does it too).
    void SyncTransforms() const;

    // Number of collider pairs touching now (for tests and tools).
    std::size_t TouchingPairCount() const { return m_Pairs.size(); }

    // Internal: used by Rigidbody2D and Collider2D.
    b2Body* CreateBody(const b2BodyDef& def);
    void DestroyBody(b2Body* body);
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

private:
    class ContactListener;
    struct PairKey {
        const Collider2D* a;
        const Collider2D* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const noexcept;
    };
    struct Pair {
        Ref<Collider2D> a, b;
        int fixtureContacts = 0;
        bool trigger = false;
        bool enteredThisStep = false;
        std::uint64_t serial = 0;  // order of entering, for a stable order of stays
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        Ref<Collider2D> a, b;
        Vector2 relativeVelocity;  // b's velocity minus a's
        std::vector<ContactPoint2D> contacts;  // normals point from a to b
        std::uint64_t serial = 0;
    };

    class QueryPoses;
    void BeginContact(b2Contact* contact);
    void EndContact(b2Fixture* fa, b2Fixture* fb);
    void Deliver(const Event& e);
    void DeliverTo(Collider2D& self, Collider2D& other, const Event& e, bool selfIsA);

    Runtime& m_Runtime;
    std::unique_ptr<b2World> m_World;
    std::unique_ptr<ContactListener> m_Listener;
    std::vector<Rigidbody2D*> m_Bodies;     // live rigidbodies, not owned
    std::vector<Collider2D*> m_Colliders;   // live colliders, not owned
    std::unordered_map<PairKey, Pair, PairKeyHash> m_Pairs;
    std::vector<Event> m_Events;  // queued by Box2D's callbacks, delivered after the step
    std::vector<Event> m_StayScratch;
    std::uint64_t m_NextPairSerial = 0;
    int m_Hook = 0;
    bool m_Stepping = false;
};

// The current runtime's world, as static calls.
struct Physics2D {
    static Vector2 Gravity() { return PhysicsWorld::Get().Gravity(); }
    static void SetGravity(Vector2 g) { PhysicsWorld::Get().SetGravity(g); }
    static Collider2D* OverlapPoint(Vector2 p, int mask = kAllLayers, QueryTriggers t = QueryTriggers::Hit) {
        return PhysicsWorld::Get().OverlapPoint(p, mask, t);
    }
    static Collider2D* OverlapCircle(Vector2 c, float r, int mask = kAllLayers, QueryTriggers t = QueryTriggers::Hit) {
        return PhysicsWorld::Get().OverlapCircle(c, r, mask, t);
    }
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 c, float r, int mask = kAllLayers,
                                                     QueryTriggers t = QueryTriggers::Hit) {
        return PhysicsWorld::Get().OverlapCircleAll(c, r, mask, t);
    }
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = -1, int mask = kAllLayers,
                                QueryTriggers t = QueryTriggers::Hit) {
        return PhysicsWorld::Get().Raycast(origin, direction, distance, mask, t);
    }
    static void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
};

}  // namespace engine
