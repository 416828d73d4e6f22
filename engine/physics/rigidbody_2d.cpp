/*
 * Ties an object's transform to a Box2D body that exists from OnEnable to OnDisable. Settings are
 * stored here and also forwarded to a live body, so CreateBody can start from them, and
 * DestroyBody saves the velocities for the next body. Around a step, BeforeStep takes over a moved
 * transform and turns pending moves into velocities; AfterStep then restores the old velocities
 * and writes the pose to the transform. The transform version recorded by MarkSynced tells outside
 * changes from the writes made here. Angles are converted to radians at the Box2D calls.
 */
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Dynamic leaves the switch by its break, so it shares the final return with a value outside the
// enum.
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

}  // namespace

const TypeInfo& Rigidbody2D::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Rigidbody2D>("Rigidbody2D", &Behaviour::StaticType())
                                     .Property("bodyType", &Rigidbody2D::BodyType, &Rigidbody2D::SetBodyType)
                                     .Property("mass", &Rigidbody2D::Mass, &Rigidbody2D::SetMass)
                                     .Property("gravityScale", &Rigidbody2D::GravityScale, &Rigidbody2D::SetGravityScale)
                                     .Property("drag", &Rigidbody2D::Drag, &Rigidbody2D::SetDrag)
                                     .Property("angularDrag", &Rigidbody2D::AngularDrag, &Rigidbody2D::SetAngularDrag)
                                     .Property("constraints", &Rigidbody2D::Constraints, &Rigidbody2D::SetConstraints)
                                     .Property("simulated", &Rigidbody2D::Simulated, &Rigidbody2D::SetSimulated);
    return info;
}

Rigidbody2D::~Rigidbody2D() = default;

// The body must exist before colliders can attach to it, and ApplyMass runs last because it reads
// the centre and inertia from the attached fixtures.
void Rigidbody2D::OnEnable() {
    CreateBody();
    for (Collider2D* c : Owner().GetComponentsInChildren<Collider2D>()) {
        // Takes over live colliders that hang on another body or on none although their nearest
        // body is now this one. Those that already belong here, or to a body further down, are
        // left alone.
        if (c->IsActiveAndEnabled() && c->m_Rigidbody != this && c->FindBody() == this) {
            c->Detach();
            c->Attach();
        }
    }
    ApplyMass();
}

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
    PhysicsWorld& world = PhysicsWorld::Get();
    const Transform& t = GetTransform();
    const Vector3 p = t.Position();
    b2BodyDef def;
    def.type = ToBox2D(m_BodyType);
    def.position = {p.x, p.y};
    def.angle = t.EulerAngles().z * kDeg2Rad;
    def.linearVelocity = ToB2(m_InitialVelocity);
    def.angularVelocity = m_InitialAngularVelocity * kDeg2Rad;
    def.linearDamping = m_Drag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    // Only the rotation freeze has a Box2D flag; the X and Y freezes are kept by BeforeStep and
    // AfterStep.
    def.fixedRotation = (m_Constraints & kFreezeRotation) != 0;
    def.enabled = m_Simulated;
    // Leads from a Box2D body back to its component.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_Body = world.CreateBody(def);
    world.AddRigidbody(*this);
    // Needs m_Body, as it reads the body's angle. Without it the first SyncFromTransform could set
    // the same pose again.
    MarkSynced();
}

void Rigidbody2D::DestroyBody() {
    if (!m_Body) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    // The velocity survives a deactivation, as the other settings do.
    m_InitialVelocity = FromB2(m_Body->GetLinearVelocity());
    m_InitialAngularVelocity = m_Body->GetAngularVelocity() * kRad2Deg;
    // Moved to a local list, so that the last loop still knows the colliders once this body's own
    // list is empty.
    std::vector<Collider2D*> attached = std::move(m_Colliders);
    m_Colliders.clear();
    for (Collider2D* c : attached) {
        // The fixtures go while their body still exists, since destroying a Box2D body frees its
        // fixtures and would leave the colliders with dangling pointers.
        c->DestroyFixtures();
        c->m_Body = nullptr;
        c->m_Rigidbody = nullptr;
    }
    world.RemoveRigidbody(*this);
    world.DestroyBody(m_Body);
    m_Body = nullptr;
    // A move that no step has carried out is dropped, so it cannot fire on the next body.
    m_MoveTarget.reset();
    m_RotationTarget.reset();
    m_Moving = false;
    // Colliders that stay live fall back to the next body up, or become static.
    for (Collider2D* c : attached) c->Reattach();
}

