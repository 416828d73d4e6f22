/*
 * Runs the game as a chain of forgotten tasks: play a sequence, take taps, then start another
 * round or end the game. New games, next rounds and revives all go through PlaySoundOrder, which
 * draws a sequence from _count and loads it into _round. A tap passes from OnPointerClick to
 * HandlerTileClick and on to _round, whose outcome picks the next task. The panel's state and
 * _playSoundOrderAnim together decide whether a tap counts. Init has to run first, as it sets the
 * panel, the active tiles and the token.
 */
#include "games/arcade/soundmemory/sound_memory_board.h"

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_camera_locator.h"
#include "games/arcade/soundmemory/sound_memory_panel.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/time_utilities.h"
#include "hub/vibrate_helper.h"

namespace games::soundmemory {
namespace {

// SDL's key codes of the digit keys are their characters.
constexpr int kFirstDigitKey = '1';
constexpr int kDigitKeys = 4;

}  // namespace

const engine::TypeInfo& SoundMemoryBoard::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SoundMemoryBoard>("SoundMemoryBoard", &engine::Behaviour::StaticType())
            .Field("easy", &SoundMemoryBoard::easy)
            .Field("hard", &SoundMemoryBoard::hard)
            .Field("easyTiles", &SoundMemoryBoard::easyTiles)
            .Field("hardTiles", &SoundMemoryBoard::hardTiles)
            .Field("overlay", &SoundMemoryBoard::overlay);
    return info;
}

void SoundMemoryBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

hub::GameDifficulty SoundMemoryBoard::Difficulty() const {
    const SoundMemoryPanel* panel = _panel.Get();
    return panel ? panel->difficulty : hub::GameDifficulty::None;
}

// A panel that is gone counts as not gaming, so taps and keys are then ignored.
bool SoundMemoryBoard::PanelGaming() const {
    const SoundMemoryPanel* panel = _panel.Get();
    return panel && panel->gameState == hub::GameState::Gaming;
}

SoundMemoryTile* SoundMemoryBoard::Tile(int index) const {
    // Out-of-range indices are expected: the fourth digit key asks for index 3, which the
    // three-tile layout does not have.
    if (index < 0 || index >= static_cast<int>(_tiles.size())) return nullptr;
    return _tiles[static_cast<std::size_t>(index)].Get();
}

void SoundMemoryBoard::Init(SoundMemoryPanel& panel) {
    _panel = panel;
    // Stop cancels the old source, so each Init needs a new one for its playback and revive waits.
    _cts = engine::CancellationTokenSource();
    const bool three = panel.difficulty == hub::GameDifficulty::Easy;
    _tiles = three ? easyTiles : hardTiles;
    if (engine::SceneObject* e = easy.Get()) e->SetActive(three);
    if (engine::SceneObject* h = hard.Get()) h->SetActive(!three);
    InitTiles(panel.sortOrder());
}

void SoundMemoryBoard::InitTiles(int order) {
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        // The position in _tiles becomes the tile's index, the number that both the drawn sequence
        // and the judged taps use.
        if (SoundMemoryTile* tile = _tiles[i].Get()) tile->Init(order + 1, static_cast<int>(i));
    }
    // Above the tiles' sprites (order + 1) and their lights (order + 2).
    if (engine::Canvas* canvas = overlay.Get()) {
        // Without the override a nested canvas follows its parent's order. With order 10 the tiles
        // take 11 and 12 and this canvas 13.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order + 3);
    }
}

void SoundMemoryBoard::CreateGame() {
    _score = 0;
    _count = 1;
    PlaySoundOrder();
    if (SoundMemoryPanel* panel = _panel.Get()) panel->UpdateGameState(hub::GameState::Gaming);
}

void SoundMemoryBoard::PlaySoundOrder() { PlaySoundOrderRoutine(_cts.Token()).Forget(); }

engine::Task<> SoundMemoryBoard::PlaySoundOrderRoutine(engine::CancellationToken token) {
    _playSoundOrderAnim = true;
    // A check left from an earlier pair could otherwise wake up later and expire a pair of the new
    // round.
    CancelPairCheck();
    const int sounds = static_cast<int>(_tiles.size());
    if (sounds < SoundMemoryHelper::kMinTiles) {
        engine::log::Error("SoundMemoryBoard: the layout has {} tiles; it needs {}", sounds, SoundMemoryHelper::kMinTiles);
        co_return;
    }
    // Made only when no source was set, so one given through SetRandomDraw before the first
    // sequence is kept.
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    const hub::GameDifficulty difficulty = Difficulty();
    _sequence = SoundMemoryHelper::GetSoundOrderList(difficulty, sounds, _count, *_random);
    // Taps use up _round while _sequence stays whole. The loop below refers into _sequence across
    // its waits, so it must not be replaced during a playback.
    _round = SoundMemoryRound(_sequence);
    if (SoundMemoryPanel* panel = _panel.Get()) panel->PrintSoundOrder(_sequence);
    for (const SoundStep& step : _sequence) {
        for (int index : step) {
            if (SoundMemoryTile* tile = Tile(index)) tile->PlayTileAnim(difficulty, false);
        }
        co_await engine::Delay(kStepSeconds, token);
    }
    _playSoundOrderAnim = false;
}

