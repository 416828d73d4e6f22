/*
 * Looks the panel up through the UI manager and runs a request on it at once, or hands the request
 * to the top-band open as its callback. Without a manager the lookup gives null and the request is
 * dropped.
 */
#include "hub/effect/effect_panel_access.h"

#include "framework/ui/ui_mgr.h"
#include "hub/effect/effect_panel.h"

namespace hub {

EffectPanel* FindEffectPanel() {
    fw::UIMgr* mgr = fw::UIMgr::S();
    return mgr ? mgr->FindPanel<EffectPanel>() : nullptr;
}

void WithEffectPanel(std::function<void(EffectPanel&)> action) {
    if (EffectPanel* panel = FindEffectPanel()) {
        action(*panel);
        return;
    }
    fw::UIMgr* mgr = fw::UIMgr::S();
    if (!mgr) return;
    mgr->OpenTopPanel<EffectPanel>([action = std::move(action)](EffectPanel*) {
        // Found again by the manager once open; a failed load hands on nothing.
        if (EffectPanel* opened = FindEffectPanel()) action(*opened);
    });
}

void OpenEffectPanel() {
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenTopPanel<EffectPanel>(nullptr);
}

}  // namespace hub
