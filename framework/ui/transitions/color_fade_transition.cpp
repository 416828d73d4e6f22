/*
 * Covers and uncovers the screen by tweening the alpha of one raw image, and reports each finished
 * fade to the inherited panel steps, which decide what happens next. The fade in sets its own
 * starting alpha, while the fade out starts from whatever alpha the image has.
 */
#include "framework/ui/transitions/color_fade_transition.h"

#include "engine/tween/ease.h"
#include "engine/ui/raw_image.h"
#include "framework/ui/tween_kit.h"

namespace fw {

const engine::TypeInfo& ColorFadeTransition::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ColorFadeTransition>("ColorFadeTransition", &TransitionPanel::StaticType())
            .Field("m_FadeImage", &ColorFadeTransition::m_FadeImage)
            .Field("m_FadeInDuration", &ColorFadeTransition::m_FadeInDuration)
            .Field("m_FadeOutDelayTime", &ColorFadeTransition::m_FadeOutDelayTime)
            .Field("m_FadeOutDuration", &ColorFadeTransition::m_FadeOutDuration);
    return info;
}

void ColorFadeTransition::TransitionIn(AbstractPanel* /*panel*/) {
    engine::RawImage* image = m_FadeImage.Get();
    // This reports inside the call, so the following steps may already have run when TransitionIn
    // returns.
    if (!image) return OnTransitionInFinish();
    // Only the alpha is reset, so the cover keeps its tint and starts transparent whatever an
    // earlier run left.
    engine::Color c = image->GetColor();
    c.a = 0;
    image->SetColor(c);
    engine::Ref<ColorFadeTransition> self(this);
    TweenKit::DoFade(*image, 1, m_FadeInDuration).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (ColorFadeTransition* p = self.Get()) p->OnTransitionInFinish();
    });
}

void ColorFadeTransition::TransitionOut(AbstractPanel* /*panel*/) {
    engine::RawImage* image = m_FadeImage.Get();
    if (!image) return OnTransitionOutFinish();
    engine::Ref<ColorFadeTransition> self(this);
    engine::Tween fade = TweenKit::DoFade(*image, 0, m_FadeOutDuration).SetEase(engine::Ease::Linear);
    // With a delay of 0.5 and a duration of 1 the report comes 1.5 seconds after this call.
    if (m_FadeOutDelayTime > 0) fade.SetDelay(m_FadeOutDelayTime);
    fade.OnComplete([self] {
        if (ColorFadeTransition* p = self.Get()) p->OnTransitionOutFinish();
    });
}

}  // namespace fw
