/*
 * Draws one board cell from its number and state and plays its short effects. UpdateState is the
 * centre: it picks background, icon and label, then starts a burst or the mine animation. Bursts
 * are plain tweens, while the mine animation is a task that waits between its phases on a token
 * from _steps. Reset cancels that token and kills the tweens before the cell is set up again, so
 * nothing from its last use goes on.
 */
#include "games/logic/minesweeper/minesweeper_item.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"
#include "framework/util/color_helper.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace games::minesweeper {
namespace {

constexpr const char* kNumberColors[] = {"#00C6F2", "#57CC14", "#FF5C59", "#F57200", "#E240FF", "#A069FF", "#F9438C", "#FF2054"};
constexpr const char* kHitMineColor = "#FF5C59";
constexpr const char* kMineColor = "#FFC9CA";

// Accepts null, so template parts that are not bound are simply passed over.
void SetShown(engine::Component* c, bool on) {
    if (c) c->Owner().SetActive(on);
}

void SetAlpha(engine::Graphic& g, float alpha) {
    engine::Color c = g.GetColor();
    c.a = alpha;
    g.SetColor(c);
}

// Tweens hang on two targets, the transform for scale and movement and the component itself for
// fades, so both have to be cleared.
void StopTweens(engine::Component& c) {
    engine::Tweens::KillTweensOf(&c.GetTransform());
    engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(&c));
}

// The angle runs counterclockwise from the positive x axis: 90 degrees at distance 20 gives about
// (0, 20).
engine::Vector3 AtAngle(float degrees, float distance) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians) * distance, std::sin(radians) * distance, 0};
}

}  // namespace

const engine::TypeInfo& MinesweeperItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MinesweeperItem>("MinesweeperItem", &hub::NodeBase::StaticType())
                                             .Field("image", &MinesweeperItem::image)
                                             .Field("icon", &MinesweeperItem::icon)
                                             .Field("count", &MinesweeperItem::count)
                                             .Field("flagEffect", &MinesweeperItem::flagEffect)
                                             .Field("openEffect", &MinesweeperItem::openEffect)
                                             .Field("normal", &MinesweeperItem::normal)
                                             .Field("check", &MinesweeperItem::check)
                                             .Field("flag", &MinesweeperItem::flag)
                                             .Field("bomb", &MinesweeperItem::bomb)
                                             .Field("triangle", &MinesweeperItem::triangle)
                                             .Field("star", &MinesweeperItem::star)
                                             .Field("circles", &MinesweeperItem::circles);
    return info;
}

engine::Color MinesweeperItem::GetColorWhitCount(int number) {
    // The range check keeps the index inside the table: 1 reads entry 0 and 8 reads entry 7, while
    // a mine's -1 would otherwise read entry -2.
    const char* text = number >= 1 && number <= 8 ? kNumberColors[number - 1] : kNumberColors[0];
    return fw::ColorHelper::GetColor(text);
}

// BombAnim sets _exploding before it shows its pieces, so a cell that wakes in the middle of the
// animation keeps them visible.
void MinesweeperItem::Awake() {
    hub::NodeBase::Awake();
    // A pooled cell wakes when it first becomes active, which may be after the board set it up.
    if (!_exploding) HidePieces();
    SetShown(flagEffect.Get(), false);
    SetShown(openEffect.Get(), false);
}

void MinesweeperItem::HidePieces() {
    for (const auto& piece : triangle) SetShown(piece.Get(), false);
    for (const auto& ring : circles) SetShown(ring.Get(), false);
    SetShown(star.Get(), false);
}

// Stops no tweens or steps by itself; a cell that may still be animating has to go through Reset.
void MinesweeperItem::Init(int number) {
    _select = false;
    _number = number;
    _state = 0;
    SetShown(icon.Get(), false);
    SetShown(count.Get(), false);
    UpdateState(0, false);
}

