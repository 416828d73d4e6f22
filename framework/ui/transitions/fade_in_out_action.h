#pragma once
// FadeInOutAction: a transition cover that wipes a circle over the screen. Preparing loads the
// template "SwitchAnimShaderAnim" through its loader ("FadeInOutAnim") and attaches a copy to the
// handler's panel; a template that fails to load is skipped with an error line, and the steps then
// report at once with no cover. Reports go to the handler only while its panel exists. The action
// is shared by the request that carries it.

#include <memory>

#include "engine/core/ref.h"
#include "framework/ui/transitions/transition_action.h"

namespace fw {

class ResLoader;
class SwitchAnimShaderEffect;

class FadeInOutAction : public ITransitionAction, public std::enable_shared_from_this<FadeInOutAction> {
public:
    static constexpr const char* kTemplateName = "SwitchAnimShaderAnim";

    FadeInOutAction() = default;
    ~FadeInOutAction() override;

    ITransitionHandler* transitionHandler() const override { return m_Handler; }
    void transitionHandler(ITransitionHandler* handler) override;
    bool transitionSameTime() const override { return false; }
    void PrepareTransition() override;
    void TransitionIn(AbstractPanel* panel) override;
    void TransitionOut(AbstractPanel* panel) override;
    void OnTransitionDestroy() override;
    void OnNextPanelReady() override {}

    SwitchAnimShaderEffect* effect() const { return m_Effect.Get(); }

private:
    // The handler while its panel exists, else nullptr.
    ITransitionHandler* LiveHandler() const;

    ITransitionHandler* m_Handler = nullptr;      // not owned
    engine::Ref<AbstractPanel> m_HandlerPanel;     // guards m_Handler
    std::shared_ptr<ResLoader> m_ResLoader;
    engine::Ref<SwitchAnimShaderEffect> m_Effect;
};

}  // namespace fw
