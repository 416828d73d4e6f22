/*
 * Fades star images in and out with one tween sequence per star. Awake can start an endless
 * twinkle, while ShowOnce and ShowLoop go through Pass, which replaces whatever runs on each star.
 * All sequences carry the star's KillKey as their target, and that shared key is how a pass finds
 * and stops earlier fades.
 */
#include "framework/ui/anim/star_anim.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "framework/ui/tween_kit.h"
#include "framework/util/random_helper.h"

namespace fw {

namespace {

// The identity the fades of a star are killed by.
const void* KillKey(engine::Image& star) { return static_cast<const engine::Graphic*>(&star); }

}  // namespace

const engine::TypeInfo& StarAnim::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<StarAnim>("StarAnim", &engine::Behaviour::StaticType())
                                             .Field("m_Stars", &StarAnim::m_Stars)
                                             .Field("m_IsAutoPlay", &StarAnim::m_IsAutoPlay);
    return info;
}

void StarAnim::Awake() {
    if (m_Stars.empty()) {
        for (engine::Image* image : Owner().GetComponentsInChildren<engine::Image>(true)) m_Stars.emplace_back(image);
    }
    if (!m_IsAutoPlay) return;
    for (const auto& ref : m_Stars) {
        engine::Image* star = ref.Get();
        if (!star) continue;
        engine::Sequence s = engine::Tweens::NewSequence();
        // The random times are drawn once, when the sequence is built. Each star therefore repeats
        // its own rhythm, and the different lengths keep the stars out of step.
        s.Append(TweenKit::DoFade(*star, 0, RandomHelper::Range(1.0f, 2.0f)));
        s.Append(TweenKit::DoFade(*star, 1, RandomHelper::Range(0.5f, 2.0f)));
        s.SetDelay(RandomHelper::Range(1.0f, 4.0f));
        s.SetLoops(-1).SetLink(*star).SetTarget(KillKey(*star));
    }
}

void StarAnim::Pass(float wait, float inMin, float inMax, float outMin, float outMax) {
    for (const auto& ref : m_Stars) {
        engine::Image* star = ref.Get();
        if (!star) continue;
        // Without this an autoplay loop or an earlier pass would go on writing the same alpha as
        // the new fades.
        engine::Tweens::KillTweensOf(KillKey(*star));
        engine::Sequence s = engine::Tweens::NewSequence();
        s.AppendInterval(wait);
        s.Append(TweenKit::DoFade(*star, 1, RandomHelper::Range(inMin, inMax)));
        s.Append(TweenKit::DoFade(*star, 0, RandomHelper::Range(outMin, outMax)));
        s.SetLink(*star).SetTarget(KillKey(*star));
    }
}

void StarAnim::ShowOnce() { Pass(1.0f, 0.2f, 0.5f, 0.5f, 1.0f); }

void StarAnim::ShowLoop() {
    m_Loop.Kill();
    // The delayed call first fires after 1.8 s, so the first pass is run here. A pass lasts at
    // most 0.8 + 0.3 + 0.6 = 1.7 s, which lets it finish before the next one kills it.
    Pass(0.8f, 0.2f, 0.3f, 0.5f, 0.6f);
    m_Loop = engine::Tweens::DelayedCall(1.8f, [this] { Pass(0.8f, 0.2f, 0.3f, 0.5f, 0.6f); })
                 .SetLoops(-1)
                 .SetLink(Owner());
}

void StarAnim::OnDestroy() { m_Loop.Kill(); }

}  // namespace fw
