/*
 * Insets a stretched rectangle from the top by the screen's cut-out and from both ends by set
 * offsets, converting pixels to canvas units on the way.
 */
#include "hub/ui/safe_area.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_mgr.h"

namespace hub {

const engine::TypeInfo& SafeArea::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SafeArea>("SafeArea", &engine::Behaviour::StaticType())
                                             .Field("m_SafeAreaTopOffset", &SafeArea::m_SafeAreaTopOffset)
                                             .Field("m_SafeAreaBottomOffset", &SafeArea::m_SafeAreaBottomOffset);
    return info;
}

namespace {

// Pixels per canvas unit of the panel manager's root canvas; 1 without a UI root.
float RootScaleFactor() {
    fw::UIMgr* mgr = fw::UIMgr::S();
    fw::UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    engine::Canvas* canvas = root ? root->rootCanvas() : nullptr;
    const float s = canvas ? canvas->ScaleFactor() : 1.0f;
    // Fit divides by this value, so a scale of zero or less is replaced by 1.
    return s > 0 ? s : 1.0f;
}

}  // namespace

void SafeArea::Fit() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (!rect) {
        engine::log::Warning("SafeArea on {} has no rect transform", Owner().Name());
        return;
    }
    const engine::Screen& screen = engine::GetScreen();
    const engine::PixelRect safe = screen.SafeArea();
    const float s = RootScaleFactor();
    // The safe area's y counts from the bottom of the screen. With a height of 2400 and a safe
    // area ending at 2300, the cut-out is 100 pixels; at scale 2 and a top offset of 10, the top
    // edge moves to -60.
    const float cutOut = static_cast<float>(screen.Height()) - (safe.y + safe.height);  // pixels
    rect->SetOffsetMax({0, -cutOut / s - m_SafeAreaTopOffset});
    rect->SetOffsetMin({0, m_SafeAreaBottomOffset});
}

}  // namespace hub
