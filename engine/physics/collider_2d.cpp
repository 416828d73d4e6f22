/*
 * Keeps an object's Box2D fixtures in step with its transform, its shape values and the body it
 * belongs to. Attach picks a Rigidbody2D or makes a static body, then turns the pieces from
 * BuildPieces into fixtures. Later changes go through SyncGeometry, which compares fresh pieces
 * with m_Pieces and edits or rebuilds the fixtures. A null m_Body means the collider is not live,
 * and setters then just store their value. m_Fixtures and m_Pieces run in parallel, one fixture
 * per piece, and must change together.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Fills only the shape that matches the piece's kind, so callers pass a dummy for the other.
void SetShape(const ShapePiece& piece, b2CircleShape& circle, b2PolygonShape& polygon) {
    if (piece.circle) {
        circle.m_p = {piece.center.x, piece.center.y};
        circle.m_radius = piece.radius;
        return;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    // Capped because `v` has b2_maxPolygonVertices slots; points beyond that are not used.
    const int n = static_cast<int>(std::min<std::size_t>(piece.points.size(), b2_maxPolygonVertices));
    for (int i = 0; i < n; ++i) v[i] = {piece.points[static_cast<std::size_t>(i)].x, piece.points[static_cast<std::size_t>(i)].y};
    polygon.Set(v, n);
}

}  // namespace

const TypeInfo& Collider2D::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Collider2D>("Collider2D", &Behaviour::StaticType())
                                     .Property("offset", &Collider2D::Offset, &Collider2D::SetOffset)
                                     .Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger)
                                     .Property("sharedMaterial", &Collider2D::SharedMaterial, &Collider2D::SetSharedMaterial);
    return info;
}

Collider2D::~Collider2D() = default;

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == m_Offset) return;
    m_Offset = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == m_IsTrigger) return;
    m_IsTrigger = trigger;
    if (!m_Body) return;
    // New fixtures: the pairs this collider was in end (exit) and begin again as the new kind.
    DestroyFixtures();
    // CreateFixtures reads m_IsTrigger, so the new value has to be stored before this call.
    CreateFixtures(BuildPieces(CurrentFrame()));
    if (m_Rigidbody) m_Rigidbody->ApplyMass();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D material) {
    m_Material = material;
    for (b2Fixture* f : m_Fixtures) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
    if (!m_Body) return;
    // A contact keeps the friction and restitution mixed when it began, so existing contacts must
    // be told to mix them again. Contacts of other colliders on the same body are recomputed too,
    // from their unchanged values.
    for (b2ContactEdge* e = m_Body->GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    // One piece containing the point is enough, and triggers count as well. Without fixtures the
    // answer is false.
    for (const b2Fixture* f : m_Fixtures) {
        if (f->TestPoint({point.x, point.y})) return true;
    }
    return false;
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    // While not live there is nothing to update: Attach builds from the current values later.
    if (m_Body) SyncGeometry();
}

// The search starts at the collider's own object, so a body there wins over one on a parent. A
// disabled body, or one without a Box2D body, is passed over and the search goes on upward.
Rigidbody2D* Collider2D::FindBody() const {
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) {
            if (rb->m_Body && rb->IsActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

ShapeFrame Collider2D::CurrentFrame() const {
    const Transform& t = GetTransform();
    // Depends on m_Rigidbody, so Attach must choose the body before it asks for a frame. A static
    // collider is measured against its own transform.
    const Transform& bodyTransform = m_Rigidbody ? m_Rigidbody->GetTransform() : t;
    ShapeFrame f;
    f.colliderToWorld = t.LocalToWorld();
    const Vector3 s = t.LossyScale();
    f.lossyScale = {s.x, s.y};
    f.bodyPosition = bodyTransform.Position().xy();
    f.bodyAngleRadians = bodyTransform.EulerAngles().z * kDeg2Rad;
    return f;
}

void Collider2D::Attach() {
    if (m_Body) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    if (Rigidbody2D* rb = FindBody()) {
        m_Rigidbody = rb;
        m_Body = rb->m_Body;
        m_OwnsBody = false;
        rb->m_Colliders.push_back(this);
    } else {
        const Transform& t = GetTransform();
        const Vector3 p = t.Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = t.EulerAngles().z * kDeg2Rad;
        m_Body = world.CreateBody(def);
        m_OwnsBody = true;
    }
    CreateFixtures(BuildPieces(CurrentFrame()));
    // Lets BeforeStep skip this collider until its transform changes again.
    m_SyncedVersion = GetTransform().Version();
    // Box2D recomputes a body's mass from fixture densities when fixtures are added or destroyed,
    // so the rigid body's own mass is applied after them.
    if (m_Rigidbody) m_Rigidbody->ApplyMass();
}

void Collider2D::Detach() {
    if (!m_Body) return;
    // Has to come while m_Body is still set, since the fixtures are destroyed through it.
    DestroyFixtures();
    if (m_OwnsBody) {
        PhysicsWorld::Get().DestroyBody(m_Body);
    } else if (m_Rigidbody) {
        std::erase(m_Rigidbody->m_Colliders, this);
        m_Rigidbody->ApplyMass();
    }
    // The null makes a second Detach do nothing and allows the next Attach.
    m_Body = nullptr;
    m_Rigidbody = nullptr;
    m_OwnsBody = false;
}

void Collider2D::Reattach() {
    if (!IsActiveAndEnabled() || IsDestroyRequested()) return;
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) return;  // being deactivated: its own OnDisable follows
    }
    // Attach returns early while m_Body is set, so the old link must go first; FindBody then
    // searches afresh.
    Detach();
    Attach();
}

void Collider2D::CreateFixtures(const std::vector<ShapePiece>& pieces) {
    m_Pieces = pieces;
    for (const ShapePiece& piece : pieces) {
        // The shapes can live on the stack because CreateFixture clones them.
        b2CircleShape circle;
        b2PolygonShape polygon;
        SetShape(piece, circle, polygon);
        b2FixtureDef def;
        def.shape = piece.circle ? static_cast<const b2Shape*>(&circle) : &polygon;
        def.density = 1.0f;  // the body sets its own mass; density only shares it out
        def.friction = m_Material.friction;
        def.restitution = m_Material.bounciness;
        def.isSensor = m_IsTrigger;
        // Leads from a bare b2Fixture back to its collider.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        m_Fixtures.push_back(m_Body->CreateFixture(&def));
    }
}

void Collider2D::DestroyFixtures() {
    if (m_Body) {
        for (b2Fixture* f : m_Fixtures) m_Body->DestroyFixture(f);
    }
    m_Fixtures.clear();
    m_Pieces.clear();
}

void Collider2D::SyncGeometry() {
    std::vector<ShapePiece> pieces = BuildPieces(CurrentFrame());
    // Stored before the comparison, so a transform change that leaves the pieces equal is not
    // examined again at the next step.
    m_SyncedVersion = GetTransform().Version();
    // Equal pieces mean nothing moved relative to the body; leaving here keeps contacts and sleep
    // undisturbed.
    if (pieces == m_Pieces) return;
    // The counts are compared first, which keeps the index into m_Pieces in range. A box that goes
    // from one piece to none is rebuilt.
    bool sameKinds = pieces.size() == m_Pieces.size();
    for (std::size_t i = 0; sameKinds && i < pieces.size(); ++i) sameKinds = pieces[i].circle == m_Pieces[i].circle;
    if (sameKinds) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // This is the fixture's own copy of the shape, so edits act on it directly. The casts
            // below hold because sameKinds has matched each kind.
            b2Shape* shape = m_Fixtures[i]->GetShape();
            if (pieces[i].circle) {
                auto* c = static_cast<b2CircleShape*>(shape);
                b2PolygonShape unused;
                SetShape(pieces[i], *c, unused);
            } else {
                b2CircleShape unused;
                SetShape(pieces[i], unused, *static_cast<b2PolygonShape*>(shape));
            }
        }
        m_Pieces = std::move(pieces);
        // Moves the fixtures' broad-phase boxes to the new shapes.
        m_Body->SetTransform(m_Body->GetPosition(), m_Body->GetAngle());
        // A sleeping body is not simulated and would not react to its new shape.
        if (m_Body->GetType() != b2_staticBody) m_Body->SetAwake(true);
    } else {
        DestroyFixtures();
        CreateFixtures(pieces);
    }
    if (m_Rigidbody) m_Rigidbody->ApplyMass();
}

void Collider2D::BeforeStep() {
    const Transform& t = GetTransform();
    if (t.Version() == m_SyncedVersion) return;
    // The static body moves before SyncGeometry, which builds pieces relative to the transform's
    // new pose. A collider on a Rigidbody2D skips this, as that body is not its own to move.
    if (m_OwnsBody) {
        const Vector3 p = t.Position();
        m_Body->SetTransform({p.x, p.y}, t.EulerAngles().z * kDeg2Rad);
        // Bodies resting on a moved static collider must notice it.
        for (b2ContactEdge* e = m_Body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }
    SyncGeometry();
}

}  // namespace engine
