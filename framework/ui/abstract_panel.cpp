/*
 * Runs one screen's open and close sequences, its visibility and its canvas numbering. Requests
 * sent as view events come back through OnViewEvent, which hands them to UIMgr. Changes to
 * visibility, hide mask or start-up do not renumber anything here: they ask the manager for a
 * re-sort, and the canvases change when SetSiblingIndexAndSortingOrder is called. A panel nested
 * under a parent page keeps its own flags but reports none of this to the manager.
 */
#include "framework/ui/abstract_panel.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_mgr.h"

namespace fw {

// Only these five fields are reachable by name; run-time state such as the sorting order and the
// dirty flag is left out.
const engine::TypeInfo& AbstractPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<AbstractPanel>("AbstractPanel", &AbstractPage::StaticType())
            .Field("m_HideMask", &AbstractPanel::m_HideMask)
            .Field("m_CustomVisibleFlag", &AbstractPanel::m_CustomVisibleFlag)
            .Field("m_SafeArea", &AbstractPanel::m_SafeArea)
            .Field("m_SafeAreaTopOffset", &AbstractPanel::m_SafeAreaTopOffset)
            .Field("m_SafeAreaBottomOffset", &AbstractPanel::m_SafeAreaBottomOffset);
    return info;
}

void AbstractPanel::OnPanelOpen(bool /*firstOpen*/, const PanelArgs& args) {
    UIMgr* mgr = UIMgr::S();
    if (m_SafeArea.Get() && mgr && mgr->uiRoot() && mgr->uiRoot()->IsFitWidth()) InitViewSafeArea();
    m_LastOpenFrame = static_cast<int>(engine::Time::FrameCount());
    // A handler of the event below may destroy this panel, so the weak reference is tested before
    // any member is touched again.
    engine::Ref<AbstractPanel> alive(this);
    SendViewEvent(ViewEvent::OnPanelOpen);
    if (!alive) return;
    OnPanelOpen(args);
    std::vector<std::function<void()>> actions;
    // Swapping empties the member list first, so an action that registers another open action
    // queues it for the next open instead of growing the vector being walked.
    actions.swap(m_OnOpenAction);
    for (auto& action : actions) action();
    if (alive) SendViewEvent(ViewEvent::OnParamUpdate);
}

void AbstractPanel::OnPanelClose(bool /*destroy*/) {
    SendViewEvent(ViewEvent::OnPanelClose);
    std::vector<std::function<void()>> actions;
    actions.swap(m_OnCloseAction);
    for (auto& action : actions) action();
}

void AbstractPanel::customVisibleFlag(bool visible) {
    if (visible == m_CustomVisibleFlag) return;
    m_CustomVisibleFlag = visible;
    // A nested panel only stores the flag; the manager is told about top-level panels alone.
    if (m_ParentPage.Get()) return;
    if (UIMgr* mgr = UIMgr::S()) {
        mgr->SetPanelVisible(this, visible);
        mgr->SetPanelSortingOrderDirty();
    }
}

void AbstractPanel::hideMask(int mask) {
    if (mask == m_HideMask) return;
    m_HideMask = mask;
    if (m_ParentPage.Get()) return;
    if (UIMgr* mgr = UIMgr::S()) mgr->SetPanelSortingOrderDirty();
}

void AbstractPanel::SetSiblingIndexAndSortingOrder(int siblingIndex, int sortingOrder) {
    // With an unchanged order and a clean flag nothing is applied, not even a new sibling index.
    if (!m_IsOrderDirty && sortingOrder == m_SortingOrder) return;
    m_SortingOrder = sortingOrder;
    Owner().SetSiblingIndex(siblingIndex);
    UpdateCanvasSortingOrder();
}

void AbstractPanel::UpdateCanvasSortingOrder() {
    m_MaxSortingOrder = m_SortingOrder;
    UIMgr* mgr = UIMgr::S();
    UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    engine::Camera* camera = root ? root->uiCamera() : nullptr;
    const engine::Canvas* rootCanvas = root ? root->rootCanvas() : nullptr;
    int k = 0;
    for (engine::Canvas* c : Owner().GetComponentsInChildren<engine::Canvas>(true)) {
        c->SetOverrideSorting(true);
        c->pixelPerfect = false;
        // Canvases are spaced CANVAS_OFFSET apart from the panel's order. With three canvases they
        // get the order plus 0, 1 and 2 offsets, and the maximum below becomes the order plus 3,
        // one step above the last canvas.
        c->SetSortingOrder(m_SortingOrder + UIMgr::CANVAS_OFFSET * k);
        c->worldCamera = camera;
        if (rootCanvas) c->SetSortingLayerName(rootCanvas->SortingLayerName());
        ++k;
    }
    m_MaxSortingOrder += UIMgr::CANVAS_OFFSET * k;
    SendViewEvent(ViewEvent::OnSortingLayerUpdate);
    m_IsOrderDirty = false;
}

void AbstractPanel::InitViewSafeArea() {
    engine::RectTransform* area = m_SafeArea.Get();
    UIMgr* mgr = UIMgr::S();
    const engine::Canvas* rootCanvas = mgr && mgr->uiRoot() ? mgr->uiRoot()->rootCanvas() : nullptr;
    if (!area || !rootCanvas) return;
    const float s = rootCanvas->ScaleFactor();
    if (s <= 0) return;
    engine::Screen& screen = engine::Runtime::Current().Service<engine::Screen>();
    const float h = static_cast<float>(screen.Height());
    const engine::PixelRect safe = screen.SafeArea();
    // Dividing by the canvas scale turns screen pixels into canvas units, hence the guard against
    // zero. With height 2000, a safe area ending at 1900, scale 2 and top offset 10, the top edge
    // moves to -100 / 2 - 10 = -60. The bottom edge uses its configured offset alone.
    area->SetOffsetMax({0, -(h - (safe.y + safe.height)) / s - m_SafeAreaTopOffset});
    area->SetOffsetMin({0, m_SafeAreaBottomOffset});
}

// Reports the destruction to the manager while the panel can still be passed to it.
void AbstractPanel::BeforeDestroy() {
    if (m_ParentPage.Get()) return;
    if (UIMgr* mgr = UIMgr::S()) mgr->OnPanelForceDestroy(this);
}

void AbstractPanel::OnUIInit() { m_Canvas = Owner().GetComponent<engine::Canvas>(); }

void AbstractPanel::OnViewEvent(ViewEvent e, EventParams /*args*/) {
    if (m_ParentPage.Get()) return;
    switch (e) {
    case ViewEvent::Action_ClosePanel:
        if (UIMgr* mgr = UIMgr::S()) mgr->ClosePanel(this);
        break;
    case ViewEvent::Action_HidePanel:
    case ViewEvent::Action_ShowPanel: customVisibleFlag(e == ViewEvent::Action_ShowPanel); break;
    default: break;
    }
}

void AbstractPanel::Start() {
    if (m_ParentPage.Get()) return;
    m_HasStart = true;
    // Forces the next numbering through the unchanged-order test, so the canvases are written at
    // least once after start.
    m_IsOrderDirty = true;
    if (UIMgr* mgr = UIMgr::S()) mgr->SetPanelSortingOrderDirty();
}

}  // namespace fw
