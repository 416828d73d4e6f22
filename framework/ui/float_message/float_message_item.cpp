/*
 * Fits the background to the message by comparing the text's preferred height with the heights
 * that Awake measured, so Awake has to run before SetFloatMsg.
 */
#include "framework/ui/float_message/float_message_item.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fw {

const engine::TypeInfo& FloatMessageItem::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<FloatMessageItem>("FloatMessageItem", &engine::Behaviour::StaticType())
            .Field("m_Text", &FloatMessageItem::m_Text)
            .Field("m_Bg", &FloatMessageItem::m_Bg);
    return info;
}

void FloatMessageItem::Awake() {
    if (engine::Text* text = m_Text.Get()) m_StartTextHeight = text->GetRectTransform().GetRect().height;
    if (engine::RectTransform* bg = m_Bg.Get()) m_BgStartHeight = bg->GetRect().height;
}

void FloatMessageItem::SetFloatMsg(const FloatMsg* msg) {
    engine::Text* text = m_Text.Get();
    if (!msg || !text) return;
    text->SetText(msg->m_Message);
    // Marked stale so that PreferredHeight measures the new text.
    text->MarkPreferredSizeStale();
    const float h = text->PreferredHeight();
    // The background keeps its margin around the text: start heights of 30 (text) and 50
    // (background) with a new height of 70 give 70 - 30 + 50 = 90.
    if (h > m_StartTextHeight) {
        if (engine::RectTransform* bg = m_Bg.Get()) {
            bg->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h - m_StartTextHeight + m_BgStartHeight);
        }
    }
}

}  // namespace fw