// Scales the inertia of the density 1 shapes to the set mass. Box2D gives the inertia about the
// body's origin, so the centre's share is taken off, the rest scaled, and the share added again
// for the new mass. With shapes of mass 4, centre (1, 0) and I 6, the central part is 6 - 4 = 2; a
// set mass of 2 gives 2 * 2/4 + 2 * 1 = 3.
void Rigidbody2D::ApplyMass() {
    if (!m_Body || m_Body->GetType() != b2_dynamicBody) return;
    m_Body->ResetMassData();  // centre and inertia from the fixtures at density 1
    b2MassData shapes;
    m_Body->GetMassData(&shapes);
    b2MassData data;
    data.mass = std::max(m_Mass, 1e-4f);
    data.center = shapes.center;
    data.I = 0;
    const float centreSq = b2Dot(shapes.center, shapes.center);
    const float centralI = shapes.I - shapes.mass * centreSq;
    if (shapes.mass > 0 && centralI > 1e-9f) data.I = centralI * (data.mass / shapes.mass) + data.mass * centreSq;
    m_Body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == m_BodyType) return;
    m_BodyType = type;
    if (!m_Body) return;
    m_Body->SetType(ToBox2D(type));
    // SetType recomputes the mass from the fixtures, so the set mass must be applied again.
    // ApplyMass does nothing for the other two types.
    ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
    // Keeps the mass above zero; Box2D would replace a zero or negative mass with 1.
    m_Mass = std::max(mass, 1e-4f);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    if (m_Body) m_Body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up, so -0.5 is stored as 0.
    m_Drag = std::max(drag, 0.0f);
    if (m_Body) m_Body->SetLinearDamping(m_Drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_AngularDrag = std::max(drag, 0.0f);
    if (m_Body) m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::SetConstraints(int constraints) {
    // Drops bits outside the three flags: 12 becomes 4, which is kFreezeRotation.
    constraints &= kFreezeAll;
    if (constraints == m_Constraints) return;
    m_Constraints = constraints;
    if (!m_Body) return;
    const bool fixed = (constraints & kFreezeRotation) != 0;
    if (fixed != m_Body->IsFixedRotation()) {
        m_Body->SetFixedRotation(fixed);  // resets the mass data
        ApplyMass();
    }
    // Stops motion along a newly frozen axis now instead of at the next step.
    ApplyConstraints();
}

void Rigidbody2D::ApplyConstraints() {
    if (!m_Body) return;
    b2Vec2 v = m_Body->GetLinearVelocity();
    if (m_Constraints & kFreezePositionX) v.x = 0;
    if (m_Constraints & kFreezePositionY) v.y = 0;
    m_Body->SetLinearVelocity(v);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == m_Simulated) return;
    m_Simulated = simulated;
    if (m_Body) m_Body->SetEnabled(simulated);
}

Vector2 Rigidbody2D::Velocity() const { return m_Body ? FromB2(m_Body->GetLinearVelocity()) : m_InitialVelocity; }

// A frozen axis is zeroed before the value is stored or passed on, so Velocity reads 0 there with
// or without a body.
void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (m_Constraints & kFreezePositionX) velocity.x = 0;
    if (m_Constraints & kFreezePositionY) velocity.y = 0;
    if (m_Body) m_Body->SetLinearVelocity(ToB2(velocity));
    else m_InitialVelocity = velocity;
}

