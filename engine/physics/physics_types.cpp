/*
 * Hands the static types of the rigidbody and the circle, box and polygon colliders to the
 * TypeRegistry, one call each, in a fixed order.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register(Rigidbody2D::StaticType());
    TypeRegistry::Register(CircleCollider2D::StaticType());
    TypeRegistry::Register(BoxCollider2D::StaticType());
    TypeRegistry::Register(PolygonCollider2D::StaticType());
}

}  // namespace engine
