/*
 * A pooled knife's life from waiting to recycled, driven by flags, tweens and delayed tasks.
 * MoveTo starts Fly, which tweens the knife to the target height and then looks at the colliders
 * there to choose between Bounce, Stick and a miss. Each outcome reports through Finish, which the
 * board uses to score. _enter marks a knife that others bounce off, while _inFlight marks one that
 * its thrower must still take back if the game is cancelled. Reset ends the cycle and has to come
 * after Finish, because it empties the callback list.
 */
#include "games/arcade/knife/knife.h"

#include <vector>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "games/arcade/knife/knife_stump.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace games::knife {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

void PlayEffect(engine::ParticleEmitter* effect) {
    if (effect) effect->Play();
}

}  // namespace

const engine::TypeInfo& Knife::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<Knife>("Knife", &engine::Behaviour::StaticType())
                                             .Field("knife", &Knife::knife)
                                             .Field("redHitEffect", &Knife::redHitEffect)
                                             .Field("blueHitEffect", &Knife::blueHitEffect)
                                             .Field("redFlyEffect", &Knife::redFlyEffect)
                                             .Field("blueFlyEffect", &Knife::blueFlyEffect)
                                             .Field("grey", &Knife::grey)
                                             .Field("red", &Knife::red)
                                             .Field("blue", &Knife::blue);
    return info;
}

void Knife::ShowSprite(const engine::SpritePtr& sprite) {
    if (engine::Image* image = knife.Get()) image->SetSprite(sprite);
}

void Knife::Init(bool isRed) {
    _enter = false;
    _inFlight = false;
    _isRed = isRed;
    ShowSprite(isRed ? red : blue);
}

void Knife::InitHoldMode() {
    _enter = true;
    _inFlight = false;
    ShowSprite(grey);
}

// Callbacks go first, so a recycled knife cannot report to the board that used it last. Tweens are
// killed before the object returns, or a running bounce would go on moving a knife that has been
// handed out again. Without the pool the object is destroyed instead.
void Knife::Reset() {
    OnKnifeHitFinished.Clear();
    engine::Tweens::KillTweensOf(&GetTransform());
    _inFlight = false;
    _enter = false;
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    if (pools && pools->HasPool(KnifePoolName)) {
        pools->Recycle(KnifePoolName, &Owner());
    } else {
        engine::Destroy(&Owner());
    }
}

// The thrown knife's own collider can be among those found. It doesn't count, since its _enter
// stays false until it sticks.
bool Knife::GetHasOtherKnife(std::span<engine::Collider2D* const> colliders) {
    for (engine::Collider2D* collider : colliders) {
        if (!collider || !collider->Owner().CompareTag(kTag)) continue;
        const Knife* other = collider->Owner().GetComponent<Knife>();
        if (other && other->Enter()) return true;
    }
    return false;
}

// The first tagged collider decides: if its parent is missing or carries no KnifeStump the result
// is null, even when a later collider would have matched.
KnifeStump* Knife::GetKnifeStump(std::span<engine::Collider2D* const> colliders) {
    for (engine::Collider2D* collider : colliders) {
        if (!collider || !collider->Owner().CompareTag(KnifeStump::kTag)) continue;
        engine::Transform* parent = collider->GetTransform().Parent();
        return parent ? parent->Owner().GetComponent<KnifeStump>() : nullptr;
    }
    return nullptr;
}

// The stump is kept as a Ref because it may be destroyed during the flight; Fly then sees null
// instead of a dangling pointer.
void Knife::MoveTo(float y, KnifeStump* inPlay, engine::CancellationToken token) {
    _inFlight = true;
    Fly(y, engine::Ref<KnifeStump>(inPlay), std::move(token)).Forget();
}

engine::Task<> Knife::Fly(float y, engine::Ref<KnifeStump> inPlay, engine::CancellationToken token) {
    engine::DoMoveY(GetTransform(), y, kFlightSeconds).SetEase(engine::Ease::Linear);
    PlaySound(hub::Constants::SoundKnifeSend);
    co_await engine::Delay(kFlightSeconds, token);
    const engine::Vector3 at = GetTransform().Position();
    // The circle is centred on the target y, not on the knife's current height, as the tween may
    // not have applied its last step when the delay ends.
    const std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll({at.x, y}, kImpactRadius);
    KnifeStump* stump = GetKnifeStump(found);
    if (GetHasOtherKnife(found)) {
        // A stuck knife takes precedence over wood. With no stump found and none in play there is
        // nothing to bounce from, and the throw ends as a miss below.
        if (KnifeStump* target = stump ? stump : inPlay.Get()) {
            Bounce(*target, token);
            co_return;
        }
    }
    if (stump) {
        Stick(*stump);
        co_return;
    }
    // Nothing there to stick in or bounce off: a miss, and the knife goes back.
    Finish(false);
    Reset();
}

void Knife::Bounce(KnifeStump& stump, engine::CancellationToken token) {
    engine::Transform* holder = GetTransform().Parent();
    // Worked out before the parent changes, because the offset is in the holder's space: an
    // unscaled, unrotated holder at (0, -400) sends the knife to (300, 100).
    const engine::Vector3 away = holder ? holder->TransformPoint({300, 500, 0}) : GetTransform().Position();
    PlayEffect(_isRed ? redFlyEffect.Get() : blueFlyEffect.Get());
    if (engine::Transform* fly = stump.flyAnim.Get()) GetTransform().SetParent(fly, true);
    engine::DoMove(GetTransform(), away, kBounceSeconds);
    engine::DoRotate(GetTransform(), {0, 0, kBounceTurn}, kBounceSeconds);
    Finish(false);
    PlaySound(hub::Constants::SoundKnifeFly);
    // _inFlight stays true through the bounce, so the board's Reset can still collect the knife if
    // the token ends before the 0.8 s are over. The bounce tweens last 0.5 s and are done by then.
    RecycleLater(std::move(token)).Forget();
}

engine::Task<> Knife::RecycleLater(engine::CancellationToken token) {
    co_await engine::Delay(kRecycleDelay, token);
    Reset();
}

// Clearing _inFlight takes the knife out of reach of the board's Reset. AddKnife comes before
// Finish because the board's handler plans the computer's next throw from the stump's knife count.
void Knife::Stick(KnifeStump& stump) {
    _enter = true;
    _inFlight = false;
    PlayEffect(_isRed ? redHitEffect.Get() : blueHitEffect.Get());
    if (engine::Transform* holder = stump.knifeParent.Get()) GetTransform().SetParent(holder, true);
    stump.DoStumpShake();
    stump.AddKnife(*this);
    Finish(true);
    PlaySound(hub::Constants::SoundKnifeHit);
}

void Knife::Finish(bool hit) {
    // A copy: a handler may reset this knife, clearing the list.
    const engine::ListenerList<bool, bool> callbacks = OnKnifeHitFinished;
    callbacks.Invoke(_isRed, hit);
}

}  // namespace games::knife
