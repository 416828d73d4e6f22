/*
 * Builds an endless scale sequence on the object's transform and takes it down again when the
 * component goes. The stored sequence handle is what links starting, stopping and destruction.
 */
#include "framework/ui/widgets/my_button_idle.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"

namespace fw {

const engine::TypeInfo& MyButtonIdle::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MyButtonIdle>("MyButtonIdle", &engine::Behaviour::StaticType());
    return info;
}

void MyButtonIdle::PlayIdle() {
    // A second call replaces the running pulse instead of adding another on the same scale.
    Stop();
    engine::Transform& t = GetTransform();
    seq = TweenKit::DoSequence();
    seq.Append(TweenKit::DoScale(t, 0.95f, 0.7f).SetEase(engine::Ease::InOutQuad))
        .Append(TweenKit::DoScale(t, 1.0f, 0.7f).SetEase(engine::Ease::InOutQuad));
    // One cycle lasts 1.4 s (0.7 down, 0.7 up) and ends at scale 1.
    seq.SetLoops(-1, engine::LoopType::Restart);
    seq.SetLink(*this);
    seq.Play();
}

void MyButtonIdle::Stop() {
    if (seq.IsActive()) seq.Kill();
}

void MyButtonIdle::OnDestroy() {
    Stop();
    engine::Transform& t = GetTransform();
    // Tweens go before the scale is reset, so none of them can overwrite the final 1.
    engine::Tweens::KillTweensOf(&t);
    t.SetLocalScale({1, 1, 1});
}

}  // namespace fw
