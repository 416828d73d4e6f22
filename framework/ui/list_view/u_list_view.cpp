/*
 * Implements a scrolling list that reuses a small set of cells for a larger number of entries.
 * SetDataCount sizes the content and refreshes; scrolling then reaches OnValueChanged, which
 * refreshes again when the first visible index changes. RefreshListView frees the cells that left
 * the window, binds cells to the indexes that entered it and calls the renderer for them.
 * Subclasses supply the sizes, start index and item positions. Jumps, tweened moves and click
 * tests share that geometry, and a cell whose m_DataIndex is negative is free.
 */
#include "framework/ui/list_view/u_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/delegate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/tween_kit.h"

namespace fw {

const engine::TypeInfo& IUListItemView::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<IUListItemView>("IUListItemView", &engine::Behaviour::StaticType());
    return info;
}

// Finds the rectangle on first use and keeps it. The item must sit on a UI object, because the
// result is dereferenced.
engine::RectTransform& IUListItemView::rectTransform() {
    if (!m_RectTransform) m_RectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform());
    return *m_RectTransform;
}

engine::Vector2 IUListItemView::GetItemSize(int /*index*/) {
    const engine::Rect r = rectTransform().GetRect();
    return {r.width, r.height};
}

// Turns a scroll quotient into a usable index. Overscroll, NaN and values past the end all fall
// back to 0, not to the nearest index: with a count of 10, 9.7 gives 9 but 10.2 gives 0.
int GuardedIndex(float quotient, int count) {
    if (!std::isfinite(quotient) || quotient < 0) return 0;
    const float t = std::trunc(quotient);
    if (t >= static_cast<float>(count)) return 0;
    return static_cast<int>(t);
}

const engine::TypeInfo& IUListView::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<IUListView>("IUListView", &engine::Behaviour::StaticType())
                                             .Field("itemTemplate", &IUListView::itemTemplate)
                                             .Field("layout", &IUListView::layout)
                                             .Field("center", &IUListView::center)
                                             .Field("padding", &IUListView::padding)
                                             .Field("spacing", &IUListView::spacing)
                                             .Field("moveTime", &IUListView::moveTime)
                                             .Field("m_ScrollRect", &IUListView::m_ScrollRect)
                                             .Field("content", &IUListView::content)
                                             .Field("viewPort", &IUListView::viewPort);
    return info;
}

IUListView::~IUListView() = default;

void IUListView::Init() {
    if (!m_ScrollRect) m_ScrollRect = Owner().GetComponent<engine::ScrollRect>();
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    m_CellHandlerList.clear();
    // Set before the scroll view check, so a list without one logs its error once instead of on
    // each SetDataCount.
    m_Initialized = true;
    if (!scroll) {
        engine::log::Error("{}: no scroll view", Owner().Name());
        return;
    }
    scroll->onValueChanged.AddUnique(engine::Delegate<void(engine::Vector2)>::Bind(this, &IUListView::OnValueChanged));
    scroll->vertical = layout == Layout::Vertical;
    scroll->horizontal = layout == Layout::Horizontal;
    if (!content) content = scroll->content;
    if (engine::RectTransform* c = content.Get()) {
        // Pins the content by its top-left corner, so that an anchored position of (0, 0) is the
        // start of the list. Scrolling on then raises y or lowers x, which is what start index
        // calculations rely on.
        c->SetPivot({0, 1});
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({0, 1});
        c->SetAnchoredPosition({0, 0});
        engine::Vector3 p = c->LocalPosition();
        c->SetLocalPosition({p.x, p.y, 0});
        c->SetLocalScale({1, 1, 1});
        scroll->content = c;
    }
    const engine::Rect r = scroll->GetRectTransform().GetRect();
    m_ScrollRectSize = {r.width, r.height};
}

