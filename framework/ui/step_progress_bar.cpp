/*
 * Spreads one progress value over a row of segment images and refills them each time the value is
 * set.
 */
#include "framework/ui/step_progress_bar.h"

#include <algorithm>

#include "engine/ui/image.h"

namespace fw {

const engine::TypeInfo& StepProgressBar::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<StepProgressBar>("StepProgressBar", &engine::Behaviour::StaticType())
            .Field("m_TargetImages", &StepProgressBar::m_TargetImages)
            .Property("m_Progress", &StepProgressBar::progress, &StepProgressBar::progress);
    return info;
}

void StepProgressBar::progress(float value) {
    m_Progress = std::clamp(value, 0.0f, 1.0f);
    Redraw();
}

void StepProgressBar::Redraw() {
    // Also keeps the division below from dividing by zero.
    if (m_TargetImages.empty()) return;
    const float s = 1.0f / static_cast<float>(m_TargetImages.size());
    for (std::size_t i = 0; i < m_TargetImages.size(); ++i) {
        if (engine::Image* image = m_TargetImages[i].Get()) {
            // How far the progress reaches into segment i, measured in segments. With 4 images and
            // progress 0.6, s is 0.25 and the amounts are 2.4, 1.4, 0.4 and -0.6; values outside 0
            // to 1 are passed on as they are.
            image->SetFillAmount((m_Progress - s * static_cast<float>(i)) / s);
        }
    }
}

}  // namespace fw
