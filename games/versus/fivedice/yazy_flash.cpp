/*
 * Plays a burst as two parallel tweens, scale on the transform and fade on the canvas group, and
 * ends it by killing the tweens of both targets.
 */
#include "games/versus/fivedice/yazy_flash.h"

#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"

namespace games::fivedice {

const engine::TypeInfo& YazyFlash::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<YazyFlash>("YazyFlash", &engine::Behaviour::StaticType()).Field("group", &YazyFlash::group);
    return info;
}

void YazyFlash::Play() {
    ++m_Plays;
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    // Ends a burst still running, so two never fight over one target; it also zeroes the alpha, so
    // SetAlpha(1) has to come after it.
    Stop();
    g->SetAlpha(1);
    fw::TweenKit::DoScaleFromTo(GetTransform(), 0.6f, 1.4f, kSeconds).SetEase(engine::Ease::OutQuad);
    fw::TweenKit::DoFade(*g, 0, kSeconds).SetEase(engine::Ease::InQuad);
}

void YazyFlash::Stop() {
    engine::Tweens::KillTweensOf(&GetTransform());
    if (engine::CanvasGroup* g = group.Get()) {
        engine::Tweens::KillTweensOf(g);
        g->SetAlpha(0);
    }
}

}  // namespace games::fivedice
