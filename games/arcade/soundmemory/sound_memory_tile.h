#pragma once
// SoundMemoryTile: one coloured tile of the sound-memory board. Its sprite (and an optional light
// sprite drawn above it) are world sprites that draw just above the page; a 2D collider on the
// tile's node lets the board find it under a tap. A flash turns the sprite white and grows the
// tile to 1.1 times in 0.1 s, and brings both back in 0.1 s after 0.3 s; every flash returns to
// the colour and scale the tile had when it was initialised. The flash then plays the tile's
// sound (by difficulty and index) and, when asked, vibrates. SoundMemoryEasyTile, a tile of the
// three-tile layout, also hops 25 units outwards from its rest place (its local origin) and back.
// A new flash replaces one still running. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "hub/game_difficulty.h"

namespace games::soundmemory {

class SoundMemoryTile : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kFlashHoldSeconds = 0.3f;
    static constexpr float kFlashScale = 1.1f;

    SoundMemoryTile() : engine::Behaviour(engine::kHookNone) {}

    // Part of the layout, not owned.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> lightRenderer;

    // The sprite draws at `order`, the light at order + 1; the index, colour and scale are kept.
    void Init(int order, int index);
    int Index() const { return _index; }
    engine::Color RestColor() const { return _color; }

    // The flash, then the tile's sound; with `vibrate` one short vibration.
    virtual void PlayTileAnim(hub::GameDifficulty difficulty, bool vibrate);
    // The flash with `time` as each tween's length and as the hold; no sound.
    virtual void PlayTileFailedAnim(float time);
    void PlayTileAudio(hub::GameDifficulty difficulty, bool vibrate);

protected:
    void Flash(float seconds, float hold);
    // Ends the tweens of the last flash where they stand.
    virtual void StopFlash();

    int _index = 0;
    engine::Color _color = engine::Color::White();
    engine::Vector3 _scale{1, 1, 1};
};

class SoundMemoryEasyTile : public SoundMemoryTile {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kHopDistance = 25;

    void PlayTileAnim(hub::GameDifficulty difficulty, bool vibrate) override;
    void PlayTileFailedAnim(float time) override;
    // The hop point of the tile's index: 25 units at 330 (index 0), 210 (1) or 90 (2) degrees
    // counter-clockwise from the right; the rest place for any other index.
    engine::Vector3 GetLocalMovePos() const;

protected:
    void StopFlash() override;

private:
    void Hop(float seconds, float hold);
};

}  // namespace games::soundmemory
