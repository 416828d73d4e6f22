/*
 * Plays the demonstration as one coroutine that alternates waits with board touches, while the
 * hand's moves and taps run beside it as tweens. The two are tied together only by their numbers,
 * so a changed tween time needs a matching change in the wait after it. Each start rebuilds the
 * board and replaces the cancellation source, and disabling cancels the script and kills the
 * tweens separately. The sorting orders are taken again each late update from the canvas above.
 */
#include "games/levels/watersort/water_sort_how_to_play.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"

namespace games::watersort {

const engine::TypeInfo& WaterSortHowToPlay::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WaterSortHowToPlay>("WaterSortHowToPlay", &hub::BaseHowToPlay::StaticType())
            .Field("board", &WaterSortHowToPlay::board)
            .Field("content", &WaterSortHowToPlay::content)
            .Field("hand", &WaterSortHowToPlay::hand)
            .Field("mask", &WaterSortHowToPlay::mask)
            .Field("handCanvas", &WaterSortHowToPlay::handCanvas)
            .Field("maskCavnas", &WaterSortHowToPlay::maskCavnas);
    return info;
}

// The search starts at the parent, so a canvas on this object itself does not count as the base;
// without a canvas above, the base is 0.
int WaterSortHowToPlay::CanvasBase() const {
    engine::Transform* parent = GetTransform().Parent();
    engine::Canvas* above = parent ? parent->Owner().GetComponentInParent<engine::Canvas>() : nullptr;
    return above ? above->EffectiveSortingOrder() : 0;
}

void WaterSortHowToPlay::PlayHowToPlay() {
    InitGameBoard();
    // An earlier run may still be waiting; cancelling its token keeps its remaining touches off
    // the rebuilt board.
    if (_cts) _cts->Cancel();
    _cts = std::make_shared<engine::CancellationTokenSource>();
    PlayAnim(_cts->Token()).Forget();
}

engine::Vector3 WaterSortHowToPlay::GetHowToPlayPosition() {
    engine::RectTransform* c = content.Get();
    return c ? c->Position() : GetTransform().Position();
}

void WaterSortHowToPlay::InitGameBoard() {
    BottleBoard* b = board.Get();
    if (!b) return;
    const int s = CanvasBase();
    b->InitGame(WaterSortConfigs::GetGuideLevelItem(), false, false, false, s);
    b->UpdateBottlesOrder(s + kTubeOrder, s + kTubePourOrder);
    // Numbers hand and mask now instead of a frame later. With a base of 100 the tubes lie at 110,
    // a pouring tube at 112, the hand at 113 and the mask at 114.
    LateUpdate();
}

void WaterSortHowToPlay::LateUpdate() {
    // Hand and mask above the tubes, whatever the page's canvases were numbered.
    const int s = CanvasBase();
    for (auto [canvas, offset] : {std::pair{handCanvas.Get(), kHandOrder}, std::pair{maskCavnas.Get(), kMaskOrder}}) {
        if (!canvas) continue;
        if (!canvas->OverrideSorting()) canvas->SetOverrideSorting(true);
        if (canvas->SortingOrder() != s + offset) canvas->SetSortingOrder(s + offset);
    }
}

void WaterSortHowToPlay::MoveHand(engine::Vector3 to, float seconds, float delay) {
    engine::RectTransform* h = hand.Get();
    if (!h) return;
    engine::Tweens::To<engine::Vector3>(*h, [h] { return h->LocalPosition(); }, [h](engine::Vector3 v) { h->SetLocalPosition(v); }, to,
                                        seconds)
        .SetDelay(delay);
}

// Both arguments are start times counted from the call, because the two tweens are created
// together. Tap(1.15, 1.3) tilts the hand from 1.15 to 1.3 s and turns it back by 1.45 s, so b
// should be at least a + 0.15.
void WaterSortHowToPlay::Tap(float a, float b) {
    engine::RectTransform* h = hand.Get();
    if (!h) return;
    // Reads the angle as signed, 355 as -5, so the tween takes the short way to 0 or 5 degrees.
    const auto get = [h] { return h->LocalEulerAngles().z > 180 ? h->LocalEulerAngles().z - 360 : h->LocalEulerAngles().z; };
    const auto set = [h](float z) { h->SetLocalEulerAngles({0, 0, z}); };
    engine::Tweens::To<float>(*h, get, set, 5.0f, 0.15f).SetDelay(a);
    engine::Tweens::To<float>(*h, get, set, 0.0f, 0.15f).SetDelay(b);
}

