/*
 * Draws one cell of the board and animates its changes of value. ShowValue writes the number, text
 * and colours, and InitNumber, UpdateNumber and the end of a glide build on it. PlayMove empties
 * this cell at once and sends its tile image to the destination, whose UpdateNumber runs on
 * arrival and decides between a plain show, a pulse and a new-best flash. Code that starts a scale
 * or glide first kills the tweens on that transform, so an older animation cannot fight the new
 * one.
 */
#include "games/logic/game2048/game2048_cell.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/vibrate_helper.h"

namespace games::game2048 {
namespace {

struct ValueColors {
    int value;
    engine::Color tile;
    engine::Color label;
};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xFF9E4A gives 255/255 = 1, 158/255 ≈
// 0.62 and 74/255 ≈ 0.29.
constexpr engine::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

constexpr unsigned kDark = 0x404141, kWhite = 0xFFFFFF;
// The labels of 16, 32, 128, 512, 2048 and 8192 are dark and that of 65536 white, where the other
// of the two would stand under 3:1 contrast on its tile; the tiles keep the game's colours.
constexpr ValueColors kColors[] = {
    {2, Hex(0xFFF2E1), Hex(kDark)},      {4, Hex(0xFFE4BD), Hex(kDark)},       {8, Hex(0xFFC06A), Hex(kDark)},
    {16, Hex(0xFF9E4A), Hex(kDark)},     {32, Hex(0xFF774A), Hex(kDark)},      {64, Hex(0xF74E4E), Hex(kWhite)},
    {128, Hex(0xA2B332), Hex(kDark)},    {256, Hex(0x8CE392), Hex(kDark)},     {512, Hex(0x179EF2), Hex(kDark)},
    {1024, Hex(0xA361FF), Hex(kWhite)},  {2048, Hex(0xFF57B1), Hex(kDark)},    {4096, Hex(0x246AF3), Hex(kWhite)},
    {8192, Hex(0x00AFA3), Hex(kDark)},   {16384, Hex(0xF65A2F), Hex(kWhite)},  {32768, Hex(0x619B2B), Hex(kWhite)},
    {65536, Hex(0x7E22F7), Hex(kWhite)}, {131072, Hex(0x372F2F), Hex(kWhite)},
};

// The merge pulse and the new-best flash (seconds, scales).
constexpr float kPulseScale = 1.2f, kPulseSeconds = 0.1f;
constexpr float kFlashScale = 5.8f, kFlashDelay = 0.2f, kFlashSeconds = 0.15f;
// The fade starts as the growth ends: the disc grows from 0.2 s to 0.2 + 0.15 = 0.35 s, then fades
// until 0.55 s.
constexpr float kFlashFadeDelay = 0.35f, kFlashFadeSeconds = 0.2f;
constexpr float kNewBestSoundDelay = 0.3f;

}  // namespace

const engine::TypeInfo& Game2048Cell::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<Game2048Cell>("Game2048Cell", &hub::NodeBase::StaticType())
                                             .Field("background", &Game2048Cell::background)
                                             .Field("number", &Game2048Cell::number)
                                             .Field("anim", &Game2048Cell::anim);
    return info;
}

// On false neither output is written, so a caller must test the result before it uses the colours.
bool Game2048Cell::ColorsOf(int value, engine::Color& tile, engine::Color& label) {
    for (const ValueColors& c : kColors) {
        if (c.value != value) continue;
        tile = c.tile;
        label = c.label;
        return true;
    }
    return false;
}

void Game2048Cell::Awake() {
    hub::NodeBase::Awake();
    // A pooled cell wakes when it first becomes active, which may be after the board gave it a
    // value: only an empty cell hides its tile.
    if (engine::Image* image = background.Get(); image && _number == 0) image->Owner().SetActive(false);
    // The flash rests at scale 0 rather than inactive; playing it only needs a scale tween.
    if (engine::Image* flash = anim.Get(); flash && _number == 0) flash->GetTransform().SetLocalScale({0, 0, 1});
}

bool Game2048Cell::TileShown() const {
    const engine::Image* image = background.Get();
    return image && image->Owner().ActiveSelf();
}

// The number is stored before the image is looked up, so Number() is right even for a cell without
// a tile image.
void Game2048Cell::ShowValue(int value) {
    _number = value;
    engine::Image* image = background.Get();
    if (!image) return;
    image->Owner().SetActive(true);
    if (fw::MyTMP* label = number.Get()) label->SetText(std::to_string(value));
    engine::Color tile, text;
    if (!ColorsOf(value, tile, text)) return;  // any other value keeps the colours it had
    image->SetColor(tile);
    if (fw::MyTMP* label = number.Get()) label->SetColor(text);
}

void Game2048Cell::InitNumber(int value, bool enter) {
    ShowValue(value);
    if (engine::Image* flash = anim.Get()) flash->GetTransform().SetLocalScale({0, 0, 1});
    engine::Image* image = background.Get();
    if (!image) return;
    engine::Transform& t = image->GetTransform();
    // An enter or pulse tween still running would go on writing the scale set below.
    engine::Tweens::KillTweensOf(&t);
    if (enter) {
        t.SetLocalScale({0, 0, 1});
        engine::DoScale(t, 1.0f, kEnterSeconds);
    } else {
        t.SetLocalScale({1, 1, 1});
    }
}

