/*
 * Shows one ship's status as an icon: UpdateSelfTurn sets picture, dimming and sunk flag together,
 * while PlayDestroyAnim touches only the scale.
 */
#include "games/versus/seabattle/sea_battle_small_ship.h"

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "games/versus/seabattle/sea_battle_sprites.h"

namespace games::seabattle {

const engine::TypeInfo& SeaBattleSmallShip::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SeaBattleSmallShip>("SeaBattleSmallShip", &engine::Behaviour::StaticType())
            .Field("size", &SeaBattleSmallShip::size)
            .Field("image", &SeaBattleSmallShip::image);
    return info;
}

void SeaBattleSmallShip::UpdateSelfTurn(bool self, bool destroyed) {
    // Recorded even when there is no image to redraw.
    _sunk = destroyed;
    if (engine::Image* img = image.Get()) {
        img->SetSprite(ShipSprite(size, destroyed ? ShipLook::Grey : ShipLook::Normal));
        img->SetColor({1, 1, 1, self ? 0.2f : 1});
    }
}

void SeaBattleSmallShip::PlayDestroyAnim() {
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(&t, false);
    // A pop may interrupt another: without this reset, one started at scale 1.2 would swing back
    // to 1.2 and leave the icon enlarged.
    t.SetLocalScale({1, 1, 1});
    engine::DoScale(t, 1.4f, kPopSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace games::seabattle
