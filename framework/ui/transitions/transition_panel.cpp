/*
 * Runs a transition as a chain in which each report starts the next step: prepare, cover, load and
 * open the next panel, uncover, close. With a same-time action the next panel is opened first, and
 * covering and uncovering then start together. A set m_OpenParam marks a transition under way; the
 * report handlers return without it, and OnClose clears it. A report can arrive inside the very
 * call that caused it, so steps keep local copies of the request and action and check that the
 * panel and request are still current before going on.
 */
#include "framework/ui/transitions/transition_panel.h"

#include <any>

#include "engine/core/log.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/hosted_singleton.h"
#include "framework/ui/panel_template_source.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_mgr.h"
#include "framework/util/call_with_delay.h"

namespace fw {

const engine::TypeInfo& TransitionPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TransitionPanel>("TransitionPanel", &AbstractPanel::StaticType());
    return info;
}

TransitionPanel::~TransitionPanel() {
    // While quitting a loader releases nothing, so it must not go back to the pool.
    if (!HostedSingleton::isApplicationQuit()) ReleaseLoader();
}

// Without an action in the request the panel itself is the cover, which is how a derived panel
// supplies one by overriding the transition methods.
ITransitionAction* TransitionPanel::Action() const {
    return m_Action ? m_Action.get() : const_cast<TransitionPanel*>(this);
}

bool TransitionPanel::SameTime() const { return Action()->transitionSameTime(); }

void TransitionPanel::OnPanelOpen(const PanelArgs& args) {
    if (m_OpenParam) {
        engine::log::Warning("TransitionPanel: a transition is under way, the new request is ignored");
        return;
    }
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // argument counts as a missing one.
    const auto* request = args.empty() ? nullptr : std::any_cast<std::shared_ptr<TransitionHelper::OpenParam>>(&args[0]);
    if (!request || !*request) {
        // Closed on the next frame: the manager is still delivering this open.
        engine::Ref<TransitionPanel> self(this);
        CustomExtensions::CallWithDelay(*this, 0, [self] {
            // A valid request may have arrived during the delay, and its transition must not be
            // closed.
            if (TransitionPanel* p = self.Get(); p && !p->m_OpenParam) p->CloseSelfPanel();
        });
        return;
    }
    // The request, action and handler are all in place before PrepareTransition, because it may
    // report within the call and a report without m_OpenParam is dropped.
    m_OpenParam = *request;
    m_Action = m_OpenParam->action();
    Action()->transitionHandler(this);
    Action()->PrepareTransition();
}

void TransitionPanel::OnTransitionPrepareFinish() {
    if (!m_OpenParam) return;
    // In same-time mode TransitionIn waits until OnNextPanelOpen.
    if (SameTime()) {
        LoadNextPanelRes();
    } else {
        Action()->TransitionIn(m_OpenParam->prePanel());
    }
}

void TransitionPanel::OnTransitionInFinish() {
    if (!m_OpenParam) return;
    // The request may be finished (and forgotten) by the time the load returns.
    const std::shared_ptr<TransitionHelper::OpenParam> request = m_OpenParam;
    engine::Ref<TransitionPanel> alive(this);
    // In same-time mode the next panel is already open by now, so only closing the previous one
    // remains.
    if (!SameTime()) LoadNextPanelRes();
    if (request->needClosePrePanel()) {
        if (AbstractPanel* pre = request->prePanel()) {
            if (UIMgr* mgr = UIMgr::S()) mgr->ClosePanel(pre);
        }
    }
}

void TransitionPanel::LoadNextPanelRes() {
    if (m_NextPanelResLoader) {
        m_NextPanelResLoader->ReleaseAllRes();
    } else {
        m_NextPanelResLoader = ResLoader::Allocate("SwitchAnimPanel");
    }
    const std::int32_t id = m_OpenParam->nextPanelUIID();
    // With nothing to load, the chain still passes through the same finish step, which then
    // uncovers.
    if (id == kNoPanelID) {
        OnNextPanelResLoadFinish();
        return;
    }
    UIData* data = UIDataTable::Get(id);
    if (!data) {
        engine::log::Error("TransitionPanel: no panel registered for ui id {}, the transition goes on without it", id);
        // Goes straight to the uncovering, so the screen does not stay covered because of an
        // unknown id.
        OnNextPanelOpen(nullptr);
        return;
    }
    engine::Ref<TransitionPanel> alive(this);
    // The template itself is not used and a failed load is not told apart; OpenPanel below opens
    // by id and reports its own failure.
    LoadPanelTemplateAsync(*m_NextPanelResLoader, data->name(), [alive](std::shared_ptr<engine::Template>) {
        if (TransitionPanel* self = alive.Get()) self->OnNextPanelResLoadFinish();
    });
}