std::optional<engine::Vector2> SoundMemoryBoard::TileScreenPoint(int index) const {
    const SoundMemoryTile* tile = Tile(index);
    if (!tile) return std::nullopt;
    return engine::RectTransformUtility::WorldToScreenPoint(fw::UICameraLocator::UICamera(),
                                                            tile->GetTransform().Position());
}

void SoundMemoryBoard::Update() {
    if (!PanelGaming()) return;
    engine::EventSystem* events = nullptr;
    for (int i = 0; i < kDigitKeys; ++i) {
        if (!engine::Input::GetKeyDown(kFirstDigitKey + i)) continue;
        const std::optional<engine::Vector2> point = TileScreenPoint(i);
        if (!point) continue;
        if (!events) events = &engine::EventSystem::Get();
        // Press and release at one point in the same frame make a click, which arrives at
        // OnPointerClick like a finger's. Key 3 has i = 2 and so uses pointer 1002, which keeps
        // two keys pressed together apart.
        events->InjectPointerDown(kKeyPointerBase + i, *point);
        events->InjectPointerUp(kKeyPointerBase + i, *point);
    }
}

void SoundMemoryBoard::OnPointerClick(engine::PointerEventData& e) {
    if (!PanelGaming() || _playSoundOrderAnim) return;
    const engine::Camera* camera = fw::UICameraLocator::UICamera();
    if (!camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    if (!hit) return;
    // The tile is looked up on the collider's own object, so a hit on some other collider ends
    // here.
    SoundMemoryTile* tile = hit->Owner().GetComponent<SoundMemoryTile>();
    if (!tile) return;
    HandlerTileClick(*tile);
}

void SoundMemoryBoard::HandlerTileClick(SoundMemoryTile& tile) {
    // The tile answers every tap, right or wrong.
    tile.PlayTileAnim(Difficulty(), true);
    // Stopped before the tap is judged, so that a pair's second tap and the delayed check cannot
    // both decide the same pair.
    if (_round.PairPending()) CancelPairCheck();
    switch (_round.Tap(tile.Index(), hub::TimeUtilities::CurrentTimeMillis())) {
        case TapOutcome::PairOpened: CreateDelayCheckFailed(); break;
        case TapOutcome::RoundDone: PlayNextRound().Forget(); break;
        case TapOutcome::Failed: PlayGameFailedAnim().Forget(); break;
        // Nothing to start: the round simply waits for the next tap.
        case TapOutcome::StepDone:
        case TapOutcome::Ignored: break;
    }
}

void SoundMemoryBoard::CancelPairCheck() {
    if (_checkCts) _checkCts->Cancel();
    _checkCts.reset();
}

void SoundMemoryBoard::CreateDelayCheckFailed() {
    _checkCts = std::make_shared<engine::CancellationTokenSource>();
    DelayCheckFailed(_checkCts->Token()).Forget();
}

engine::Task<> SoundMemoryBoard::DelayCheckFailed(engine::CancellationToken token) {
    co_await engine::Delay(kPairCheckSeconds, token);
    // Reached only if nothing cancelled the wait. The source has done its work and is dropped;
    // ExpirePair then tells whether a pair was still open and the game is lost.
    _checkCts.reset();
    if (_round.ExpirePair()) PlayGameFailedAnim().Forget();
}

engine::Task<> SoundMemoryBoard::PlayNextRound() {
    // Set before the pause, so taps during that second do not reach the finished round. The
    // playback clears it at its end.
    _playSoundOrderAnim = true;
    ++_score;
    if (SoundMemoryPanel* panel = _panel.Get()) panel->UpdateScore(_score);
    co_await engine::Delay(kNextRoundDelay);
    // After the first round the score is 1 and the count 2. A failure leaves _count as it is,
    // which is why a revive repeats the same length.
    ++_count;
    PlaySoundOrder();
}

engine::Task<> SoundMemoryBoard::PlayGameFailedAnim() {
    // Leaving Gaming first shuts out further taps while the failure plays.
    if (SoundMemoryPanel* panel = _panel.Get()) panel->UpdateGameState(hub::GameState::Finished);
    for (const auto& ref : _tiles) {
        if (SoundMemoryTile* tile = ref.Get()) tile->PlayTileFailedAnim(kFailStepSeconds);
    }
    if (SoundMemoryPanel* panel = _panel.Get()) panel->PlayFailedAnim();
    hub::VibrateHelper::Vibrate();
    co_await engine::Delay(kFailStepSeconds);
    hub::VibrateHelper::Vibrate();
    co_await engine::Delay(kFailStepSeconds);
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundSoundMemoryFailed);
    // Comes 0.4 s after the failure, with vibrations at 0 and 0.2 s. The panel is fetched again
    // because it may have gone during the waits.
    if (SoundMemoryPanel* panel = _panel.Get()) panel->GameOver(false);
}

void SoundMemoryBoard::Review() { ReviewRoutine(_cts.Token()).Forget(); }

// Score and count carry over from the failed game; only the sequence is drawn anew.
engine::Task<> SoundMemoryBoard::ReviewRoutine(engine::CancellationToken token) {
    co_await engine::Delay(kReviewDelay, token);
    if (SoundMemoryPanel* panel = _panel.Get()) panel->UpdateGameState(hub::GameState::Gaming);
    PlaySoundOrder();
}

void SoundMemoryBoard::Stop() {
    // Ends a playback or revive at its current wait. The source stays cancelled until the next
    // Init.
    _cts.Cancel();
    CancelPairCheck();
}

}  // namespace games::soundmemory
