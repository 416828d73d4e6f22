/*
 * Plays a dialog's opening and closing animations around one flag, m_IsAnim, which is raised when
 * either starts and lowered when it ends. The completion handlers hold a Ref and test it, because
 * the page may be gone before its tween finishes.
 */
#include "hub/message/base_dialog_panel.h"

#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_mgr.h"

namespace hub {

const engine::TypeInfo& BaseDialogPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<BaseDialogPanel>("BaseDialogPanel", &fw::AbstractPanel::StaticType())
            .Field("showAnim", &BaseDialogPanel::showAnim)
            .Field("animRoot", &BaseDialogPanel::animRoot);
    return info;
}

void BaseDialogPanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenDependPanel(panelID(), fw::EngineUI::MaskPanel, nullptr, -1);
    if (showAnim) OnShow();
}

void BaseDialogPanel::OnShow() {
    engine::Transform* root = animRoot.Get();
    // Leaves before the flag is raised: with no tween to lower it again, AnimCloseSelfPanel would
    // ignore every later call.
    if (!root) return;
    m_IsAnim = true;
    fw::TweenKit::DoPopAnim(*root, true, kOpenSeconds, [self = engine::Ref<BaseDialogPanel>(this)] {
        BaseDialogPanel* panel = self.Get();
        if (!panel) return;
        panel->m_IsAnim = false;
        // The member is emptied before the call, so a callback that registers a new one does not
        // have it wiped afterwards. The flag is already down, so the callback may also start the
        // closing animation.
        if (auto finish = std::exchange(panel->m_OpenAnimFinish, nullptr)) finish();
    });
}

void BaseDialogPanel::AnimCloseSelfPanel() {
    if (m_IsAnim) return;
    engine::Transform* root = animRoot.Get();
    if (!showAnim || !root) {
        m_IsAnim = false;
        fw::AbstractPanel::CloseSelfPanel();
        return;
    }
    if (auto start = std::exchange(m_OnCloseAnimStartAction, nullptr)) start();
    m_IsAnim = true;
    fw::TweenKit::DoScale(*root, 0, kCloseSeconds).OnComplete([self = engine::Ref<BaseDialogPanel>(this)] {
        if (BaseDialogPanel* panel = self.Get()) panel->DoClose();
    });
}

void BaseDialogPanel::DoClose() {
    m_IsAnim = false;
    fw::AbstractPanel::CloseSelfPanel();
}

void BaseDialogPanel::OnClose() {
    fw::AbstractPanel::OnClose();
    // A page closed in the middle of its opening drops the callback, so a late end of the tween
    // finds nothing to run.
    m_OpenAnimFinish = nullptr;
}

}  // namespace hub
