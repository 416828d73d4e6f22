#pragma once
// Cell lists over the engine's scroll view: IUListView computes where each data index lies (its
// layout subclasses: USimpleListView, UGridListView, USimpleDiffSizeListView), keeps only the
// cells the visible window needs, hands free cells to the indices that scroll in and tells the
// render callback which cell now shows which index. Positions are in the content's units, y up,
// relative to the content's centre. The list owns its cells (children of `content`) and never
// destroys them. Every float-to-index conversion is guarded: NaN and infinities give 0.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace engine

namespace fw {

enum class Layout { Vertical = 0, Horizontal = 1 };
enum class Alignment { Left = 0, Mid = 1, Right = 2, Top = 3, Bottom = 4 };

// The component on a cell template: its size is its rectangle's size.
class IUListItemView : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    IUListItemView() : engine::Behaviour(engine::kHookNone) {}
    engine::RectTransform& rectTransform();
    // (width, height) of the rectangle; the base ignores the index.
    virtual engine::Vector2 GetItemSize(int index);

private:
    engine::Ref<engine::RectTransform> m_RectTransform;
};

struct CellHandler {
    engine::Ref<engine::SceneObject> m_HandlerObject;
    engine::Ref<engine::RectTransform> m_Root;
    int m_DataIndex = -1;  // -1: free
};

// Integer index of a float quotient, truncated toward zero; 0 when it is NaN, infinite, negative
// or at least `count`.
int GuardedIndex(float quotient, int count);

class IUListView : public engine::Behaviour,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IEndDragHandler {
    TOVEX_COMPONENT_TYPE()

public:
    using CellRenderAction = std::function<void(engine::RectTransform* cell, int dataIndex)>;

    engine::Ref<engine::SceneObject> itemTemplate;
    Layout layout = Layout::Vertical;
    bool center = false;
    engine::Vector4 padding;   // x left, y top, z right, w bottom
    engine::Vector2 spacing;   // x between columns, y between rows
    float moveTime = 0.25f;    // seconds of a scroll tween
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewPort;

    void SetCellRenderAction(CellRenderAction action) { m_CellRenderer = std::move(action); }
    void SetDataCount(int count);
    virtual void Init();
    void Jump2Index(int index);
    void ForceUpdateList(engine::Vector2 size);
    // Renders every cell of the window again.
    void ForceRefreshView() { RefreshListView(true); }
    void MoveToTarget(float p) { Move2Target(p); }
    void Move2Target(float p);
    // Clamped to 0..lstCount.
    void MoveByIndex(int index);
    void Move2Next();
    void Move2Pre();
    void SetItemClickAction(std::function<void(int)> action) {
        if (action) m_ClickAction = std::move(action);
    }
    void SetProgressAction(std::function<void(float)> action) { m_ProgressAction = std::move(action); }
    engine::RectTransform* GetCellRootByIndex(int index) const;
    const CellHandler* GetItemHandler(int index) const;
    int GetCurrentShowItemNum() { return std::min(GetMaxShowItemNum(), lstCount - GetStartIndex()); }
    static bool IsIntInRange(int v, int start, int end) { return start <= v && v < end; }
    virtual int GetDataCount() const { return lstCount; }
    // The scroll position (0..1) that shows `index`; 0 (1 with `inverse`) and an error line when
    // the scroll view lacks parts or scrolls both ways.
    float GetScrollViewNormalizedPositionOnlyOne(engine::ScrollRect& scroll, int index, bool inverse);

    bool initialized() const { return m_Initialized; }
    int lastStartInex() const { return m_LastStartInex; }
    float cellPrecent() const { return m_CellPrecent; }
    bool autoAdjustPosition() const { return m_IsAutoAdjustPosition; }
    void autoAdjustPosition(bool on) { m_IsAutoAdjustPosition = on; }
    engine::Vector2 scrollRectSize() const { return m_ScrollRectSize; }
    const std::vector<CellHandler>& cellHandlers() const { return m_CellHandlerList; }
    engine::Vector2 normalizedPosition() const;

    // Layout.
    virtual int GetMaxShowItemNum() = 0;
    virtual engine::Vector2 GetContentSize() = 0;
    virtual engine::Vector2 GetItemAnchorPos(int index) = 0;
    virtual int GetStartIndex() = 0;
    virtual void HideNonUsableItems() = 0;
    virtual engine::Vector2 GetItemSize(int index) = 0;

    // Calls the tap callback with the first shown index (in index order) whose cell contains the
    // tap; a tap between cells calls nothing. Screen units are the content's units.
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    IUListView() : engine::Behaviour(engine::kHookNone) {}
    ~IUListView() override;
    virtual void AdjustViewportSize(engine::Vector2 /*size*/) {}
    virtual void OnClick(int index) {
        if (m_ClickAction) m_ClickAction(index);
    }
    virtual void OnProgress(float progress) {
        if (m_ProgressAction) m_ProgressAction(progress);
    }
    void CalcContentSize();
    void RefreshListView(bool force = false);
    void OnValueChanged(engine::Vector2 value);
    engine::Vector2 ContentSize() const;
    engine::Vector2 ContentPos() const;

    engine::Vector2 m_ScrollRectSize;
    int lstCount = 0;

private:
    CellHandler& TakeFreeCell();
    void PlaceCell(CellHandler& cell, int index);

    bool m_Initialized = false;
    int m_LastStartInex = -1;
    std::vector<CellHandler> m_CellHandlerList;
    CellRenderAction m_CellRenderer;
    int m_PreDataIndexMin = 2147483647;
    int m_PreDataIndexMax = -2147483647 - 1;
    engine::Tween m_AdjustTween;
    bool m_IsAutoAdjustPosition = false;
    float m_CellPrecent = 0;
    std::function<void(int)> m_ClickAction;
    std::function<void(float)> m_ProgressAction;
};

}  // namespace fw