void IUListView::SetDataCount(int count) {
    if (!m_Initialized) Init();
    // The step of Move2Next and Move2Pre: 5 entries give 0.25. A count of 1 gives infinity, which
    // the clamp in Move2Target turns into one end of the range.
    m_CellPrecent = 1.0f / static_cast<float>(count - 1);
    for (CellHandler& cell : m_CellHandlerList) cell.m_DataIndex = -1;
    // Minimum above maximum makes the previous window empty, so the refresh below treats no index
    // as already shown and renders each visible entry afresh.
    m_PreDataIndexMin = 2147483647;
    m_PreDataIndexMax = -2147483647 - 1;
    m_LastStartInex = -1;
    lstCount = count;
    // Comes before the refresh because item positions are worked out from the content's size.
    CalcContentSize();
    RefreshListView();
}

engine::Vector2 IUListView::ContentSize() const {
    if (!content) return {};
    const engine::Rect r = content->GetRect();
    return {r.width, r.height};
}

engine::Vector2 IUListView::ContentPos() const { return content ? content->AnchoredPosition() : engine::Vector2{}; }

void IUListView::CalcContentSize() {
    const engine::Vector2 size = GetContentSize();
    AdjustViewportSize(size);
    if (engine::RectTransform* c = content.Get()) c->SetSizeDelta(size);
}

// Hands out a free cell, or copies the template when none is left. The caller must set m_DataIndex
// before asking again, or the same cell is returned twice. The reference points into the vector
// and may dangle after a later call adds a cell.
CellHandler& IUListView::TakeFreeCell() {
    for (CellHandler& cell : m_CellHandlerList) {
        if (cell.m_DataIndex < 0 && cell.m_HandlerObject) return cell;
    }
    CellHandler made;
    if (itemTemplate && content) {
        engine::SceneObject& copy = engine::Instantiate(*itemTemplate, &content->Owner(), false);
        made.m_HandlerObject = &copy;
        made.m_Root = dynamic_cast<engine::RectTransform*>(&copy.GetTransform());
    }
    m_CellHandlerList.push_back(made);
    return m_CellHandlerList.back();
}

void IUListView::PlaceCell(CellHandler& cell, int index) {
    engine::RectTransform* rt = cell.m_Root.Get();
    if (!rt) return;
    // Centre anchors and pivot match GetItemAnchorPos, whose results are measured from the
    // content's centre.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(GetItemAnchorPos(index));
    rt->SetLocalScale({1, 1, 1});
}

// Moves the window of bound cells to the current scroll position. With 30 entries, 18 cells and 3
// per row, scrolling from index 0 to 3 frees the cells of 0 to 2, skips 3 to 17 and binds 18 to
// 20. With `force`, entries already shown are placed and rendered again too.
void IUListView::RefreshListView(bool force) {
    const int start = std::max(GetStartIndex(), 0);
    const int count = std::min(GetMaxShowItemNum(), lstCount - GetStartIndex());
    const int end = start + count;
    // Freeing comes before binding so that cells leaving the window can serve the entries coming
    // in.
    for (CellHandler& cell : m_CellHandlerList) {
        if (!IsIntInRange(cell.m_DataIndex, start, end)) cell.m_DataIndex = -1;
    }
    int visited = 0;
    for (int index = start; visited < count && index < lstCount; ++index, ++visited) {
        const bool shown = index >= m_PreDataIndexMin && index <= m_PreDataIndexMax;
        if (shown && !force) continue;
        CellHandler* cell = nullptr;
        // A forced refresh looks for the cell already bound to this index, so the entry does not
        // end up in two cells.
        if (shown) {
            for (CellHandler& c : m_CellHandlerList) {
                if (c.m_DataIndex == index) cell = &c;
            }
        }
        if (!cell) cell = &TakeFreeCell();
        cell->m_DataIndex = index;
        PlaceCell(*cell, index);
        if (m_CellRenderer) m_CellRenderer(cell->m_Root.Get(), index);
    }
    m_PreDataIndexMin = start;
    m_PreDataIndexMax = end - 1;
    // Activation waits until all binding is done, so a cell freed and reused in this pass is never
    // switched off and on.
    for (CellHandler& cell : m_CellHandlerList) {
        engine::SceneObject* o = cell.m_HandlerObject.Get();
        if (!o) continue;
        const bool want = cell.m_DataIndex >= 0;
        if (o->ActiveSelf() != want) o->SetActive(want);
    }
    // The lower bound of 1 keeps the divisor positive for short lists. A data count of 30 with a
    // window of 18 divides by 14, so start 0 reports about 0.07 and start 12 about 0.93.
    const float progress = static_cast<float>(start + 1) / static_cast<float>(std::max(GetDataCount() - GetMaxShowItemNum() + 2, 1));
    OnProgress(std::clamp(progress, 0.0f, 1.0f));
}

