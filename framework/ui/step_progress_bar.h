#pragma once
// StepProgressBar: a bar of N equal fillable segment images; segment i is full once the progress
// (0..1) passes (i + 1) / N.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace fw {

class StepProgressBar : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    StepProgressBar() : engine::Behaviour(engine::kHookNone) {}

    std::vector<engine::Ref<engine::Image>> m_TargetImages;  // missing entries are skipped

    float progress() const { return m_Progress; }
    // Clamps to [0, 1] and redraws.
    void progress(float value);

private:
    void Redraw();
    float m_Progress = 0;
};

}  // namespace fw
