/*
 * Publishes the UI camera and root canvas to the widgets and hands out sorting orders and parking
 * positions for panels. Awake wires both sources and sets up input. The band counters and the
 * parking y behave like stacks: a require call advances them, and a release steps back only when
 * it is given the newest value.
 */
#include "framework/ui/ui_root.h"

#include "framework/ui/ui_camera_locator.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace fw {

const engine::TypeInfo& UIRoot::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<UIRoot>("UIRoot")
                                             .Field("m_PanelRoot", &UIRoot::m_PanelRoot)
                                             .Field("m_effectRoot", &UIRoot::m_effectRoot)
                                             .Field("m_HideRoot", &UIRoot::m_HideRoot)
                                             .Field("m_UICamera", &UIRoot::m_UICamera)
                                             .Field("m_RootCanvas", &UIRoot::m_RootCanvas)
                                             .Field("m_CanvasScaler", &UIRoot::m_CanvasScaler)
                                             .Field("m_UIEventSystem", &UIRoot::m_UIEventSystem)
                                             .Field("m_AutoDragThreshold", &UIRoot::m_AutoDragThreshold)
                                             .Field("m_DragValue", &UIRoot::m_DragValue);
    return info;
}

bool UIRoot::IsFitWidth() const {
    const engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    // A root without a scaler counts as not fitting the width.
    return scaler && scaler->matchWidthOrHeight == 0.0f;
}

// The compound assignment returns the counter after the step, so the first Auto order is 10 + 10 =
// 20 and the first Top order is 10000010. Bottom panels all share 0 and touch no counter.
std::int32_t UIRoot::RequireNextPanelSortingOrder(PanelType panelType) {
    switch (panelType) {
    case PanelType::Bottom: return 0;
    case PanelType::Auto: return m_AutoPanelOrder += kBandStep;
    case PanelType::Top: return m_TopPanelOrder += kBandStep;
    }
    // Reached only for a value outside the enum; it reports the current Auto order without
    // advancing it.
    return m_AutoPanelOrder;
}

void UIRoot::ReleasePanelSortingOrder(std::int32_t sortingIndex) {
    // With 20 and 30 handed out, releasing 30 lowers the Auto counter to 20, while releasing 20
    // first matches nothing and leaves it at 30.
    if (sortingIndex == m_AutoPanelOrder) m_AutoPanelOrder -= kBandStep;
    else if (sortingIndex == m_TopPanelOrder) m_TopPanelOrder -= kBandStep;
}

engine::Vector3 UIRoot::RequireNextFreePos() {
    // The parking y starts at 5000, so the first call returns 6000 and the second 7000; x and z
    // stay fixed.
    m_NextFreePos.y += kParkingStep;
    return m_NextFreePos;
}

void UIRoot::ReleaseFreePos(engine::Vector3 pos) {
    if (pos.y == m_NextFreePos.y) m_NextFreePos.y -= kParkingStep;
}

int DragThresholdFor(float dpi, float dragValue) {
    // At 96 dpi and the default drag value of 40 this is 2.4, rounded up to 3 pixels. The divisor
    // must not be 0, which Awake checks before calling.
    return static_cast<int>(std::ceil(dpi / dragValue));
}

void UIRoot::Awake() {
    Owner().KeepAcrossScenes();
    // The widgets find the UI camera and the root canvas here; once this root is gone they fall back
    // to the main camera and no canvas rectangle.
    const engine::Ref<UIRoot> self(this);
    UICameraLocator::SetCameraSource([self] { return self ? self->uiCamera() : engine::Camera::Main(); });
    UICameraLocator::SetCanvasSource([self]() -> engine::RectTransform* {
        engine::Canvas* canvas = self ? self->rootCanvas() : nullptr;
        return canvas ? dynamic_cast<engine::RectTransform*>(&canvas->GetTransform()) : nullptr;
    });
    // The engine's input event system is a runtime service, so a scene never brings its own: the
    // root's event-system node is activated and the threshold applied on every creation.
    if (engine::SceneObject* events = m_UIEventSystem.Get()) events->SetActive(true);
    if (m_AutoDragThreshold && m_DragValue > 0) {
        engine::Runtime& runtime = engine::Runtime::Current();
        engine::EventSystem::Get().pixelDragThreshold =
            DragThresholdFor(runtime.Service<engine::Screen>().Dpi(), m_DragValue);
    }
}

}  // namespace fw
