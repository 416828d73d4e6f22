/*
 * Runs the circle-wipe cover from a plain shared object, so its asynchronous steps have to guard
 * its lifetime themselves. PrepareTransition puts a copy of the cover under the handler's panel,
 * and TransitionIn and TransitionOut forward to the effect on that copy. The callbacks hold the
 * action weakly and reach the handler through LiveHandler, so a late one ends quietly. The handler
 * must be set before preparing, because without one nothing is loaded into place or reported.
 */
#include "framework/ui/transitions/fade_in_out_action.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/template.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/hosted_singleton.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/panel_template_source.h"
#include "framework/ui/transitions/switch_anim_shader_effect.h"
#include "framework/ui/ui_tools.h"

namespace fw {

// Handles an action dropped without OnTransitionDestroy, which otherwise has already recycled and
// cleared the loader.
FadeInOutAction::~FadeInOutAction() {
    // While quitting a loader releases nothing, so it must not go back to the pool.
    if (m_ResLoader && !HostedSingleton::isApplicationQuit()) m_ResLoader->Recycle2Cache();
}

void FadeInOutAction::transitionHandler(ITransitionHandler* handler) {
    m_Handler = handler;
    // The raw handler pointer cannot tell when its object dies, so the panel is kept beside it as
    // a Ref that turns null.
    m_HandlerPanel = handler ? handler->transitionPanel() : nullptr;
}

ITransitionHandler* FadeInOutAction::LiveHandler() const { return m_HandlerPanel ? m_Handler : nullptr; }

void FadeInOutAction::PrepareTransition() {
    // A repeated preparation reuses the loader after dropping what it held.
    if (m_ResLoader) {
        m_ResLoader->ReleaseAllRes();
    } else {
        m_ResLoader = ResLoader::Allocate("FadeInOutAnim");
    }
    // This needs the action to be owned by a shared_ptr; otherwise the lock below fails and the
    // preparation is never reported.
    std::weak_ptr<FadeInOutAction> weak = weak_from_this();
    LoadPanelTemplateAsync(*m_ResLoader, kTemplateName, [weak](std::shared_ptr<engine::Template> prototype) {
        std::shared_ptr<FadeInOutAction> self = weak.lock();
        if (!self) return;
        ITransitionHandler* handler = self->LiveHandler();
        if (!handler) return;
        AbstractPanel* host = handler->transitionPanel();
        engine::SceneObject* copy = prototype && host ? prototype->Instantiate(&host->Owner(), false) : nullptr;
        if (copy) {
            UIHelper::AttachUI(copy, &host->Owner());
            self->m_Effect = copy->GetComponent<SwitchAnimShaderEffect>();
        }
        // Also reached when the template loaded but its copy has no SwitchAnimShaderEffect.
        if (!self->m_Effect) engine::log::Error("FadeInOutAction: the cover {} did not load, the wipe is skipped", kTemplateName);
        if (SwitchAnimShaderEffect* effect = self->m_Effect.Get()) effect->Apply();
        // Reported after a failed load too, since the handler waits for this before it goes on.
        handler->OnTransitionPrepareFinish();
    });
}

void FadeInOutAction::TransitionIn(AbstractPanel* /*panel*/) {
    std::weak_ptr<FadeInOutAction> weak = weak_from_this();
    auto report = [weak] {
        if (auto self = weak.lock()) {
            if (ITransitionHandler* h = self->LiveHandler()) h->OnTransitionInFinish();
        }
    };
    // The effect calls report when the wipe ends; with no effect it runs at once, inside this
    // call.
    if (SwitchAnimShaderEffect* effect = m_Effect.Get()) return effect->FadeIn(report);
    report();
}

void FadeInOutAction::TransitionOut(AbstractPanel* /*panel*/) {
    std::weak_ptr<FadeInOutAction> weak = weak_from_this();
    auto report = [weak] {
        if (auto self = weak.lock()) {
            if (ITransitionHandler* h = self->LiveHandler()) h->OnTransitionOutFinish();
        }
    };
    if (SwitchAnimShaderEffect* effect = m_Effect.Get()) return effect->FadeOut(report);
    report();
}

void FadeInOutAction::OnTransitionDestroy() {
    if (m_ResLoader) {
        m_ResLoader->Recycle2Cache();
        m_ResLoader.reset();
    }
    // From here LiveHandler gives null, so a load or wipe that ends later reports nothing.
    m_Handler = nullptr;
    m_HandlerPanel = nullptr;
}

}  // namespace fw
