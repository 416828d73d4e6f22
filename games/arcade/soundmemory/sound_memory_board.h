#pragma once
// SoundMemoryBoard: the sound-memory board on the page's game-board node. It shows the three-tile
// layout on Easy and the four-tile one otherwise, plays each round's sequence (every step's tiles
// flash and sound together, 0.9 s apart, the last step's 0.9 s included before taps count), turns
// taps into judgements of the round (SoundMemoryRound) and judgements into flashes, the next
// round (a point, 1 s, then a new sequence one step longer), or the failure (Finished at once,
// the tiles' failure flash, "sound_memory_failed" and the continue offer 0.4 s later).
//
// A tap reaches its tile through the 2D collider under the tap's world point (the UI camera's, at
// depth 0); each finger is its own pointer. Taps count only while the page is Gaming and no
// sequence plays. On a desktop the number keys 1 to 4 press tiles 1 to 4 as extra fingers: a key
// down (while the page is Gaming) injects a press and a release of the key's own pointer at the
// tile's screen centre, so it takes a finger's path and is gated, judged and sounded alike; keys
// without a tile do nothing. So a two-tile step, whose second tile must come less than 100 ms
// after the first, can be played with a mouse and a key or two keys.
//
// Every timed step is a task of this board (it ends silently with it); the playback and the
// continue delay also stop when the page closes (Stop), the pair check when the pair's second
// tap comes. The pair window reads the runtime's wall clock (hub::TimeUtilities, which headless
// runs drive). Seconds of scaled time; main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "games/arcade/soundmemory/sound_memory_round.h"
#include "games/arcade/soundmemory/sound_memory_tile.h"
#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::soundmemory {

class SoundMemoryPanel;

class SoundMemoryBoard : public engine::Behaviour, public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kStepSeconds = 0.9f;       // between steps, and after the last one
    static constexpr float kPairCheckSeconds = 0.2f;  // the pair's first tap -> its check
    static constexpr float kNextRoundDelay = 1.0f;
    static constexpr float kFailStepSeconds = 0.2f;   // the failure's two waits
    static constexpr float kReviewDelay = 0.5f;
    // Pointers of the number keys: kKeyPointerBase + tile index, clear of the fingers' ids.
    static constexpr int kKeyPointerBase = 1000;

    SoundMemoryBoard() : engine::Behaviour(engine::kHookUpdate) {}

    // The two layouts and their tiles; part of the page's layout, not owned.
    engine::Ref<engine::SceneObject> easy;
    engine::Ref<engine::SceneObject> hard;
    std::vector<engine::Ref<SoundMemoryTile>> easyTiles;
    std::vector<engine::Ref<SoundMemoryTile>> hardTiles;
    // A canvas of what draws over the tiles (the centre score); it sorts above their sprites.
    engine::Ref<engine::Canvas> overlay;

    // Remembers the page, picks the layout of its difficulty and initialises its tiles at the
    // page's sorting order.
    void Init(SoundMemoryPanel& panel);
    void InitTiles(int order);
    // Round 1 of a new game (score 0, one step); the page turns Gaming.
    void CreateGame();
    void OnPointerClick(engine::PointerEventData& e) override;
    void HandlerTileClick(SoundMemoryTile& tile);
    // After an earned revive: 0.5 s, Gaming, and a new sequence as long as the failed one.
    void Review();
    void Stop();

    // The source of the sequences' draws (the engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const SoundMemoryRound& Round() const { return _round; }
    const SoundOrder& Sequence() const { return _sequence; }
    int Score() const { return _score; }
    int Count() const { return _count; }
    bool PlayingSequence() const { return _playSoundOrderAnim; }
    const std::vector<engine::Ref<SoundMemoryTile>>& Tiles() const { return _tiles; }
    // Tile `index` of the active layout, or null.
    SoundMemoryTile* Tile(int index) const;
    // The screen point of tile `index`'s centre (the UI camera's), or nothing without that tile.
    std::optional<engine::Vector2> TileScreenPoint(int index) const;

protected:
    void Update() override;

private:
    void PlaySoundOrder();
    engine::Task<> PlaySoundOrderRoutine(engine::CancellationToken token);
    void CreateDelayCheckFailed();
    engine::Task<> DelayCheckFailed(engine::CancellationToken token);
    engine::Task<> PlayNextRound();
    engine::Task<> PlayGameFailedAnim();
    engine::Task<> ReviewRoutine(engine::CancellationToken token);
    void CancelPairCheck();
    hub::GameDifficulty Difficulty() const;
    bool PanelGaming() const;

    engine::Ref<SoundMemoryPanel> _panel;
    std::vector<engine::Ref<SoundMemoryTile>> _tiles;  // the active layout's
    engine::CancellationTokenSource _cts;
    std::shared_ptr<engine::CancellationTokenSource> _checkCts;
    std::unique_ptr<RandomDraw> _random;
    SoundOrder _sequence;   // the round as drawn
    SoundMemoryRound _round;  // what is left of it
    int _score = 0;
    int _count = 1;
    bool _playSoundOrderAnim = false;
};

}  // namespace games::soundmemory