void MinesweeperItem::Reset() {
    // The node base's reset would fade the cell out; a minesweeper cell closes instead.
    _steps.Cancel();
    // A cancelled source stays cancelled, so the next mine animation needs a new one or it would
    // end at its first wait.
    _steps = engine::CancellationTokenSource();
    // The cancelled task does not get to its own last lines, so the mark is cleared here.
    _exploding = false;
    for (const auto& piece : triangle)
        if (engine::Image* p = piece.Get()) StopTweens(*p);
    for (const auto& ring : circles)
        if (engine::Image* r = ring.Get()) StopTweens(*r);
    if (engine::Image* s = star.Get()) StopTweens(*s);
    for (engine::Image* effect : {flagEffect.Get(), openEffect.Get()}) {
        if (!effect) continue;
        StopTweens(*effect);
        SetShown(effect, false);
    }
    HidePieces();
    Init(0);
}

// Sets the mark without redrawing. It has to come before the UpdateState that opens the mine,
// since the colour is chosen there.
void MinesweeperItem::UpdateSelect() { _select = true; }

// States 0 and 2 look the same whatever the number is; any other state is drawn as opened, where
// the number decides. The flag burst ignores `animate`, which matters only to opened mines and
// empty cells.
void MinesweeperItem::UpdateState(int state, bool animate) {
    _state = state;
    engine::Image* background = image.Get();
    engine::Image* mark = icon.Get();
    fw::MyTMP* label = count.Get();
    auto showBackground = [background](const engine::SpritePtr& sprite, engine::Color color) {
        if (!background) return;
        // An opened number or empty cell hides its background, so going back to closed or flagged
        // has to show it again.
        background->Owner().SetActive(true);
        if (sprite) background->SetSprite(sprite);
        // The colour is set each time because an opened mine leaves a tint, which would otherwise
        // stay on the next look.
        background->SetColor(color);
    };
    auto showIcon = [mark](const engine::SpritePtr& sprite) {
        if (!mark) return;
        mark->Owner().SetActive(true);
        if (sprite) mark->SetSprite(sprite);
    };
    const engine::Color white{1, 1, 1, 1};
    switch (state) {
    case 0:
        showBackground(normal, white);
        SetShown(mark, false);
        SetShown(label, false);
        return;
    case 2:
        showBackground(check, white);
        showIcon(flag);
        SetShown(label, false);
        PlayBurst(flagEffect.Get(), 0.5f, 1.4f, 0.8f, 0.3f);
        return;
    default: break;
    }
    if (IsMine()) {
        showBackground(check, fw::ColorHelper::GetColor(_select ? kHitMineColor : kMineColor));
        showIcon(bomb);
        SetShown(label, false);
        if (animate) PlayBombAnim();
        return;
    }
    // Opened cells without a mine have no background of their own; what lies behind the cell shows
    // through.
    SetShown(background, false);
    SetShown(mark, false);
    if (_number > 0) {
        if (label) {
            label->Owner().SetActive(true);
            label->SetText(std::to_string(_number));
            label->SetColor(GetColorWhitCount(_number));
        }
        return;
    }
    SetShown(label, false);
    if (animate) PlayBurst(openEffect.Get(), 1.0f, 1.2f, 0.7f, 0.25f);
}

// Grows and fades an effect at the same time, then hides it. A new flag, for example, goes from
// scale 0.5 to 1.4 while its alpha falls from 0.8 to 0 within 0.3 s.
void MinesweeperItem::PlayBurst(engine::Image* effect, float fromScale, float toScale, float fromAlpha, float seconds) {
    if (!effect) return;
    // Without this, a burst started during an earlier one would have two sets of tweens driving
    // the same scale and alpha.
    StopTweens(*effect);
    effect->Owner().SetActive(true);
    engine::Transform& t = effect->GetTransform();
    t.SetLocalScale({fromScale, fromScale, 1});
    SetAlpha(*effect, fromAlpha);
    engine::DoScale(t, toScale, seconds);
    // The callback holds a Ref and tests it, since the effect may be gone by the time the fade
    // ends.
    const engine::Ref<engine::Image> ref(effect);
    fw::TweenKit::DoFade(*effect, 0, seconds).OnComplete([ref] {
        if (engine::Image* e = ref.Get()) e->Owner().SetActive(false);
    });
}

