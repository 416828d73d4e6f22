#pragma once
// Collider2D: the shape of an object in the 2D physics. A collider attaches to the nearest live
// Rigidbody2D on its object or above it; without one it is static (a body of its own that follows
// the transform). Sizes are in the object's local units, so the transform's scale applies. A
// trigger reports overlaps instead of colliding.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_material_2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Behaviour {
public:
    // Table of the fields every collider has (offset, isTrigger, sharedMaterial).
    static const TypeInfo& StaticType();
    ~Collider2D() override;

    Vector2 Offset() const { return m_Offset; }
    void SetOffset(Vector2 offset);
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    PhysicsMaterial2D SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(PhysicsMaterial2D material);

    // The body this collider is attached to, or nullptr when it is static or not live.
    Rigidbody2D* AttachedRigidbody() const { return m_Rigidbody; }
    // True when the world point lies inside the collider (false while it is not live).
    bool OverlapPoint(Vector2 point) const;

protected:
    Collider2D() : Behaviour(kHookNone) {}
    void OnEnable() override;
    void OnDisable() override;
    // The collider's geometry in its body's frame.
    virtual std::vector<ShapePiece> BuildPieces(const ShapeFrame& frame) const = 0;
    // Shape values changed: the fixtures follow at once.
    void ShapeChanged();

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;

    void Attach();
    void Detach();
    // Attach again after the body it sat on went away (unless it is about to go too).
    void Reattach();
    Rigidbody2D* FindBody() const;
    ShapeFrame CurrentFrame() const;
    void CreateFixtures(const std::vector<ShapePiece>& pieces);
    void DestroyFixtures();
    // Brings the fixtures to the current transform and shape values: in place when the pieces keep
    // their kinds (contacts go on), rebuilt otherwise.
    void SyncGeometry();
    // Before a step: a static collider's own body follows its transform; an attached one follows
    // its position relative to the body.
    void BeforeStep();

    Vector2 m_Offset;
    bool m_IsTrigger = false;
    PhysicsMaterial2D m_Material;

    Rigidbody2D* m_Rigidbody = nullptr;  // attached body, not owned
    b2Body* m_Body = nullptr;            // the Box2D body the fixtures sit on
    bool m_OwnsBody = false;             // m_Body is this collider's own static body
    std::vector<b2Fixture*> m_Fixtures;  // owned by m_Body
    std::vector<ShapePiece> m_Pieces;    // what the fixtures hold
    std::uint64_t m_SyncedVersion = 0;   // transform version the geometry matches
    int m_WorldIndex = -1;               // slot in the world's list of colliders
};

}  // namespace engine
