/*
 * Plays a two-part flip by scaling two transforms on x, and does nothing unless both pages are
 * set.
 */
#include "framework/ui/anim/flip_anim.h"

#include <utility>

#include "engine/tween/transform_tweens.h"

namespace fw {

const engine::TypeInfo& FlipAnim::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<FlipAnim>("FlipAnim", &engine::Behaviour::StaticType())
                                             .Field("m_FrontPage", &FlipAnim::m_FrontPage)
                                             .Field("m_BackPage", &FlipAnim::m_BackPage);
    return info;
}

void FlipAnim::FlipPage(engine::Ease easeType, float duration) {
    engine::Transform* front = m_FrontPage.Get();
    engine::Transform* back = m_BackPage.Get();
    if (!front || !back) return;
    front->SetLocalScale({1, 1, 1});
    back->SetLocalScale({0, 1, 1});
    engine::DoScaleX(*front, 0, duration).SetEase(easeType);
    // The delay equals the front's folding time: at 0.3 seconds the back unfolds from 0.3 to 0.6.
    engine::DoScaleX(*back, 1, duration).SetEase(easeType).SetDelay(duration);
    // The roles swap at once, while the tweens keep working on the transforms they were given.
    std::swap(m_FrontPage, m_BackPage);
}

}  // namespace fw
