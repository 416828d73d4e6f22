#pragma once
// BaseDialogPanel: a base for pop-up dialog pages. Opening puts the framework's mask page under
// it (a dependent page, one sort step below) and, with showAnim, pops `animRoot` from 0.5 to 1
// over 0.33 s. AnimCloseSelfPanel is the animated close: ignored while an animation runs, at once
// without showAnim, else `animRoot` shrinks to 0 over 0.2 s and then the page closes. The
// framework's own CloseSelfPanel closes without the animation. Each of the two callbacks runs once
// and is then forgotten. Nothing derives from it yet. Main thread only.

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/ui/abstract_panel.h"

namespace hub {

class BaseDialogPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kOpenSeconds = 0.33f;
    static constexpr float kCloseSeconds = 0.2f;

    bool showAnim = true;
    engine::Ref<engine::Transform> animRoot;

    // Replace the callback run when the opening animation ends / the closing animation starts.
    void AddAnimOpenAction(std::function<void()> action) { m_OpenAnimFinish = std::move(action); }
    void AddAnimStartCloseAction(std::function<void()> action) { m_OnCloseAnimStartAction = std::move(action); }

    void AnimCloseSelfPanel();
    bool isAnim() const { return m_IsAnim; }

protected:
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void OnClose() override;
    virtual void OnShow();
    void DoClose();

private:
    bool m_IsAnim = false;
    std::function<void()> m_OpenAnimFinish;
    std::function<void()> m_OnCloseAnimStartAction;
};

}  // namespace hub