void IUListView::OnValueChanged(engine::Vector2 /*value*/) {
    const int s = GetStartIndex();
    // Movement within the same first index needs no rebinding, so it is ignored.
    if (s >= 0 && s != m_LastStartInex) {
        RefreshListView();
        m_LastStartInex = s;
    }
}

void IUListView::ForceUpdateList(engine::Vector2 size) {
    if (!m_Initialized) return;
    m_ScrollRectSize = size;
    CalcContentSize();
    const int start = GetStartIndex();
    RefreshListView();
    // Remembering the start keeps the next value change from repeating this refresh.
    m_LastStartInex = start;
}

engine::Vector2 IUListView::normalizedPosition() const {
    return m_ScrollRect ? m_ScrollRect->NormalizedPosition() : engine::Vector2{};
}

// Finds the scroll position that centres an entry in the viewport, taking the content's first
// child as the size of every item in a single line. Items of 100, spacing 10, a viewport of 400
// and content of 1200 give index 3 the value (50 + 330 - 200) / 800 = 0.225. Vertical positions
// count from the bottom, so that becomes 0.775 unless `inverse` is set.
float IUListView::GetScrollViewNormalizedPositionOnlyOne(engine::ScrollRect& scroll, int index, bool inverse) {
    const float failed = inverse ? 1.0f : 0.0f;
    engine::RectTransform* c = scroll.content.Get();
    engine::RectTransform* v = scroll.viewport.Get();
    if (!c || !v) {
        engine::log::Error("ScrollView的Content或Viewport为空");
        return failed;
    }
    auto* first = c->Owner().ChildCount() > 0 ? dynamic_cast<engine::RectTransform*>(&c->Owner().Child(0)->GetTransform()) : nullptr;
    if (!first) {
        engine::log::Error("ScrollView content has no UI rectangle as its first child");
        return failed;
    }
    if (scroll.vertical && scroll.horizontal) {
        engine::log::Error("vertical和horizontal只能勾选一个");
        return failed;
    }
    const engine::Rect cr = first->GetRect(), vr = v->GetRect(), Cr = c->GetRect();
    float result = failed;
    if (scroll.vertical) {
        const float x = (cr.height / 2 + (cr.height + spacing.y) * static_cast<float>(index) - vr.height / 2) / (Cr.height - vr.height);
        result = inverse ? x : 1 - x;
    } else if (scroll.horizontal) {
        const float x = (cr.width / 2 + (cr.width + spacing.x) * static_cast<float>(index) - vr.width / 2) / (Cr.width - vr.width);
        result = inverse ? 1 - x : x;
    }
    // Content exactly as long as the viewport can give 0 / 0, and std::clamp would let that NaN
    // through.
    if (std::isnan(result)) return failed;
    return std::clamp(result, 0.0f, 1.0f);
}

// Goes to the entry without a tween, then refreshes directly so that its cells are bound on
// return.
void IUListView::Jump2Index(int index) {
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll) return;
    const float p = GetScrollViewNormalizedPositionOnlyOne(*scroll, index, false);
    if (layout == Layout::Vertical) scroll->SetVerticalNormalizedPosition(p);
    else scroll->SetHorizontalNormalizedPosition(p);
    RefreshListView();
}

