#pragma once
// AbstractPanel: a screen. The panel manager (UIMgr) creates it dormant, binds its ids, shows and
// numbers it, delivers each open request (OnPanelOpen(args)) and closes it.

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ui/abstract_page.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace fw {

class AbstractPanel : public AbstractPage {
    TOVEX_COMPONENT_TYPE()

public:
    AbstractPanel() = default;

    // 1 or more replaces the record's sort index; the base returns -1.
    virtual std::int32_t sortIndex() const { return -1; }
    virtual void OnBecomeHide() {}
    virtual void OnBecomeVisible() {}
    // Bit 2 marks the back key handled, bit 1 stops the walk.
    virtual int OnBackKeyDown() { return 0; }
    virtual void OnTransitionFinish(int /*mode*/) {}
    virtual void OnPanelOpen(const PanelArgs& /*args*/) {}

    // The open sequence, run by the manager at each delivered request.
    void OnPanelOpen(bool firstOpen, const PanelArgs& args);
    // The close sequence, run by the manager before it destroys or hides the panel.
    void OnPanelClose(bool destroy);
    // One-shot actions, chained, run at the next open or close and then cleared.
    void RegisterOpenAction(std::function<void()> action) { m_OnOpenAction.push_back(std::move(action)); }
    void RegisterCloseAction(std::function<void()> action) { m_OnCloseAction.push_back(std::move(action)); }

    bool customVisibleFlag() const { return m_CustomVisibleFlag; }
    void customVisibleFlag(bool visible);
    int hideMask() const { return m_HideMask; }
    void hideMask(int mask);

    // Numbering (re-sort): renumbers when dirty or when the order changed.
    void SetSiblingIndexAndSortingOrder(int siblingIndex, int sortingOrder);
    void SetSortingOrderDirty() { m_IsOrderDirty = true; }
    void UpdateCanvasSortingOrder();
    int sortOrder() const { return m_SortingOrder; }
    int maxSortingOrder() const { return m_MaxSortingOrder; }
    void maxSortingOrder(int order) { m_MaxSortingOrder = order; }
    bool isOrderDirty() const { return m_IsOrderDirty; }

    void InitViewSafeArea();
    engine::RectTransform* safeArea() const { return m_SafeArea.Get(); }
    float safeAreaTopOffset() const { return m_SafeAreaTopOffset; }
    float safeAreaBottomOffset() const { return m_SafeAreaBottomOffset; }
    engine::Canvas* canvas() const { return m_Canvas.Get(); }
    int lastOpenFrame() const { return m_LastOpenFrame; }
    bool hasStart() const { return m_HasStart; }

protected:
    void BeforeDestroy() override;
    void OnUIInit() override;
    void OnViewEvent(ViewEvent e, EventParams args) override;
    void Start() override;

    int m_HideMask = static_cast<int>(PanelHideMask::None);
    bool m_CustomVisibleFlag = true;
    int m_SortingOrder = -1;
    engine::Ref<engine::RectTransform> m_SafeArea;
    float m_SafeAreaTopOffset = 0;
    float m_SafeAreaBottomOffset = 0;
    bool m_HasStart = false;
    int m_MaxSortingOrder = -1;
    bool m_IsOrderDirty = false;
    int m_LastOpenFrame = -1;
    engine::Ref<engine::Canvas> m_Canvas;

private:
    std::vector<std::function<void()>> m_OnOpenAction;
    std::vector<std::function<void()>> m_OnCloseAction;
};

}  // namespace fw
