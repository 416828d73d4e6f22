/*
 * Animates a tile and plays its clip. Init records the resting colour and scale, and Flash tweens
 * away from them and back, first calling the virtual StopFlash to end the previous run. The easy
 * tile adds a hop on the same transform and extends StopFlash to reset its position, so its hop
 * has to start after the base flash.
 */
#include "games/arcade/soundmemory/sound_memory_tile.h"

#include "engine/core/scene_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "games/arcade/soundmemory/sound_memory_helper.h"
#include "hub/audio_helper.h"
#include "hub/game_utilities.h"
#include "hub/vibrate_helper.h"

namespace games::soundmemory {
namespace {

// Uses the sprite as the tween's target, which is how StopFlash finds and ends it.
engine::Tween ColorTo(engine::SpriteRenderer& sprite, engine::Color color, float seconds) {
    return engine::Tweens::To<engine::Color>(
        sprite, [&sprite] { return sprite.GetColor(); }, [&sprite](engine::Color c) { sprite.SetColor(c); }, color,
        seconds);
}

}  // namespace

const engine::TypeInfo& SoundMemoryTile::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SoundMemoryTile>("SoundMemoryTile", &engine::Behaviour::StaticType())
            .Field("spriteRenderer", &SoundMemoryTile::spriteRenderer)
            .Field("lightRenderer", &SoundMemoryTile::lightRenderer);
    return info;
}

const engine::TypeInfo& SoundMemoryEasyTile::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SoundMemoryEasyTile>("SoundMemoryEasyTile", &SoundMemoryTile::StaticType());
    return info;
}

void SoundMemoryTile::Init(int order, int index) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->SetSortingOrder(order);
        // Init must run while the tile is at rest: called during a flash, it would record a
        // half-changed colour and scale as the ones to return to.
        _color = sprite->GetColor();
    }
    if (engine::SpriteRenderer* light = lightRenderer.Get()) light->SetSortingOrder(order + 1);
    _index = index;
    _scale = GetTransform().LocalScale();
}

void SoundMemoryTile::StopFlash() {
    engine::Tweens::KillTweensOf(&GetTransform());
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) engine::Tweens::KillTweensOf(sprite);
}

// Both targets derive from the recorded scale and colour, not the current ones, so an interrupted
// flash does not make the tile drift. With 0.1 and 0.3 s, the tile is fully lit at 0.1, starts
// back at 0.4 and rests at 0.5.
void SoundMemoryTile::Flash(float seconds, float hold) {
    StopFlash();
    engine::Transform& t = GetTransform();
    engine::DoScale(t, _scale * kFlashScale, seconds);
    engine::DoScale(t, _scale, seconds).SetDelay(seconds + hold);
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        ColorTo(*sprite, engine::Color::White(), seconds);
        ColorTo(*sprite, _color, seconds).SetDelay(seconds + hold);
    }
}

void SoundMemoryTile::PlayTileAnim(hub::GameDifficulty difficulty, bool vibrate) {
    Flash(kFlashSeconds, kFlashHoldSeconds);
    PlayTileAudio(difficulty, vibrate);
}

// Up, hold and back take the same time, so a time of 0.2 lasts 0.6 s in total.
void SoundMemoryTile::PlayTileFailedAnim(float time) { Flash(time, time); }

void SoundMemoryTile::PlayTileAudio(hub::GameDifficulty difficulty, bool vibrate) {
    const std::string_view sound = SoundMemoryHelper::TileSound(difficulty, _index);
    // An index without a clip skips the sound, but the vibration below still happens.
    if (!sound.empty()) hub::AudioHelper::S().PlaySoundShoot(sound);
    if (vibrate) hub::VibrateHelper::Vibrate();
}

engine::Vector3 SoundMemoryEasyTile::GetLocalMovePos() const {
    float angle = 0;
    switch (_index) {
        case 0: angle = 330; break;
        case 1: angle = 210; break;
        case 2: angle = 90; break;
        default: return {0, 0, 0};
    }
    // For index 0, 25 units at 330 degrees is about (21.7, -12.5), down and to the right; index 2
    // goes straight up to (0, 25).
    return hub::GameUtilities::GetPositionWithAngleAndDistance({0, 0, 0}, kHopDistance, angle);
}

void SoundMemoryEasyTile::StopFlash() {
    SoundMemoryTile::StopFlash();
    // The hop tweens share the transform's identity; the place is put back for the next hop.
    GetTransform().SetLocalPosition({0, 0, 0});
}

void SoundMemoryEasyTile::Hop(float seconds, float hold) {
    engine::Transform& t = GetTransform();
    engine::DoLocalMove(t, GetLocalMovePos(), seconds);
    // Uses the same delay as the flash's return, so the tile moves back while it shrinks and
    // regains its colour.
    engine::DoLocalMove(t, {0, 0, 0}, seconds).SetDelay(seconds + hold);
}

void SoundMemoryEasyTile::PlayTileAnim(hub::GameDifficulty difficulty, bool vibrate) {
    // Comes before Hop because the base call reaches StopFlash, which would end a hop already
    // started.
    SoundMemoryTile::PlayTileAnim(difficulty, vibrate);
    Hop(kFlashSeconds, kFlashHoldSeconds);
}

void SoundMemoryEasyTile::PlayTileFailedAnim(float time) {
    // The same order is needed here, as the failure flash also goes through StopFlash.
    SoundMemoryTile::PlayTileFailedAnim(time);
    Hop(time, time);
}

}  // namespace games::soundmemory
