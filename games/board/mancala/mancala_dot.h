#pragma once
// MancalaDot: a stone of the mancala test page, a circle under the 2D physics. MoveTo throws it:
// its body is driven to a point over a time (a tween of Rigidbody2D::MovePosition, owned by the
// stone, so it ends with it); after that the physics alone moves it. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"

namespace games::mancala {

class MancalaDot : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kMoveSeconds = 0.5f;

    MancalaDot() : engine::Behaviour(engine::kHookNone) {}

    // Drives the body from where it stands to the world point `target` in `seconds`.
    void MoveTo(engine::Vector3 target, float seconds = kMoveSeconds);
    engine::Rigidbody2D* Body() const { return _rigidbody.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
};

}  // namespace games::mancala
