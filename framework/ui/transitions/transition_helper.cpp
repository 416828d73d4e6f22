/*
 * Hands the request to the UI manager as a shared_ptr, so it outlives the builder expression;
 * without a manager nothing opens.
 */
#include "framework/ui/transitions/transition_helper.h"

#include <any>

#include "framework/ui/ui_mgr.h"

namespace fw {

void TransitionHelper::OpenParam::Open() {
    // The panel casts the argument back to exactly this shared_ptr type.
    if (UIMgr* mgr = UIMgr::S()) mgr->OpenTopPanel(EngineUI::TransitionPanel, nullptr, PanelArgs{std::any(shared_from_this())});
}

}  // namespace fw
