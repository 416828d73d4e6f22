#pragma once
// TransitionPanel: covers the screen while one panel gives way to another. Opened (top band)
// with a TransitionHelper::OpenParam as its first argument, it runs one request per opening:
//
//   prepare the cover -> cover in (-> close the panel left) -> load the next panel's template ->
//   open the next panel -> cover out -> tell the next panel OnTransitionFinish(1) -> close itself.
//
// With a cover whose transitionSameTime is true, loading and opening come first and the cover
// goes in and out together afterwards (the panel left closes when the cover-in reports). Without a
// cover in the request the panel is its own cover, finishing each step at once.
//
// A request without a next panel (kNoPanelID) only covers and uncovers. A next id missing from
// the registry, or a next panel that fails to open, writes an error line and still uncovers and
// closes, so the screen is never left covered. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/transitions/transition_action.h"
#include "framework/ui/transitions/transition_helper.h"

namespace fw {

class ResLoader;

class TransitionPanel : public AbstractPanel, public ITransitionAction, public ITransitionHandler {
    TOVEX_COMPONENT_TYPE()

public:
    TransitionPanel() = default;
    ~TransitionPanel() override;

    // ITransitionHandler
    AbstractPanel* transitionPanel() override { return this; }
    void OnTransitionPrepareFinish() override;
    void OnTransitionInFinish() override;
    void OnTransitionOutFinish() override;

    // ITransitionAction (the panel as its own cover)
    ITransitionHandler* transitionHandler() const override { return const_cast<TransitionPanel*>(this); }
    void transitionHandler(ITransitionHandler* /*handler*/) override {}
    bool transitionSameTime() const override { return false; }
    void PrepareTransition() override { OnTransitionPrepareFinish(); }
    void TransitionIn(AbstractPanel* /*panel*/) override { OnTransitionInFinish(); }
    void TransitionOut(AbstractPanel* /*panel*/) override { OnTransitionOutFinish(); }
    void OnTransitionDestroy() override {}
    void OnNextPanelReady() override {}

    // The request under way, or nullptr.
    const TransitionHelper::OpenParam* openParam() const { return m_OpenParam.get(); }
    AbstractPanel* nextPanel() const { return m_NextPanel.Get(); }

protected:
    void OnPanelOpen(const PanelArgs& args) override;
    void OnClose() override;

private:
    ITransitionAction* Action() const;
    bool SameTime() const;
    void LoadNextPanelRes();
    void OnNextPanelResLoadFinish();
    void OnNextPanelOpen(AbstractPanel* panel);
    void ReleaseLoader();

    std::shared_ptr<TransitionHelper::OpenParam> m_OpenParam;
    std::shared_ptr<ResLoader> m_NextPanelResLoader;
    std::shared_ptr<ITransitionAction> m_Action;  // none: the panel is its own cover
    engine::Ref<AbstractPanel> m_NextPanel;
};

}  // namespace fw
