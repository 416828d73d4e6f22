/*
 * Tweens m_Radium between its two end values and leaves it to Apply to carry the number to the
 * material, once per frame through Update. FadeIn and FadeOut share Run, with the ends swapped and
 * a different ease. One wipe runs at a time, because both directions write the same field.
 */
#include "framework/ui/transitions/switch_anim_shader_effect.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/raw_image.h"

namespace fw {

const engine::TypeInfo& SwitchAnimShaderEffect::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SwitchAnimShaderEffect>("SwitchAnimShaderEffect", &engine::Behaviour::StaticType())
            .Field("m_Image", &SwitchAnimShaderEffect::m_Image)
            .Field("m_Material", &SwitchAnimShaderEffect::m_Material)
            .Field("m_FadeInDuration", &SwitchAnimShaderEffect::m_FadeInDuration)
            .Field("m_FadeOutDuration", &SwitchAnimShaderEffect::m_FadeOutDuration)
            .Field("m_Radium", &SwitchAnimShaderEffect::m_Radium);
    return info;
}

void SwitchAnimShaderEffect::Awake() {
    // A second run would copy the material again and replace the one in use.
    if (m_HasInit) return;
    m_HasInit = true;
    if (!m_Image) m_Image = Owner().GetComponent<engine::RawImage>();
    if (!m_Material && m_Image) m_Material = m_Image->GetMaterial();
    // The material set on the component comes first, then the image's own, then a new one; the
    // first two are copied so that writing the radius does not change the shared original.
    m_Material = m_Material ? std::make_shared<engine::Material>(*m_Material) : std::make_shared<engine::Material>("CircleWipe");
    Apply();
}

void SwitchAnimShaderEffect::Apply() {
    if (!m_Material) return;
    m_Material->SetFloat("_Radium", m_Radium);
    // Compares the material pointers, so the per-frame call sets the material only when the image
    // holds another one.
    if (engine::RawImage* image = m_Image.Get(); image && image->GetMaterial() != m_Material) image->SetMaterial(m_Material);
}

void SwitchAnimShaderEffect::Run(float from, float to, float duration, bool inQuad, std::function<void()> callBack) {
    // A running wipe would keep writing m_Radium against the new one.
    engine::Tweens::KillTweensOf(this);
    // Applied at once so the cover does not show the previous radius until the next Update.
    m_Radium = from;
    Apply();
    // The setter only stores the number. The lambdas hold a bare this, so the tween must not
    // outlive the effect.
    engine::Tween t = engine::Tweens::To<float>(*this, [this] { return m_Radium; }, [this](float r) { m_Radium = r; }, to, duration);
    if (inQuad) t.SetEase(engine::Ease::InQuad);
    t.OnComplete([this, callBack = std::move(callBack)] {
        // Puts the final radius on the material before callBack acts on the finished wipe.
        Apply();
        if (callBack) callBack();
    });
}

void SwitchAnimShaderEffect::FadeIn(std::function<void()> callBack) {
    Run(kShowRadium, kCoverRadium, m_FadeInDuration, false, std::move(callBack));
}

void SwitchAnimShaderEffect::FadeOut(std::function<void()> callBack) {
    // InQuad starts slowly: halfway through the time a quarter of the way is done, so the radius
    // is -0.1 + 0.25 x 0.56 = 0.04.
    Run(kCoverRadium, kShowRadium, m_FadeOutDuration, true, std::move(callBack));
}

}  // namespace fw
