#pragma once
// LoopScrollRect: a scroll view whose content holds only the cells near the view. While it
// scrolls, each bounds update adds or removes at most one row of cells at each end; cells are
// copies taken from and returned to the list's own scene-object pool group. Drag, inertia, elastic
// edges, the wheel and the scroll bars behave as the engine's ScrollRect, on unscaled time.
// Positions are in the view's local units, y up. Normalised positions are extrapolated from the
// cells present (0 = first item, 1 = last; 0.5 with no items or no cells).
//
// Ownership: the list owns its pool group (created on the first cell) and removes every pool of it
// (templates kept) when destroyed; cell objects belong to the pools while cached and are children
// of the content while shown. `ListView` is the concrete form.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_math.h"
#include "engine/ui/ui_behaviour.h"
#include "framework/runtime/pools/scene_object_pool_group.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
class SceneObject;
class Scrollbar;
}  // namespace engine

namespace fw {

class LoopScrollRect : public engine::UIBehaviour,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IScrollHandler {
    TOVEX_COMPONENT_TYPE()

public:
    enum class eDirection { kVertical = 0, kHorizontal = 1 };
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    // AutoHideAndExpandViewport hides like AutoHide; the viewport keeps its size.
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

    // (index, out pool name, out template) of the cell showing `index`.
    using CellTemplateDelegate = std::function<void(int index, std::string& poolName, engine::SceneObject*& templ)>;
    // Fills a cell with the data of `index`.
    using CellUpdateDelegate = std::function<void(engine::RectTransform& cell, int index)>;

    using Bounds = engine::ScrollBounds;

    engine::Ref<engine::SceneObject> m_TemplateObject;
    CellTemplateDelegate cellTemplateDelegate;
    CellUpdateDelegate cellUpdateDelegate;
    int totalCount = 0;          // items; negative = unlimited
    float threshold = 100;       // distance beyond the view before an end row is removed
    bool reverseDirection = false;
    float rubberScale = 1;
    int itemTypeStart = 0;       // data index of the first cell
    int itemTypeEnd = 0;         // one past the data index of the last cell
    engine::Ref<engine::RectTransform> m_Content;
    eDirection m_Direction = eDirection::kVertical;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;          // seconds to spring back
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;  // velocity factor per second
    float m_ScrollSensitivity = 1;      // content units per wheel step
    engine::Ref<engine::RectTransform> m_Viewport;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_HorizontalScrollbarSpacing = 0;
    float m_VerticalScrollbarSpacing = 0;
    engine::ListenerList<engine::Vector2> m_OnValueChanged;  // (horizontal, vertical) normalised

    LoopScrollRect() : engine::UIBehaviour(engine::kHookLateUpdate) {}
    ~LoopScrollRect() override;

    // -1 vertical, 1 horizontal.
    int directionSign() const { return m_Direction == eDirection::kVertical ? -1 : 1; }
    bool hasCustomDrag() const { return m_HasCustomDrag; }
    engine::Vector2 velocity() const { return m_Velocity; }
    SceneObjectPoolGroup* poolGroup() const { return m_PoolGroup.get(); }

    engine::Scrollbar* horizontalScrollbar() const { return m_HorizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(engine::Scrollbar* bar);
    engine::Scrollbar* verticalScrollbar() const { return m_VerticalScrollbar.Get(); }
    void SetVerticalScrollbar(engine::Scrollbar* bar);

    // Returns every cell (last first) and forgets the items: totalCount 0.
    void ClearCells();
    // The cell showing `index`, or null.
    engine::RectTransform* GetCellAtIndex(int index) const;
    // Hands the present cells to the update delegate again from itemTypeStart; cells past the
    // last item go back to the pool.
    void RefreshCells();
    // Restarts the list at item `offset` (counted from the end with reverseDirection); the cells
    // of the window appear through the bounds updates of the following frames.
    void RefillCells(int offset = 0);
    void SendMessageToNewObject(engine::RectTransform& cell, int index);

    engine::Vector2 normalizedPosition();
    void SetNormalizedPosition(engine::Vector2 v);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    virtual void StopMovement() { m_Velocity = {}; }
    void OnScroll(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    // Size of a cell along the scroll axis, spacing included.
    virtual float GetSize(engine::RectTransform& cell) = 0;
    // The scroll-axis component of `v`.
    virtual float GetDimension(engine::Vector2 v) = 0;
    // The content shift that makes room for a row of size `value`.
    virtual engine::Vector2 GetVector(float value) = 0;

protected:
    // Adds or removes rows at the ends for the given bounds; true when anything changed.
    virtual bool UpdateItems(const Bounds& /*viewBounds*/, const Bounds& /*contentBounds*/) { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    virtual void SetContentAnchoredPosition(engine::Vector2 position);

    float NewItemAtStart();
    float NewItemAtEnd();
    float DeleteItemAtStart();
    float DeleteItemAtEnd();

    // Gap between cells along the axis (read once).
    float contentSpacing();
    // Cells per row (read once).
    int contentConstraintCount();
    engine::GridLayoutGroup* gridLayout() const { return m_GridLayout.Get(); }

private:
    engine::RectTransform& ViewRect() const;
    engine::RectTransform* InstantiateNextItem(int index);
    void ReturnCell(engine::SceneObject& cell);
    // Hands the children in order to the update delegate from itemTypeEnd on; those past the last
    // item go back to the pool.
    void ReuseCellsInOrder();
    void ShiftContent(engine::Vector2 delta);
    // Measures the view and the content; with updateItems, first lets UpdateItems add or remove
    // rows. True when rows changed.
    bool UpdateBounds(bool updateItems);
    Bounds ContentBoundsInView() const;
    engine::Vector2 CalculateOffset(engine::Vector2 delta) const;
    void SetNormalizedPosition(float value, int axis);
    // Element size and extrapolated total along `axis`; false with no items or no cells.
    bool Extrapolate(int axis, float& element, float& total) const;
    void UpdateScrollbars();
    void OnHorizontalBar(float value);
    void OnVerticalBar(float value);
    void EnsureLayout();

    std::unique_ptr<SceneObjectPoolGroup> m_PoolGroup;
    float m_ContentSpacing = -1;
    engine::Ref<engine::GridLayoutGroup> m_GridLayout;
    bool m_HasCustomDrag = false;
    int m_ContentConstraintCount = 0;
    engine::Ref<engine::Scrollbar> m_HorizontalScrollbar;
    engine::Ref<engine::Scrollbar> m_VerticalScrollbar;

    engine::Vector2 m_PointerStartLocalCursor;
    engine::Vector2 m_ContentStartPosition;
    Bounds m_ViewBounds, m_ContentBounds, m_PrevViewBounds, m_PrevContentBounds;
    engine::Vector2 m_Velocity;
    bool m_Dragging = false;
    engine::Vector2 m_PrevPosition;
    int m_PrevItemTypeStart = 0, m_PrevItemTypeEnd = 0;  // the cells the scroll bars last saw
    bool m_UpdatingBars = false;
};

}  // namespace fw
