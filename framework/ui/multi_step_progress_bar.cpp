/*
 * Spreads one progress value over a row of images. Setting the progress clamps it and calls
 * Redraw, which walks the shares in order and uses their running sum as the start of each segment.
 * InitPrecentData can derive the shares from widths at Awake.
 */
#include "framework/ui/multi_step_progress_bar.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace fw {

const engine::TypeInfo& MultiStepProgressBar::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<MultiStepProgressBar>("MultiStepProgressBar", &engine::Behaviour::StaticType())
            .Field("m_TargetImages", &MultiStepProgressBar::m_TargetImages)
            .Field("m_Precents", &MultiStepProgressBar::m_Precents)
            .Field("m_AutoBiild", &MultiStepProgressBar::m_AutoBiild)
            .Property("m_Progress", &MultiStepProgressBar::progress, &MultiStepProgressBar::progress);
    return info;
}

void MultiStepProgressBar::progress(float value) {
    m_Progress = std::clamp(value, 0.0f, 1.0f);
    Redraw();
}

void MultiStepProgressBar::InitPrecentData() {
    if (!m_AutoBiild) return;
    auto* own = dynamic_cast<engine::RectTransform*>(&Owner().GetTransform());
    const float width = own ? own->GetRect().width : 0;
    // A missing image, or a bar without width, leaves its share at 0.
    m_Precents.assign(m_TargetImages.size(), 0.0f);
    for (std::size_t i = 0; i < m_TargetImages.size(); ++i) {
        engine::Image* image = m_TargetImages[i].Get();
        if (image && width > 0) m_Precents[i] = image->GetRectTransform().GetRect().width / width;
    }
}

// With shares 0.5 and 0.25 and progress 0.6, the first image is given 0.6 / 0.5 = 1.2 and the
// second (0.6 - 0.5) / 0.25 = 0.4.
void MultiStepProgressBar::Redraw() {
    float sum = 0;
    // The two lists are set separately, so only indices present in both are drawn.
    const std::size_t n = std::min(m_TargetImages.size(), m_Precents.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float share = m_Precents[i];
        if (engine::Image* image = m_TargetImages[i].Get()) {
            // A zero share is a segment that is full as soon as the progress reaches it.
            image->SetFillAmount(share > 0 ? (m_Progress - sum) / share : (m_Progress >= sum ? 1.0f : 0.0f));
        }
        // A missing image still uses up its share, which keeps the later segments at their own
        // starting points.
        sum += share;
    }
}

}  // namespace fw
