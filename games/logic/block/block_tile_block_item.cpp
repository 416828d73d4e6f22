/*
 * Runs the looks and timing of one pooled cell, from its entry in a holder to its clearing on the
 * board. Init wipes what the last use left behind, the mode methods then start short tweens or set
 * values directly, and Reset hands the cell back. Two cancellation sources split the timed work:
 * _starts covers effects waiting to begin, _steps the wait for the pool after one has begun.
 * StopSteps ends both, together with the tweens.
 */
#include "games/logic/block/block_tile_block_item.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/tween_kit.h"

namespace games::block {
namespace {

// The ring grows for 0.2 s, then fades until 0.4 s, while the block is gone after 0.15 s. All of
// this has to fit within kResetDelay, since Reset cuts off whatever still runs.
constexpr float kRingSeconds = 0.2f, kRingFadeDelay = 0.2f, kShrinkSeconds = 0.15f;
const engine::Color kWhite{1, 1, 1, 1};

// Tweens are found by their target. Scales and moves run on the transform and fades on the
// component itself, so both have to be stopped.
void KillAll(engine::Component* c) {
    if (!c) return;
    engine::Tweens::KillTweensOf(&c->GetTransform());
    engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(c));
}

}  // namespace

const engine::TypeInfo& BlockTileBlockItem::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<BlockTileBlockItem>("BlockTileBlockItem", &hub::UIComponentBase::StaticType())
            .Field("canvasGroup", &BlockTileBlockItem::canvasGroup)
            .Field("block", &BlockTileBlockItem::block)
            .Field("circle", &BlockTileBlockItem::circle)
            .Field("shadow", &BlockTileBlockItem::shadow)
            .Field("blockShadow", &BlockTileBlockItem::blockShadow)
            .Field("color", &BlockTileBlockItem::color)
            .Field("grey", &BlockTileBlockItem::grey);
    return info;
}

// Accepts null, so callers can pass a reference's Get() directly.
void BlockTileBlockItem::SetShown(engine::Image* image, bool on) {
    if (image) image->Owner().SetActive(on);
}

// Each source is replaced after its cancel, because a cancelled one would hand out tokens that are
// already cancelled. blockShadow is not in the list, as no tween is started on it here.
void BlockTileBlockItem::StopSteps() {
    _steps.Cancel();
    _steps = engine::CancellationTokenSource();
    _starts.Cancel();
    _starts = engine::CancellationTokenSource();
    KillAll(this);
    KillAll(canvasGroup.Get());
    KillAll(block.Get());
    KillAll(circle.Get());
    KillAll(shadow.Get());
}

void BlockTileBlockItem::Init(int order, int x, int y) {
    // Comes first, so that a leftover fade cannot raise the alpha set to 0 below. A target of -1,
    // -1 means no tile.
    StopSteps();
    _order = order;
    _x = x;
    _y = y;
    _tX = _tY = -1;
    _highlighted = false;
    _clearing = false;
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
}

void BlockTileBlockItem::PlayEnterAnim() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) fw::TweenKit::DoFade(*group, 1, kMoveSeconds);
    if (engine::Image* image = block.Get()) {
        // Colour and scale are restored here because a pooled cell may come back white or grey
        // from its last use.
        image->SetColor(color);
        image->GetTransform().SetLocalScale({1, 1, 1});
    }
    engine::Transform& t = GetTransform();
    t.SetLocalScale({0, 0, 1});
    engine::DoScale(t, kRestScale, kMoveSeconds);
    if (engine::Image* s = shadow.Get()) {
        s->GetTransform().SetLocalPosition(kRestShadow);
        SetShown(s, true);
    }
    SetShown(blockShadow.Get(), false);
    SetShown(circle.Get(), false);
}

void BlockTileBlockItem::ShowTouchMode() {
    engine::DoScale(GetTransform(), 1.0f, kMoveSeconds);
    if (engine::Image* s = shadow.Get()) {
        // A move still running from BackToHolderMode would fight the new one over the shadow's
        // position.
        engine::Tweens::KillTweensOf(&s->GetTransform());
        engine::DoLocalMove(s->GetTransform(), kLiftedShadow, kMoveSeconds);
        SetShown(s, true);
    }
    SetShown(blockShadow.Get(), false);
}

void BlockTileBlockItem::BackToHolderMode() {
    // Restores the normal colour even if UpdateTouchMode had made the cell grey.
    if (engine::Image* image = block.Get()) image->SetColor(color);
    _highlighted = false;
    engine::DoScale(GetTransform(), kRestScale, kMoveSeconds);
    if (engine::Image* s = shadow.Get()) {
        engine::Tweens::KillTweensOf(&s->GetTransform());
        engine::DoLocalMove(s->GetTransform(), kRestShadow, kMoveSeconds);
        SetShown(s, true);
    }
    SetShown(blockShadow.Get(), false);
}