void IUListView::Move2Target(float p) {
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll) return;
    p = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 1.0f);
    // The tween handle is kept so that OnBeginDrag can stop the movement.
    if (layout == Layout::Vertical) m_AdjustTween = TweenKit::DoScrollVertical(*scroll, p, moveTime);
    else if (layout == Layout::Horizontal) m_AdjustTween = TweenKit::DoScrollHorizontal(*scroll, p, moveTime);
}

void IUListView::MoveByIndex(int index) {
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll) return;
    index = std::clamp(index, 0, std::max(lstCount, 0));
    Move2Target(GetScrollViewNormalizedPositionOnlyOne(*scroll, index, false));
}

void IUListView::Move2Next() {
    const engine::Vector2 n = normalizedPosition();
    const float now = layout == Layout::Vertical ? n.y : layout == Layout::Horizontal ? n.x : 0;
    Move2Target(now + m_CellPrecent);
}

void IUListView::Move2Pre() {
    const engine::Vector2 n = normalizedPosition();
    const float now = layout == Layout::Vertical ? n.y : layout == Layout::Horizontal ? n.x : 0;
    Move2Target(now - m_CellPrecent);
}

engine::RectTransform* IUListView::GetCellRootByIndex(int index) const {
    const CellHandler* h = GetItemHandler(index);
    return h ? h->m_Root.Get() : nullptr;
}

// Returns null when no cell is bound to the index. Pass only real data indexes, since -1 would
// match a free cell. The pointer refers into m_CellHandlerList and may not outlive its growth.
const CellHandler* IUListView::GetItemHandler(int index) const {
    for (const CellHandler& cell : m_CellHandlerList) {
        if (cell.m_DataIndex == index) return &cell;
    }
    return nullptr;
}

// Finds the clicked entry by geometry: the click is converted to the coordinates of
// GetItemAnchorPos and compared with each entry in the window.
void IUListView::OnPointerClick(engine::PointerEventData& e) {
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll || !content) return;
    // Top-left corner of the scroll view on the screen.
    engine::Vector3 corner = scroll->GetRectTransform().WorldCorners()[1];
    // On an overlay canvas world corners are already screen positions; other modes need the
    // camera's projection to be comparable with the pointer.
    if (const auto* canvas = Owner().GetComponentInParent<engine::Canvas>();
        canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay && canvas->worldCamera) {
        corner = canvas->worldCamera->WorldToScreenPoint(corner);
    }
    const engine::Vector2 a = content->AnchoredPosition();
    const engine::Vector2 size = ContentSize();
    // Removes the scroll view's corner and the content's offset, then shifts the origin from the
    // content's top-left to its centre. With content 300 by 1200 at offset 0, a click 150 right of
    // and 50 below the corner becomes (0, 550), the centre of a 100-high first row without
    // padding.
    const engine::Vector2 local{e.position.x - corner.x - a.x - size.x / 2, e.position.y - corner.y - a.y + size.y / 2};
    const int start = GetStartIndex();
    const int count = std::min(GetMaxShowItemNum(), lstCount - start);
    for (int i = 0; i < count; ++i) {
        const int index = std::max(start, 0) + i;
        const engine::Vector2 pos = GetItemAnchorPos(index);
        const engine::Vector2 item = GetItemSize(index);
        // Edges count as hits and the first match wins; a click in the spacing or padding selects
        // nothing.
        if (std::fabs(local.x - pos.x) <= item.x / 2 && std::fabs(local.y - pos.y) <= item.y / 2) {
            OnClick(index);
            return;
        }
    }
}

void IUListView::OnBeginDrag(engine::PointerEventData& /*e*/) {
    // A running tween would keep writing the scroll position against the user's drag.
    if (m_AdjustTween) m_AdjustTween.Kill();
    m_AdjustTween = {};
}

void IUListView::OnEndDrag(engine::PointerEventData& /*e*/) {
    if (!m_IsAutoAdjustPosition) return;
    const engine::Vector2 n = normalizedPosition();
    // Aims at the position where the drag ended; Move2Target clamps it, so a list dragged past
    // either end is brought back to that end.
    Move2Target(layout == Layout::Vertical ? n.y : n.x);
}

}  // namespace fw
