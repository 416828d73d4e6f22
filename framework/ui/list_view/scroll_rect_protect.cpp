/*
 * Pulls a scroll view back into range once per frame, looking the view up on its own object when
 * none is set.
 */
#include "framework/ui/list_view/scroll_rect_protect.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/scroll_rect.h"

namespace fw {

const engine::TypeInfo& ScrollRectProtect::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ScrollRectProtect>("ScrollRectProtect", &engine::Behaviour::StaticType())
                                             .Field("m_ScrollRect", &ScrollRectProtect::m_ScrollRect);
    return info;
}

bool ScrollRectProtect::Protect() {
    if (!m_ScrollRect) m_ScrollRect = Owner().GetComponent<engine::ScrollRect>();
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll) return false;
    const engine::Vector2 p = scroll->NormalizedPosition();
    // Written as a negated range test so that NaN, which fails both comparisons, also counts as
    // outside.
    const auto outside = [](float v) { return !(v >= 0 && v <= 1); };
    if (!outside(p.x) && !outside(p.y)) return false;
    // NaN needs its own case because std::clamp would hand it back unchanged; it becomes 0.
    const auto clamp = [](float v) { return v != v ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    scroll->SetNormalizedPosition({clamp(p.x), clamp(p.y)});
    return true;
}

}  // namespace fw
