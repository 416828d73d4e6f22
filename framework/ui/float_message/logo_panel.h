#pragma once
// The framework's own logo panel (EngineUI::LogoPanel; the hub shows its own logo screen): a bar
// that creeps 2 % per frame towards 99 % from open to close. The fill accumulates in single
// precision and the label shows the value x 100 cut to a whole number, so the fifth frame reads
// "9%". A progress above 0.99 set through SetProgress is shown once and ends the creeping.

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/ui/abstract_panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace fw {

class LogoPanel : public AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Ref<engine::Image> m_FillImg;
    engine::Ref<engine::Text> m_FillText;

    void SetProgress(float value) { m_FillAmount = value; }
    float fillAmount() const { return m_FillAmount; }
    bool refreshing() const { return m_Refresh; }

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Routine FrameLoop();
    // One frame of the bar; false once refreshing has stopped.
    bool Tick();

    bool m_Refresh = false;
    float m_FillAmount = 0;
};

}  // namespace fw