float Rigidbody2D::AngularVelocity() const {
    return m_Body ? m_Body->GetAngularVelocity() * kRad2Deg : m_InitialAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (m_Constraints & kFreezeRotation) degreesPerSecond = 0;
    if (m_Body) m_Body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else m_InitialAngularVelocity = degreesPerSecond;
}

Vector2 Rigidbody2D::Position() const {
    return m_Body ? FromB2(m_Body->GetPosition()) : GetTransform().Position().xy();
}

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform& t = GetTransform();
    // The physics is flat, so the object keeps its own z.
    t.SetPosition({position.x, position.y, t.Position().z});
    if (!m_Body) return;
    m_Body->SetTransform(ToB2(position), m_Body->GetAngle());
    m_Body->SetAwake(true);
    // Records the version after the write above, so the next SyncFromTransform does not take it
    // for an outside move.
    MarkSynced();
}

float Rigidbody2D::Rotation() const {
    return m_Body ? m_Body->GetAngle() * kRad2Deg : GetTransform().EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    GetTransform().SetRotation(Quaternion::Euler(0, 0, degrees));
    if (!m_Body) return;
    m_Body->SetTransform(m_Body->GetPosition(), degrees * kDeg2Rad);
    m_Body->SetAwake(true);
    MarkSynced();
}

// With a body this only notes the target for the next BeforeStep; a second call before that step
// replaces the first. Without a body the transform is set at once.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (m_Body) m_MoveTarget = position;
    else SetPosition(position);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (m_Body) m_RotationTarget = degrees;
    else SetRotation(degrees);
}

// Without a body the push is lost, not kept as a velocity would be. An impulse changes the
// velocity at once: 2 on a dynamic body of mass 4 adds 0.5 units/s. A force acts over the next
// step.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!m_Body) return;
    if (mode == ForceMode2D::Impulse) m_Body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else m_Body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_Body) return;
    if (mode == ForceMode2D::Impulse) m_Body->ApplyAngularImpulse(torque, true);
    else m_Body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const { return m_Body ? !m_Body->IsAwake() : false; }

void Rigidbody2D::WakeUp() {
    if (m_Body) m_Body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (m_Body) m_Body->SetAwake(false);
}

// Needs a live body. An unchanged version means the body's pose stands, so the transform is not
// read.
void Rigidbody2D::SyncFromTransform() {
    const Transform& t = GetTransform();
    if (t.Version() == m_SyncedVersion) return;
    const Vector3 p = t.Position();
    m_Body->SetTransform({p.x, p.y}, t.EulerAngles().z * kDeg2Rad);
    // SetTransform leaves a sleeping body asleep, and it would then hang at its new place without
    // falling.
    if (m_BodyType != RigidbodyType2D::Static) m_Body->SetAwake(true);
    MarkSynced();
}

// On false the two outputs are untouched and PutBack has nothing to undo. On true the targets stay
// pending, so the coming step still makes the move.
bool Rigidbody2D::StandAtPendingMove(b2Vec2& position, float& angle) {
    if (!m_Simulated || m_BodyType == RigidbodyType2D::Static || (!m_MoveTarget && !m_RotationTarget)) return false;
    position = m_Body->GetPosition();
    angle = m_Body->GetAngle();
    const b2Vec2 to = m_MoveTarget ? ToB2(*m_MoveTarget) : position;
    m_Body->SetTransform(to, m_RotationTarget ? *m_RotationTarget * kDeg2Rad : angle);
    return true;
}

void Rigidbody2D::PutBack(const b2Vec2& position, float angle) { m_Body->SetTransform(position, angle); }

