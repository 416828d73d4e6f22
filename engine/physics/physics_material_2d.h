#pragma once
// Surface properties of a collider. Box2D mixes two colliders' values when they touch: friction as
// the square root of the product, bounciness as the larger of the two.

#include <nlohmann/json.hpp>

namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;   // Coulomb coefficient, usually in [0, 1]
    float bounciness = 0.0f;  // restitution: 0 no bounce, 1 a perfectly elastic bounce
    bool operator==(const PhysicsMaterial2D&) const = default;
};

inline void to_json(nlohmann::json& j, const PhysicsMaterial2D& m) {
    j = nlohmann::json{{"friction", m.friction}, {"bounciness", m.bounciness}};
}
inline void from_json(const nlohmann::json& j, PhysicsMaterial2D& m) {
    m = PhysicsMaterial2D{};
    m.friction = j.value("friction", m.friction);
    m.bounciness = j.value("bounciness", m.bounciness);
}

}  // namespace engine
