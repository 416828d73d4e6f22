#pragma once
// Knife: the component of the pooled knife "KnifeItem". A waiting knife sits in its side's holder
// in the side's colour; a thrown one flies 0.1 s straight along y to the stump's edge and then
// asks the physics world what it struck there: a knife already stuck in a stump makes it bounce
// away (0.5 s) and go back to the pool 0.8 s later, bare wood makes it stick in the stump (which
// then spins it along) with a shake of the stump. Preset knives are grey and count as stuck from
// the start.
//
// The object carries a 2D collider tagged "Knife"; only stuck knives (Enter()) make another knife
// bounce. The flight and the bounce are tasks of this knife that also end with the game's token,
// so a new game or a closed page stops them; whoever then holds the knife returns it to the pool.
// Seconds of scaled time; main thread only.

#include <span>
#include <string_view>

#include "engine/anim/particle_emitter.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace engine {
class Collider2D;
}

namespace games::knife {

inline constexpr const char* KnifePoolName = "KnifeThrowerKnifePool";

class KnifeStump;

class Knife : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kTag = "Knife";
    static constexpr float kFlightSeconds = 0.1f;
    static constexpr float kImpactRadius = 0.05f;  // world units
    static constexpr float kBounceSeconds = 0.5f;
    static constexpr float kBounceTurn = 100;      // degrees about z
    static constexpr float kRecycleDelay = 0.8f;

    Knife() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the template; not owned. Effects may be missing.
    engine::Ref<engine::Image> knife;
    engine::Ref<engine::ParticleEmitter> redHitEffect;
    engine::Ref<engine::ParticleEmitter> blueHitEffect;
    engine::Ref<engine::ParticleEmitter> redFlyEffect;
    engine::Ref<engine::ParticleEmitter> blueFlyEffect;
    engine::SpritePtr grey;
    engine::SpritePtr red;
    engine::SpritePtr blue;

    // (isRed, hit): once, when a thrown knife sticks (true) or bounces or misses (false).
    engine::ListenerList<bool, bool> OnKnifeHitFinished;

    // A side's waiting knife: not stuck, in the side's colour.
    void Init(bool isRed);
    // A preset knife: grey and stuck.
    void InitHoldMode();
    // Throws the knife to world height y. `inPlay` is the stump in play, which takes a bouncing
    // knife when the impact finds a stuck knife but no stump.
    void MoveTo(float y, KnifeStump* inPlay, engine::CancellationToken token);
    // Drops the callbacks, stops the knife's tweens and returns it to the pool.
    void Reset();

    bool Enter() const { return _enter; }
    bool IsRed() const { return _isRed; }
    // Thrown and not yet stuck or back in the pool.
    bool InFlight() const { return _inFlight; }

    // True when one of the colliders is a stuck knife.
    static bool GetHasOtherKnife(std::span<engine::Collider2D* const> colliders);
    // The stump whose picture carries the first collider tagged "Stump", or null.
    static KnifeStump* GetKnifeStump(std::span<engine::Collider2D* const> colliders);

private:
    engine::Task<> Fly(float y, engine::Ref<KnifeStump> inPlay, engine::CancellationToken token);
    engine::Task<> RecycleLater(engine::CancellationToken token);
    void Bounce(KnifeStump& stump, engine::CancellationToken token);
    void Stick(KnifeStump& stump);
    void Finish(bool hit);
    void ShowSprite(const engine::SpritePtr& sprite);

    bool _enter = false;
    bool _isRed = false;
    bool _inFlight = false;
};

}  // namespace games::knife
