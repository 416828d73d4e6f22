#pragma once
// ColorFadeTransition: a transition panel whose cover is a full-screen raw image faded in
// (alpha 0 to 1 over m_FadeInDuration seconds, linear) and out (1 to 0 over m_FadeOutDuration,
// after m_FadeOutDelayTime seconds when above 0). The fades are tweens on the image: they die with
// the panel and report nothing after that. Without an image each step reports at once.

#include "engine/core/ref.h"
#include "framework/ui/transitions/transition_panel.h"

namespace engine {
class RawImage;
}

namespace fw {

class ColorFadeTransition : public TransitionPanel {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Ref<engine::RawImage> m_FadeImage;
    float m_FadeInDuration = 0.5f;   // seconds
    float m_FadeOutDelayTime = 0;    // seconds
    float m_FadeOutDuration = 1;     // seconds

    void TransitionIn(AbstractPanel* panel) override;
    void TransitionOut(AbstractPanel* panel) override;
};

}  // namespace fw