// Nobody awaits the task, so the token is the way to stop it.
void MinesweeperItem::PlayBombAnim() { BombAnim(_steps.Token()).Forget(); }

// Runs in phases: shards and star are placed at once, grow and fade from the next frame while the
// rings move out, the rings fade 0.3 s later, and all pieces are hidden 0.35 s after that, about
// 0.65 s in total.
engine::Task<> MinesweeperItem::BombAnim(engine::CancellationToken token) {
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundMinesweeperBomb);
    EngineRandomDraw random;
    _exploding = true;
    GetTransform().SetAsLastSibling();
    HidePieces();
    // The upper bound is exclusive, so this gives 3 or 4; a template with fewer shards shows what
    // it has.
    const int shards = random.Range(3, 5);
    for (int i = 0; i < static_cast<int>(triangle.size()); ++i) {
        engine::Image* piece = triangle[static_cast<std::size_t>(i)].Get();
        if (!piece || i >= shards) continue;
        StopTweens(*piece);
        const float angle = static_cast<float>(random.Range(0, 360));
        const float scale = random.Range(0.5f, 1.0f);
        const float distance = static_cast<float>(random.Range(15, 35));
        piece->Owner().SetActive(true);
        SetAlpha(*piece, 1);
        piece->GetTransform().SetLocalPosition(AtAngle(angle, distance));
        piece->GetTransform().SetLocalScale({scale, scale, 1});
        // The shard is turned by the same angle that placed it, so its rotation follows its
        // direction from the centre.
        piece->GetTransform().SetLocalEulerAngles({0, 0, angle});
    }
    if (engine::Image* s = star.Get()) {
        StopTweens(*s);
        const float scale = random.Range(0.5f, 0.8f);
        s->Owner().SetActive(true);
        SetAlpha(*s, 1);
        s->GetTransform().SetLocalPosition({0, 0, 0});
        s->GetTransform().SetLocalScale({scale, scale, 1});
        s->GetTransform().SetLocalEulerAngles({0, 0, random.Range(0.0f, 360.0f)});
    }
    // Leaves the pieces in their starting pose for one frame before the tweens begin.
    co_await engine::NextFrame(token);
    for (int i = 0; i < shards && i < static_cast<int>(triangle.size()); ++i) {
        engine::Image* piece = triangle[static_cast<std::size_t>(i)].Get();
        if (!piece) continue;
        engine::Transform& t = piece->GetTransform();
        // Relative to the random starting scale: a shard placed at 0.8 grows to 1.2.
        engine::DoScale(t, t.LocalScale().x * 1.5f, kPieceSeconds);
        fw::TweenKit::DoFade(*piece, 0, kPieceSeconds);
    }
    if (engine::Image* s = star.Get()) {
        engine::Transform& t = s->GetTransform();
        engine::DoScale(t, t.LocalScale().x * 1.5f, kPieceSeconds);
        fw::TweenKit::DoFade(*s, 0, kPieceSeconds);
    }
    for (int i = 0; i < static_cast<int>(circles.size()); ++i) {
        engine::Image* ring = circles[static_cast<std::size_t>(i)].Get();
        if (!ring) continue;
        StopTweens(*ring);
        ring->Owner().SetActive(true);
        SetAlpha(*ring, 0.2f);
        engine::Transform& t = ring->GetTransform();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        fw::TweenKit::DoFade(*ring, 0.3f, kPieceSeconds);
        // Rings are spread 60 degrees apart, so six of them close the circle; ring 1 ends near
        // (30, 52).
        engine::DoLocalMove(t, AtAngle(60.0f * static_cast<float>(i), kRingDistance), kPieceSeconds);
        engine::DoScale(t, 1.5f, kPieceSeconds);
    }
    co_await engine::Delay(kRingsFadeDelay, token);
    for (const auto& ref : circles)
        if (engine::Image* ring = ref.Get()) fw::TweenKit::DoFade(*ring, 0, kPieceSeconds);
    // Slightly longer than the 0.3 s fade, so the rings are not cut off while still visible.
    co_await engine::Delay(kPiecesHideDelay, token);
    HidePieces();
    _exploding = false;
}

}  // namespace games::minesweeper
