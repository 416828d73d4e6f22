/*
 * Keeps a stack of opened panels in which opening a new one hides those below and closing the top
 * shows the next. Each step remembers how to open its panel, so Show can either reveal it or open
 * it again. Steps with a master panel open and close through the manager's dependent-panel calls,
 * the others as independent panels.
 */
#include "framework/ui/chain/panel_chain.h"

#include "framework/ui/ui_mgr.h"

namespace fw {

PanelChain::OpenAction::OpenAction(std::int32_t uiID, AbstractPanel* masterPanel)
    : m_MasterPanel(masterPanel), m_MasterPanelID(masterPanel ? masterPanel->GetParentPanelID() : -1), m_UIID(uiID) {}

void PanelChain::OpenAction::Show() {
    UIMgr* mgr = UIMgr::S();
    if (!m_Panel && mgr) {
        // The callback holds the step weakly, so a panel that finishes opening after its step has
        // gone does not touch freed memory or keep the step alive.
        std::weak_ptr<OpenAction> weak = weak_from_this();
        PanelCallback store = [weak](AbstractPanel* panel) {
            if (auto self = weak.lock()) self->OnPanelOpen(panel);
        };
        if (m_MasterPanelID < 0) {
            mgr->OpenPanel(m_UIID, PanelType::Auto, std::move(store), m_Args);
        } else {
            mgr->OpenDependPanel(m_MasterPanelID, m_UIID, std::move(store), 1, m_Args);
        }
    }
    // The flag is recorded even while the panel is still opening and there is nothing to apply it
    // to.
    m_VisibleFlag = true;
    if (AbstractPanel* p = m_Panel.Get()) p->customVisibleFlag(true);
}

void PanelChain::OpenAction::Hide() {
    m_VisibleFlag = false;
    if (AbstractPanel* p = m_Panel.Get()) p->customVisibleFlag(false);
}

void PanelChain::OpenAction::Close() {
    AbstractPanel* p = m_Panel.Get();
    UIMgr* mgr = UIMgr::S();
    if (!p || !mgr) return;
    if (m_MasterPanelID < 0) {
        mgr->ClosePanel(p);
    } else {
        mgr->CloseDependPanel(m_MasterPanelID, m_UIID);
    }
}

void PanelChain::OpenById(std::int32_t uiID, AbstractPanel* masterPanel, PanelArgs args) {
    auto step = std::make_shared<OpenAction>(uiID, masterPanel);
    step->SetParam(std::move(args));
    // Older steps are hidden before the new one joins the stack, so the loop cannot hide the new
    // one.
    for (const auto& older : m_Stack) older->Hide();
    m_Stack.push_back(step);
    step->Show();
}

void PanelChain::CloseTopPanel() {
    if (m_Stack.empty()) return;
    std::shared_ptr<OpenAction> top = std::move(m_Stack.back());
    m_Stack.pop_back();
    top->Close();
    // If that step's panel no longer exists, Show opens it again with the stored arguments.
    if (!m_Stack.empty()) m_Stack.back()->Show();
}

void PanelChain::CloseRootPanel() {
    AbstractPanel* root = m_RootPanel.Get();
    UIMgr* mgr = UIMgr::S();
    if (root && mgr) mgr->ClosePanel(root);
}

}  // namespace fw