void Rigidbody2D::BeforeStep(float dt) {
    SyncFromTransform();
    m_Moving = false;
    if (!m_Simulated || m_BodyType == RigidbodyType2D::Static) {
        // Moves asked of a body that cannot move are discarded, or they would run much later when
        // it becomes able to.
        m_MoveTarget.reset();
        m_RotationTarget.reset();
        return;
    }
    if (m_MoveTarget || m_RotationTarget) {
        m_Moving = true;
        // Saved before the move overwrites them, for AfterStep to restore. The angular value stays
        // in radians/s.
        m_VelocityBeforeMove = FromB2(m_Body->GetLinearVelocity());
        m_AngularVelocityBeforeMove = m_Body->GetAngularVelocity();
        if (m_MoveTarget) {
            // Box2D moves a body at most b2_maxTranslation a step; a longer move jumps the rest
            // first, so the body still ends this step at its target (pushing what is in the way
            // over the last stretch only).
            const b2Vec2 to = ToB2(*m_MoveTarget);
            const b2Vec2 way = to - m_Body->GetPosition();
            const float length = way.Length();
            constexpr float kSweep = 0.99f * b2_maxTranslation;
            // With b2_maxTranslation at 2, kSweep is 1.98: a move of 5 jumps 3.02 and sweeps the
            // last 1.98. The margin of 1% keeps rounding from reaching Box2D's limit.
            if (length > kSweep) m_Body->SetTransform(to - (kSweep / length) * way, m_Body->GetAngle());
            // Position is read after the jump, so the velocity covers only the distance left: 1.98
            // units with dt 0.02 gives 99 units/s.
            m_Body->SetLinearVelocity(ToB2((*m_MoveTarget - Position()) / dt));
        }
        if (m_RotationTarget) m_Body->SetAngularVelocity((*m_RotationTarget * kDeg2Rad - m_Body->GetAngle()) / dt);
        m_Body->SetAwake(true);
        m_MoveTarget.reset();
        m_RotationTarget.reset();
    }
    if (m_Constraints & kFreezePosition) {
        // Taken anew for each step, so a transform moved from outside also moves the place where
        // the axis is held.
        m_FrozenPosition = Position();
        // Comes after the move's velocity is set, so a move cannot drive a frozen axis.
        ApplyConstraints();
    }
}

void Rigidbody2D::AfterStep() {
    if (!m_Simulated || m_BodyType == RigidbodyType2D::Static) return;
    if (m_Moving) {
        // Whatever the step did to the velocities of a moved body, such as gravity or contacts, is
        // replaced here.
        m_Body->SetLinearVelocity(ToB2(m_VelocityBeforeMove));
        m_Body->SetAngularVelocity(m_AngularVelocityBeforeMove);
        m_Moving = false;
    }
    if (m_Constraints & kFreezePosition) {
        b2Vec2 p = m_Body->GetPosition();
        // Contacts can still push a body whose velocity started at 0, so the frozen coordinate
        // itself is put back.
        if (m_Constraints & kFreezePositionX) p.x = m_FrozenPosition.x;
        if (m_Constraints & kFreezePositionY) p.y = m_FrozenPosition.y;
        if (p != m_Body->GetPosition()) m_Body->SetTransform(p, m_Body->GetAngle());
        ApplyConstraints();
    }
    Transform& t = GetTransform();
    const b2Vec2 p = m_Body->GetPosition();
    const Vector3 current = t.Position();
    // Written only on a difference, so a resting body leaves its transform alone.
    if (current.x != p.x || current.y != p.y) t.SetPosition({p.x, p.y, current.z});
    // Compared with the last angle in radians, not with the transform's Euler angle: a Box2D angle
    // can pass a full turn, and 450 degrees shows as 90.
    if (m_Body->GetAngle() != m_ShownAngle) {
        m_ShownAngle = m_Body->GetAngle();
        t.SetRotation(Quaternion::Euler(0, 0, m_ShownAngle * kRad2Deg));
    }
    MarkSynced();
    // Every collider was brought up to date before the step, and the colliders on this object keep
    // their place relative to the body when it moves.
    for (Collider2D* c : m_Colliders) {
        // A version belongs to one transform, so this number means nothing to colliders on child
        // objects.
        if (&c->Owner() == &Owner()) c->m_SyncedVersion = m_SyncedVersion;
    }
}

void Rigidbody2D::MarkSynced() {
    m_SyncedVersion = GetTransform().Version();
    m_ShownAngle = m_Body->GetAngle();
}

}  // namespace engine
