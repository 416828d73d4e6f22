#pragma once
// InRowDot: one disc of four in a row (template "InRowDot"). While it waits above the board for
// its side it stays where the board puts it; Drop lets it fall along one axis only (down in mode
// Bot, along the world's x in mode Friend, where the board is turned) under the world's 2D gravity
// until it lands on its resting point (its row, on the board's floor), bouncing back with its
// landing row's surface until it stops. The first landing plays the landing sound.
//
// Units: the physics constants are world units of the 2D physics (100 canvas units each). The
// disc is a UI node, and the UI's world space is in canvas units, where Box2D's per-step
// translation limit (2 units per 0.02 s step) would cap a fall at 100 canvas units a second; so
// the disc integrates its one-axis fall itself, in every physics step, and converts the constants
// through its parent's scale. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace games::fourinrow {

class InRowDot : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    // Speed (world units/s) below which a disc counts as stopped.
    static constexpr float kStopSpeed = 0.01f;
    // The speed a disc starts to fall with (the component along its axis of (8, -8), world units/s).
    static constexpr float kDropSpeed = 8;
    // A landing slower than this (world units/s) does not bounce (Box2D's restitution threshold).
    static constexpr float kBounceThreshold = 1;

    InRowDot() : engine::Behaviour(engine::kHookFixedUpdate) {}

    // Set in the template.
    engine::Ref<engine::Image> dot;
    engine::SpritePtr red;
    engine::SpritePtr blue;
    // The disc's radius in canvas units: discs stack at twice it.
    float radius = 70;
    // Surfaces by landing row: row 0, row 1, row 2, any higher row (their bounciness applies).
    engine::PhysicsMaterial2D dot1;
    engine::PhysicsMaterial2D dot2;
    engine::PhysicsMaterial2D dot3;
    engine::PhysicsMaterial2D dot4;

    // Prepares the disc to wait for red (r) or blue: no column or row, not moving, upright.
    void InitDot(bool r);
    // Lets the disc fall into column x to come to rest on row y at the world point `rest`; toDown:
    // it moves only along the world's y (downward), else only along its x (toward +x).
    void Drop(int x, int y, bool toDown, engine::Vector3 rest);
    // It rests: its speed is below kStopSpeed and it is not between two bounces (a waiting disc
    // is stopped).
    bool IsStop() const;
    // Its speed in world units/s.
    float Speed() const { return _speed < 0 ? -_speed : _speed; }

    int X() const { return _x; }
    int Y() const { return _y; }
    bool IsRed() const { return _red; }
    bool Droped() const { return _droped; }
    // The surface Drop gives a disc landing on `row`.
    const engine::PhysicsMaterial2D& MaterialForRow(int row) const;
    const engine::PhysicsMaterial2D& Material() const { return _material; }

protected:
    void FixedUpdate() override;

private:
    // World (UI) units per canvas unit, from the parent's scale.
    float UiUnitsPerCanvasUnit() const;

    int _x = -1;
    int _y = -1;
    bool _red = true;
    bool _droped = false;
    bool _falling = false;
    bool _toDown = true;
    float _speed = 0;        // world units/s along the fall (positive toward the rest point)
    float _travelled = 0;    // canvas units from where it fell
    float _distance = 0;     // canvas units to the rest point
    engine::Vector3 _start;  // world point it fell from
    engine::Vector3 _rest;   // world point it rests on
    engine::PhysicsMaterial2D _material;
};

}  // namespace games::fourinrow