void TransitionPanel::OnNextPanelResLoadFinish() {
    if (!m_OpenParam) return;
    const std::shared_ptr<TransitionHelper::OpenParam> request = m_OpenParam;
    // OnClose drops m_Action, and this copy keeps the action alive for the call at the end.
    const std::shared_ptr<ITransitionAction> keep = m_Action;
    ITransitionAction* action = Action();
    engine::Ref<TransitionPanel> alive(this);
    const std::int32_t id = request->nextPanelUIID();
    if (id != kNoPanelID) {
        UIMgr* mgr = UIMgr::S();
        if (!mgr) {
            OnNextPanelOpen(nullptr);
        } else {
            mgr->OpenPanel(id, PanelType::Auto, [alive, request, id](AbstractPanel* panel) {
                TransitionPanel* self = alive.Get();
                // Comparing the request pointers ignores an answer that belongs to a transition
                // already closed or replaced.
                if (!self || self->m_OpenParam != request) return;
                if (!panel) engine::log::Error("TransitionPanel: panel {} failed to open, the transition goes on without it", id);
                self->OnNextPanelOpen(panel);
            }, request->args());
        }
    } else {
        OnNextPanelOpen(nullptr);
    }
    // OpenPanel may answer at once and the transition may run to its close inside that call; the
    // action has then had OnTransitionDestroy and must hear nothing more.
    if (alive && m_OpenParam == request) action->OnNextPanelReady();
}

void TransitionPanel::OnNextPanelOpen(AbstractPanel* panel) {
    if (!m_OpenParam) return;
    // The preloaded resources are held until the open has been answered, and handed back before
    // the uncovering starts.
    if (m_NextPanelResLoader) {
        m_NextPanelResLoader->Recycle2Cache();
        m_NextPanelResLoader.reset();
    }
    m_NextPanel = panel;
    const std::shared_ptr<ITransitionAction> keep = m_Action;
    ITransitionAction* action = Action();
    const std::shared_ptr<TransitionHelper::OpenParam> request = m_OpenParam;
    engine::Ref<TransitionPanel> alive(this);
    if (SameTime()) {
        action->TransitionIn(request->prePanel());
        // A cover that finishes at once closes the previous panel inside TransitionIn, and this
        // transition may have ended by the time it returns.
        if (!alive || m_OpenParam != request) return;
    }
    action->TransitionOut(panel);
}

void TransitionPanel::OnTransitionOutFinish() {
    if (!m_OpenParam) return;
    // Told before closing, since OnClose forgets m_NextPanel.
    if (AbstractPanel* next = m_NextPanel.Get()) next->OnTransitionFinish(1);
    CloseSelfPanel();
}

void TransitionPanel::OnClose() {
    AbstractPanel::OnClose();
    // Keeps the action alive until this function ends, even if the request and m_Action were its
    // last owners.
    const std::shared_ptr<ITransitionAction> action = m_Action;
    // Must come before the resets: Action() would otherwise fall back to the panel, and a panel
    // closed without a request has no cover to destroy.
    if (m_OpenParam) Action()->OnTransitionDestroy();
    m_OpenParam.reset();
    m_Action.reset();
    m_NextPanel = nullptr;
    ReleaseLoader();
}

// Clearing the pointer makes a repeated call do nothing, as when the destructor follows OnClose,
// so the loader is recycled once.
void TransitionPanel::ReleaseLoader() {
    if (!m_NextPanelResLoader) return;
    m_NextPanelResLoader->Recycle2Cache();
    m_NextPanelResLoader.reset();
}

}  // namespace fw