void BlockTileBlockItem::UpdateTouchMode(bool touch) {
    if (engine::Image* image = block.Get()) image->SetColor(touch ? color : grey);
}

void BlockTileBlockItem::ShowBlockShadow(engine::Vector3 world, int row, int column) {
    // The target is recorded before the ghost is tested, so it is right even for a cell without a
    // ghost image.
    SetTarget(row, column);
    engine::Image* ghost = blockShadow.Get();
    if (!ghost) return;
    SetShown(ghost, true);
    ghost->GetTransform().SetPosition(world);
}

// Hides the image but keeps the target, which can still be read afterwards.
void BlockTileBlockItem::HideBlockShadow() { SetShown(blockShadow.Get(), false); }

bool BlockTileBlockItem::BlockShadowShown() const {
    const engine::Image* ghost = blockShadow.Get();
    return ghost && ghost->Owner().ActiveSelf();
}

void BlockTileBlockItem::ShowTouchHighlight() {
    _highlighted = true;
    if (engine::Image* image = block.Get()) image->SetColor(kWhite);
}

void BlockTileBlockItem::HideTouchHighlight() {
    _highlighted = false;
    if (engine::Image* image = block.Get()) image->SetColor(color);
}

void BlockTileBlockItem::ShowToMapMode(bool init) {
    // A dropped cell skips this block, so its running tween to full scale can finish. A restored
    // cell was never lifted, so its tweens are stopped first and the final look is set at once.
    if (init) {
        StopSteps();
        if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1);
        if (engine::Image* image = block.Get()) image->SetColor(color);
        SetShown(circle.Get(), false);
        GetTransform().SetLocalScale({1, 1, 1});
    }
    SetShown(shadow.Get(), false);
    SetShown(blockShadow.Get(), false);
}

void BlockTileBlockItem::PlayFullAnim() {
    _clearing = true;
    // Cancels just the pending return, not _starts, so other effects scheduled for this cell stay
    // due. If a second effect begins 0.3 s after the first, the cell goes back at 1.8 s instead of
    // 1.5 s.
    _steps.Cancel();
    _steps = engine::CancellationTokenSource();
    if (engine::Image* ring = circle.Get()) {
        // On a restart, the first run's fade may still be waiting or running. Setting white
        // afterwards also brings back the alpha that the fade took away.
        KillAll(ring);
        SetShown(ring, true);
        ring->SetColor(kWhite);
        engine::Transform& t = ring->GetTransform();
        t.SetLocalScale({0, 0, 1});
        engine::DoScale(t, 1.0f, kRingSeconds);
        fw::TweenKit::DoFade(*ring, 0, kRingSeconds).SetDelay(kRingFadeDelay);
    }
    if (engine::Image* image = block.Get()) {
        engine::Transform& t = image->GetTransform();
        engine::Tweens::KillTweensOf(&t);
        engine::DoScale(t, 0.0f, kShrinkSeconds);
    }
    DelayToReset(_steps.Token()).Forget();
}

// Calls can overlap: each one waits by itself under the shared token, and each effect that begins
// restarts the one before.
void BlockTileBlockItem::PlayFullAnimAfter(float delay) {
    DelayFullAnim(delay, _starts.Token()).Forget();
}

engine::Task<> BlockTileBlockItem::DelayFullAnim(float delay, engine::CancellationToken token) {
    // A delay of 0 or less skips the wait.
    if (delay > 0) co_await engine::Delay(delay, token);
    PlayFullAnim();
}

engine::Task<> BlockTileBlockItem::DelayToReset(engine::CancellationToken token) {
    co_await engine::Delay(kResetDelay, token);
    Reset();
}

// Also runs at the end of DelayToReset. Cancelling _steps is harmless there, as that wait is
// already over.
void BlockTileBlockItem::Reset() {
    StopSteps();
    _clearing = false;
    _highlighted = false;
    _tX = _tY = -1;
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
    // The clearing effect leaves the block at scale 0, which would keep it invisible in its next
    // use.
    if (engine::Image* image = block.Get()) image->GetTransform().SetLocalScale({1, 1, 1});
    SetShown(circle.Get(), false);
    // Comes last, because from here on the pool may hand the cell out again.
    fw::SceneObjectPoolMgr::S()->Recycle(kPoolName, &Owner());
}

}  // namespace games::block