// The time grows with the distance, so tiles of one move travel at the same speed: 3 steps take 3
// × 0.08 = 0.24 s. Without a tile image there is nothing to glide, and the destination gets its
// value at once.
void Game2048Cell::PlayMove(Game2048Cell& destination, int value, int steps, int largest) {
    engine::Image* image = background.Get();
    if (!image) {
        destination.UpdateNumber(value, largest);
        return;
    }
    // The value has left this cell; the tile image carries the picture until it lands.
    _number = 0;
    engine::Transform& t = image->GetTransform();
    engine::Tweens::KillTweensOf(&t);
    t.SetLocalScale({1, 1, 1});
    // The glide outlives this call, so the destination is held through a Ref and looked up again
    // on arrival.
    const engine::Ref<Game2048Cell> target(&destination);
    engine::DoMove(t, destination.GetTransform().Position(), static_cast<float>(steps) * kStepSeconds)
        .OnComplete([this, target, value, largest] {
            // This cell's image goes home before the destination changes, so the landed tile is
            // replaced by the destination's own in one callback.
            EndGlide();
            if (Game2048Cell* cell = target.Get()) cell->UpdateNumber(value, largest);
        });
}

// The glide moved the image in world space; local position zero puts it back on its own cell.
void Game2048Cell::EndGlide() {
    engine::Image* image = background.Get();
    if (!image) return;
    image->GetTransform().SetLocalPosition({0, 0, 0});
    // A glide that arrived here first, in the same frame, left a value to show.
    image->Owner().SetActive(_number != 0);
}

void Game2048Cell::UpdateNumber(int value, int largest) {
    // Read before ShowValue overwrites it, because the old number tells a merge from an arrival. A
    // cell at 4 given 8 pulses, and with largest 4 it also flashes; an empty cell given 8 only
    // shows it.
    const int previous = _number;
    ShowValue(value);
    if (value != previous && previous != 0) PlayUpdateNumberAnim(largest < value);
}

void Game2048Cell::PlayUpdateNumberAnim(bool newBest) {
    if (engine::Image* image = background.Get()) {
        engine::Transform& t = image->GetTransform();
        engine::Tweens::KillTweensOf(&t);
        t.SetLocalScale({1, 1, 1});
        engine::DoScale(t, kPulseScale, kPulseSeconds);
        // Delayed by the length of the first tween, so growing and shrinking follow each other
        // instead of both writing the scale.
        engine::DoScale(t, 1.0f, kPulseSeconds).SetDelay(kPulseSeconds);
    }
    // A plain merge vibrates now; a new best leaves the vibration to NewBestSound, so that it
    // comes together with the sound.
    if (!newBest) {
        hub::VibrateHelper::Vibrate();
        return;
    }
    if (engine::Image* flash = anim.Get()) {
        engine::Transform& t = flash->GetTransform();
        engine::Tweens::KillTweensOf(&t);
        // The scale tween belongs to the transform and the fade to the image, so each target needs
        // its own kill.
        engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(flash));
        // An earlier flash has faded the disc to alpha 0; without this the next one would grow
        // unseen.
        flash->SetColor({1, 1, 1, 1});
        t.SetLocalScale({0, 0, 1});
        engine::DoScale(t, kFlashScale, kFlashSeconds).SetDelay(kFlashDelay);
        fw::TweenKit::DoFade(*flash, 0, kFlashFadeSeconds).SetDelay(kFlashFadeDelay);
    }
    NewBestSound(_steps.Token()).Forget();
}

// Runs detached from the pulse. The token comes from _steps, so a Reset during the wait stops the
// sound and the vibration of a recycled cell.
engine::Task<> Game2048Cell::NewBestSound(engine::CancellationToken token) {
    co_await engine::Delay(kNewBestSoundDelay, token);
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::Sound2048MergeNew);
    hub::VibrateHelper::Vibrate();
}

void Game2048Cell::Reset() {
    // The node base's reset would fade the whole cell out; a 2048 cell hides its tile instead.
    _steps.Cancel();
    // A cancelled source stays cancelled; the cell needs a fresh one for the sounds of its next
    // use.
    _steps = engine::CancellationTokenSource();
    _number = 0;
    if (engine::Image* image = background.Get()) {
        engine::Transform& t = image->GetTransform();
        // The kill comes before the position is set, or a glide still under way would carry the
        // image off again.
        engine::Tweens::KillTweensOf(&t);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        image->Owner().SetActive(false);
    }
    if (engine::Image* flash = anim.Get()) {
        engine::Tweens::KillTweensOf(&flash->GetTransform());
        engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(flash));
        flash->GetTransform().SetLocalScale({0, 0, 1});
    }
}

}  // namespace games::game2048
