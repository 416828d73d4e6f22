#pragma once
// MultiStepProgressBar: a bar of segments of different shares of the whole (m_Precents, 0..1
// each); segment i fills over its own share of the progress.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace fw {

class MultiStepProgressBar : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    MultiStepProgressBar() : engine::Behaviour(engine::kHookNone) {}

    bool m_AutoBiild = false;  // derive the shares from the images' widths at creation

    float progress() const { return m_Progress; }
    // Clamps to [0, 1] and redraws.
    void progress(float value);
    const std::vector<engine::Ref<engine::Image>>& targetImages() const { return m_TargetImages; }
    void targetImages(std::vector<engine::Ref<engine::Image>> images) { m_TargetImages = std::move(images); }
    const std::vector<float>& precents() const { return m_Precents; }
    void precents(std::vector<float> shares) { m_Precents = std::move(shares); }
    // With m_AutoBiild: share i = image i's width / the bar's own width.
    void InitPrecentData();

protected:
    void Awake() override { InitPrecentData(); }

private:
    void Redraw();
    std::vector<engine::Ref<engine::Image>> m_TargetImages;
    float m_Progress = 0;
    std::vector<float> m_Precents;
};

}  // namespace fw
