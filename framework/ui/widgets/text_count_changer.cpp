/*
 * Shows a count in a label and, on request, plays a two-step scale sequence on this component's
 * own transform. The previous count decides whether the pop may run.
 */
#include "framework/ui/widgets/text_count_changer.h"

#include <string>

#include "engine/core/transform.h"
#include "framework/ui/tween_kit.h"

namespace fw {

const engine::TypeInfo& TextCountChanger::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TextCountChanger>("TextCountChanger", &engine::Behaviour::StaticType())
            .Field("m_Label", &TextCountChanger::m_Label);
    return info;
}

void TextCountChanger::SetCount(int count, bool anim) {
    // Tested before m_Count is overwritten. The initial -1 keeps the first count still; 0 to 5
    // does not pop, but 5 to 6 does, and so does 5 to 5.
    if (m_Count > 0 && anim) Pop();
    m_Count = count;
    if (engine::Text* label = m_Label.Get()) label->SetText(std::to_string(count));
}

void TextCountChanger::Pop() {
    if (m_Tweener.IsActive()) m_Tweener.Kill();
    engine::Transform& t = GetTransform();
    m_Tweener = TweenKit::DoSequence();
    m_Tweener.Append(TweenKit::DoScale(t, 1.2f, 0.3f)).Append(TweenKit::DoScale(t, 1.0f, 0.2f));
    m_Tweener.SetLink(*this);
    // The sequence is this component's: it dies with it, so the callback never outlives it.
    m_Tweener.OnComplete([this] { m_Tweener = engine::Sequence(); });
}

}  // namespace fw
