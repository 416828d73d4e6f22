#pragma once
// SeaBattleSmallShip: the fleet status icon of one ship: the ship's picture, grey once sunk,
// dimmed while its side is about to fire; a sinking pops it (scaled to 1.4 and back, 0.3 s).
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace games::seabattle {

class SeaBattleSmallShip : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kPopSeconds = 0.15f;

    SeaBattleSmallShip() : engine::Behaviour(engine::kHookNone) {}

    int size = 2;
    engine::Ref<engine::Image> image;  // the picture; part of the icon, not owned

    void UpdateSelfTurn(bool self, bool destroyed);
    void PlayDestroyAnim();
    bool ShowsSunk() const { return _sunk; }

private:
    bool _sunk = false;
};

}  // namespace games::seabattle
