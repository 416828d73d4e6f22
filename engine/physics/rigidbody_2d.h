#pragma once
// Rigidbody2D: puts its object under the 2D physics. The body lives while the component is active
// and enabled; colliders on the object and below it (down to the next body) attach to it. Values
// set before the body exists are kept and applied when it is made. Positions are world units,
// angles degrees, velocities world units/s and degrees/s.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"

class b2Body;
struct b2Vec2;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Bit flags.
enum RigidbodyConstraints2D : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePosition = 3,
    kFreezeRotation = 4,
    kFreezeAll = 7,
};

enum class ForceMode2D { Force, Impulse };

NLOHMANN_JSON_SERIALIZE_ENUM(RigidbodyType2D, {{RigidbodyType2D::Dynamic, "Dynamic"},
                                               {RigidbodyType2D::Kinematic, "Kinematic"},
                                               {RigidbodyType2D::Static, "Static"}})

class Rigidbody2D : public Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    Rigidbody2D() : Behaviour(kHookNone) {}
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return m_BodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_BodyType == RigidbodyType2D::Kinematic; }

    // Kilograms; the colliders' shapes set the centre of mass and the inertia's distribution.
    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    // Linear and angular damping (1/s).
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    int Constraints() const { return m_Constraints; }
    void SetConstraints(int constraints);
    // A body that is not simulated takes no part in the physics: no contacts, no queries, no moves.
    bool Simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose (world units, degrees). Setting them teleports the body and its object.
    Vector2 Position() const;
    void SetPosition(Vector2 position);
    float Rotation() const;
    void SetRotation(float degrees);

    // Moves the body to `position` during the next physics step (a kinematic move: it pushes what
    // is in the way); its velocity is back to what it was after that step.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    // The colliders attached to this body now.
    const std::vector<Collider2D*>& AttachedColliders() const { return m_Colliders; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void ApplyConstraints();
    // Before a step: follow a moved transform, apply pending moves and axis freezes.
    void BeforeStep(float dt);
    // The body follows its transform when that moved since the last sync (before steps and queries).
    void SyncFromTransform();
    // For a query between steps: when a MovePosition/MoveRotation is pending, stands the body at
    // its target and answers true with the pose to put back after the query (PutBack).
    bool StandAtPendingMove(b2Vec2& position, float& angle);
    void PutBack(const b2Vec2& position, float angle);
    // After a step: undo the moves' velocities, hold frozen axes and write the pose back.
    void AfterStep();
    // The transform and the body agree now.
    void MarkSynced();

    RigidbodyType2D m_BodyType = RigidbodyType2D::Dynamic;
    float m_Mass = 1.0f;
    float m_GravityScale = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    int m_Constraints = kConstraintsNone;
    bool m_Simulated = true;
    // Kept until the body exists.
    Vector2 m_InitialVelocity;
    float m_InitialAngularVelocity = 0;

    b2Body* m_Body = nullptr;  // owned by the physics world; set while the component is live
    std::vector<Collider2D*> m_Colliders;  // not owned; each removes itself when it detaches
    std::uint64_t m_SyncedVersion = 0;     // transform version the body pose matches
    float m_ShownAngle = 0;                // body angle (radians) the transform shows
    std::optional<Vector2> m_MoveTarget;
    std::optional<float> m_RotationTarget;
    bool m_Moving = false;  // a MovePosition/MoveRotation drives this step
    Vector2 m_VelocityBeforeMove;
    float m_AngularVelocityBeforeMove = 0;
    Vector2 m_FrozenPosition;
    int m_WorldIndex = -1;  // slot in the world's list of bodies
};

}  // namespace engine