engine::Task<> WaterSortHowToPlay::PlayAnim(engine::CancellationToken token) {
    m_Playing = true;
    BottleBoard* b = board.Get();
    const auto touch = [this](int i) {
        if (BottleBoard* bb = board.Get()) bb->TouchTube(i);
    };
    // Hand positions for tubes 0, 1 and 2. They only place the picture of the hand; the touches go
    // to the board by index.
    const engine::Vector3 left{-237, -209, 0}, middle{55, -209, 0}, right{345, -209, 0};
    if (engine::Image* m = mask.Get()) m->Owner().SetActive(false);
    if (engine::RectTransform* h = hand.Get()) {
        // Tweens left from an earlier run would pull the hand away from its start position.
        engine::Tweens::KillTweensOf(h);
        h->SetLocalPosition({1000, 0, 0});
        h->SetLocalEulerAngles({0, 0, 0});
        h->Owner().SetActive(true);
    }
    MoveHand(left, 1);
    Tap(1.15f, 1.3f);
    co_await engine::Delay(1.4f, token);
    touch(0);
    MoveHand(right, 0.8f, 0.5f);
    Tap(1.3f, 1.45f);
    co_await engine::Delay(1.5f, token);
    touch(2);
    co_await engine::Delay(0.5f, token);
    MoveHand(middle, 0.8f);
    Tap(0.8f, 0.95f);
    co_await engine::Delay(1, token);
    touch(1);
    MoveHand(right, 0.8f, 0.5f);
    Tap(1.3f, 1.45f);
    co_await engine::Delay(1.5f, token);
    touch(2);
    co_await engine::Delay(0.5f, token);
    MoveHand(middle, 0.8f);
    Tap(0.8f, 0.95f);
    co_await engine::Delay(1, token);
    touch(1);
    MoveHand(left, 0.8f, 0.5f);
    Tap(1.3f, 1.45f);
    co_await engine::Delay(1.5f, token);
    touch(0);
    co_await engine::Delay(0.5f, token);
    // Tube 0 now holds three units of colour 2, one short of the four that complete a tube, so the
    // effect is started here. The same goes for tube 2 with three units of colour 5 below.
    if (BottleBoard* bb = board.Get()) bb->PlayFireworks(0);
    co_await engine::Delay(0.5f, token);
    MoveHand(middle, 0.8f);
    Tap(0.8f, 0.95f);
    co_await engine::Delay(1, token);
    touch(1);
    MoveHand(right, 0.8f, 0.5f);
    Tap(1.3f, 1.45f);
    co_await engine::Delay(1.5f, token);
    touch(2);
    co_await engine::Delay(0.5f, token);
    if (BottleBoard* bb = board.Get()) bb->PlayFireworks(2);
    co_await engine::Delay(0.5f, token);
    if (engine::RectTransform* h = hand.Get()) h->Owner().SetActive(false);
    if (engine::Image* m = mask.Get()) {
        m->Owner().SetActive(true);
        engine::Color c = m->GetColor();
        c.a = 0;
        m->SetColor(c);
        fw::TweenKit::DoFade(*m, kMaskAlpha, 0.5f);
    }
    co_await engine::Delay(1, token);
    // Cleared before the callback, so a replay started from it does not lose its own playing flag.
    m_Playing = false;
    (void)b;
    if (OnPlayComplete) OnPlayComplete();
}

void WaterSortHowToPlay::KillOwnTweens() {
    if (engine::RectTransform* h = hand.Get()) engine::Tweens::KillTweensOf(h);
    if (engine::Image* m = mask.Get()) engine::Tweens::KillTweensOf(m);
    if (BottleBoard* b = board.Get()) {
        for (const auto& handle : b->Handles()) {
            BottleHandle* t = handle.Get();
            if (!t) continue;
            // A tube's tweens may hang on the handle, its transform or its liquid material, and
            // cancelling the script stops none of them, so each target is killed by itself.
            engine::Tweens::KillTweensOf(t);
            engine::Tweens::KillTweensOf(&t->GetTransform());
            if (t->Fill()) engine::Tweens::KillTweensOf(t->Fill().get());
        }
    }
}

void WaterSortHowToPlay::OnDisable() {
    KillOwnTweens();
    if (_cts) _cts->Cancel();
    // A cancelled script does not reach its own reset of the flag.
    m_Playing = false;
}

}  // namespace games::watersort
