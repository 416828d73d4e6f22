#pragma once
// UIRoot: the component on the top node of the user interface. It holds (as handles into its own
// tree, set by the template) the panel root where panels live, the hide root where new copies
// stay dormant until the panel manager activates them, the effect root, the UI camera, the root
// canvas and its scaler; and the sorting-band counters and the parking position of hidden panels.
// The shipped template is res/Resources/UI/UIRoot.tpl.json.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
}  // namespace engine

namespace fw {

// The sorting band of a direct open.
enum class PanelType { Bottom = 0, Auto = 1, Top = 2 };

class UIRoot : public engine::Component {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr std::int32_t FLOAT_PANEL_INDEX = 20000001;
    static constexpr std::int32_t GM_PANEL_INDEX = 20000000;
    static constexpr std::int32_t TOP_PANEL_INDEX = 10000000;
    static constexpr std::int32_t kAutoPanelStart = 10;
    static constexpr std::int32_t kBandStep = 10;
    static constexpr float kParkingStep = 1000;  // units of y between two parked panels

    engine::Camera* uiCamera() const { return m_UICamera.Get(); }
    engine::Canvas* rootCanvas() const { return m_RootCanvas.Get(); }
    engine::CanvasScaler* canvasScaler() const { return m_CanvasScaler.Get(); }
    engine::SceneObject* panelRoot() const { return m_PanelRoot.Get(); }
    engine::SceneObject* hideRoot() const { return m_HideRoot.Get(); }
    engine::SceneObject* effectRoot() const { return m_effectRoot.Get(); }

    // True when the scaler's match factor is exactly 0 (match the width).
    bool IsFitWidth() const;

    // Bottom: 0; Auto and Top: the band counter advanced by 10.
    std::int32_t RequireNextPanelSortingOrder(PanelType panelType);
    // Lowers the band counter that equals `sortingIndex` by 10; nothing for any other value.
    void ReleasePanelSortingOrder(std::int32_t sortingIndex);
    // Raises the parking y by 1000 and returns the parking position.
    engine::Vector3 RequireNextFreePos();
    // Lowers the parking y by 1000 when `pos` is the last parking position handed out.
    void ReleaseFreePos(engine::Vector3 pos);
    engine::Vector3 NextFreePos() const { return m_NextFreePos; }
    std::int32_t AutoPanelOrder() const { return m_AutoPanelOrder; }
    std::int32_t TopPanelOrder() const { return m_TopPanelOrder; }

protected:
    // Keeps the root across scenes; activates the root's event-system node and sets the drag
    // threshold to ceil(dpi / m_DragValue) when m_AutoDragThreshold is set.
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> m_PanelRoot;
    engine::Ref<engine::SceneObject> m_effectRoot;
    engine::Ref<engine::SceneObject> m_HideRoot;
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::Canvas> m_RootCanvas;
    engine::Ref<engine::CanvasScaler> m_CanvasScaler;
    engine::Ref<engine::SceneObject> m_UIEventSystem;
    bool m_AutoDragThreshold = false;
    float m_DragValue = 40;
    // Not template settings: they always start at these values.
    std::int32_t m_AutoPanelOrder = kAutoPanelStart;
    std::int32_t m_TopPanelOrder = TOP_PANEL_INDEX;
    engine::Vector3 m_NextFreePos{5000, 5000, 0};
};

// The drag threshold in pixels for a screen density (dots per inch): dpi / dragValue rounded up.
int DragThresholdFor(float dpi, float dragValue);

}  // namespace fw
