/*
 * Scrolls a long or unlimited list with few cells, borrowed from a pool and returned when they
 * leave the view. The children of m_Content stand in index order for the items from itemTypeStart
 * up to, not including, itemTypeEnd, and the row methods keep both in step. Input and LateUpdate
 * go through UpdateBounds, which measures, lets the subclass's UpdateItems add or drop rows and
 * measures again. m_ViewBounds and m_ContentBounds are as fresh as the last such call. Scroll
 * positions are estimates from the average size of the loaded cells.
 */
#include "framework/ui/loop_scroll/loop_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/delegate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_math.h"
#include "engine/ui/scrollbar.h"
#include "framework/runtime/pools/scene_object_pool_group.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_pool_strategy.h"
#include "framework/util/log.h"

namespace fw {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

const engine::TypeInfo& LoopScrollRect::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<LoopScrollRect>("LoopScrollRect", &engine::Behaviour::StaticType())
            .Field("m_TemplateObject", &LoopScrollRect::m_TemplateObject)
            .Field("totalCount", &LoopScrollRect::totalCount)
            .Field("threshold", &LoopScrollRect::threshold)
            .Field("reverseDirection", &LoopScrollRect::reverseDirection)
            .Field("rubberScale", &LoopScrollRect::rubberScale)
            .Field("m_Content", &LoopScrollRect::m_Content)
            .Field("m_Direction", &LoopScrollRect::m_Direction)
            .Field("m_Horizontal", &LoopScrollRect::m_Horizontal)
            .Field("m_Vertical", &LoopScrollRect::m_Vertical)
            .Field("m_MovementType", &LoopScrollRect::m_MovementType)
            .Field("m_Elasticity", &LoopScrollRect::m_Elasticity)
            .Field("m_Inertia", &LoopScrollRect::m_Inertia)
            .Field("m_DecelerationRate", &LoopScrollRect::m_DecelerationRate)
            .Field("m_ScrollSensitivity", &LoopScrollRect::m_ScrollSensitivity)
            .Field("m_Viewport", &LoopScrollRect::m_Viewport)
            .Field("m_HorizontalScrollbar", &LoopScrollRect::m_HorizontalScrollbar)
            .Field("m_VerticalScrollbar", &LoopScrollRect::m_VerticalScrollbar)
            .Field("m_HorizontalScrollbarVisibility", &LoopScrollRect::m_HorizontalScrollbarVisibility)
            .Field("m_VerticalScrollbarVisibility", &LoopScrollRect::m_VerticalScrollbarVisibility)
            .Field("m_HorizontalScrollbarSpacing", &LoopScrollRect::m_HorizontalScrollbarSpacing)
            .Field("m_VerticalScrollbarSpacing", &LoopScrollRect::m_VerticalScrollbarSpacing);
    return info;
}

namespace {
// The pool used unless cellTemplateDelegate writes another name.
constexpr const char* kDefaultPoolName = "abs";

// Null for a null object and for one whose transform is not a RectTransform.
RectTransform* RectOf(SceneObject* o) { return o ? dynamic_cast<RectTransform*>(&o->GetTransform()) : nullptr; }
}  // namespace

LoopScrollRect::~LoopScrollRect() = default;

RectTransform& LoopScrollRect::ViewRect() const { return m_Viewport ? *m_Viewport.Get() : GetRectTransform(); }

// ---- cells ----

RectTransform* LoopScrollRect::InstantiateNextItem(int index) {
    // The pool group is made on first use. Null from this method tells the row methods to stop, so
    // an index is counted as loaded only once its cell exists.
    if (!m_PoolGroup) {
        SceneObjectPoolMgr* mgr = SceneObjectPoolMgr::S();
        if (!mgr) return nullptr;
        m_PoolGroup = mgr->CreatePoolGroup(&UIPoolStrategy::S());
    }
    std::string poolName = kDefaultPoolName;
    SceneObject* templ = m_TemplateObject.Get();
    if (cellTemplateDelegate) {
        // The delegate replaces m_TemplateObject entirely; if it sets no template, there is no
        // cell for this index.
        templ = nullptr;
        cellTemplateDelegate(index, poolName, templ);
    }
    if (!templ) return nullptr;
    // The template matters only when the pool is first made. Different templates therefore need
    // different pool names, or later ones get copies of the first.
    if (!m_PoolGroup->HasPool(poolName)) m_PoolGroup->AddPool(poolName, templ, 0, 1);
    SceneObject* copy = m_PoolGroup->Allocate(poolName);
    if (!copy || !m_Content) return nullptr;
    RectTransform* rect = RectOf(copy);
    if (!rect) {
        engine::log::Error("{}: the cell template of pool {} is not a UI object", Owner().Name(), poolName);
        // Goes back to the pool, since nothing else would hold this copy.
        ReturnCell(*copy);
        return nullptr;
    }
    copy->SetParent(&m_Content->Owner(), true);
    copy->SetActive(true);
    // Comes last, so the update callback meets a cell that is already active and inside the
    // content.
    SendMessageToNewObject(*rect, index);
    return rect;
}

// Does nothing before the first pool group exists, so children put into the content beforehand
// stay there. The delete methods take the first or last child anew each round and so rely on
// Recycle moving the cell out of the content.
void LoopScrollRect::ReturnCell(SceneObject& cell) {
    if (m_PoolGroup) m_PoolGroup->Recycle(&cell);
}

void LoopScrollRect::SendMessageToNewObject(RectTransform& cell, int index) {
    if (cellUpdateDelegate) cellUpdateDelegate(cell, index);
}

// A negative m_ContentSpacing means not measured yet. The result is kept, so a later change to the
// layout group's spacing is not noticed here. A grid's spacing wins over a linear group's.
float LoopScrollRect::contentSpacing() {
    if (m_ContentSpacing >= 0) return m_ContentSpacing;
    m_ContentSpacing = 0;
    if (!m_Content) return m_ContentSpacing;
    if (auto* linear = m_Content->Owner().GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) m_ContentSpacing = linear->Spacing();
    if (auto* grid = m_Content->Owner().GetComponent<engine::GridLayoutGroup>()) {
        m_GridLayout = grid;
        m_ContentSpacing = std::fabs(GetDimension(grid->Spacing()));
    }
    return m_ContentSpacing;
}

// Cells per row of the grid, or 1 without one. It is kept after the first call and never below 1,
// because NewItemAtEnd divides by it.
int LoopScrollRect::contentConstraintCount() {
    if (m_ContentConstraintCount > 0) return m_ContentConstraintCount;
    m_ContentConstraintCount = 1;
    if (!m_Content) return m_ContentConstraintCount;
    if (auto* grid = m_Content->Owner().GetComponent<engine::GridLayoutGroup>()) {
        if (grid->GetConstraint() == engine::GridLayoutGroup::Constraint::Flexible) Log::w("[LoopScrollRect] Flexible not supported yet");
        m_ContentConstraintCount = std::max(grid->ConstraintCount(), 1);
    }
    return m_ContentConstraintCount;
}

// Moves the content without it looking like a scroll. The previous position moves along so
// DragVelocity sees no jump, and the drag's start position so the next OnDrag does not undo the
// shift.
void LoopScrollRect::ShiftContent(Vector2 delta) {
    if (RectTransform* c = m_Content.Get()) c->SetAnchoredPosition(c->AnchoredPosition() + delta);
    m_PrevPosition += delta;
    m_ContentStartPosition += delta;
}

// Adds one full row in front. With 3 cells per row and itemTypeStart 6 it creates 5, 4 and 3, each
// made the first child, so the order stays ascending. A known count stops it at index 0; a
// negative totalCount means no limit at either end.
float LoopScrollRect::NewItemAtStart() {
    const int k = contentConstraintCount();
    if (!m_Content || (totalCount >= 0 && itemTypeStart - k < 0)) return 0;
    float size = 0;
    for (int i = 0; i < k; ++i) {
        RectTransform* cell = InstantiateNextItem(itemTypeStart - 1);
        if (!cell) break;
        --itemTypeStart;
        cell->SetAsFirstSibling();
        size = std::max(GetSize(*cell), size);
    }
    // The new row pushes the others along, so the content moves back by the row's size and the
    // visible cells stay in place. A reversed list needs this at the end instead.
    if (!reverseDirection) ShiftContent(GetVector(size));
    return size;
}

float LoopScrollRect::NewItemAtEnd() {
    if (!m_Content || (totalCount >= 0 && itemTypeEnd >= totalCount)) return 0;
    const int k = contentConstraintCount();
    // Completes an unfinished last row before starting another: with 3 per row, 7 children get 2
    // more and 6 children get 3.
    const int count = k - (m_Content->Owner().ChildCount() % k);
    float size = 0;
    for (int i = 0; i < count; ++i) {
        RectTransform* cell = InstantiateNextItem(itemTypeEnd);
        if (!cell) break;
        size = std::max(GetSize(*cell), size);
        ++itemTypeEnd;
        // The last row may stay short when the items run out.
        if (totalCount >= 0 && itemTypeEnd >= totalCount) break;
    }
    if (reverseDirection) ShiftContent(GetVector(-size));
    return size;
}

// Returns the first row to the pool. With a known count, rows at the start are kept once the
// loaded range reaches the last item or the one before it.
float LoopScrollRect::DeleteItemAtStart() {
    const int k = contentConstraintCount();
    if (!m_Content || (totalCount >= 0 && itemTypeEnd >= totalCount - 1) || m_Content->Owner().ChildCount() == 0) return 0;
    float size = 0;
    for (int i = 0; i < k && m_Content->Owner().ChildCount() > 0; ++i) {
        SceneObject& first = *m_Content->Owner().Child(0);
        if (RectTransform* r = RectOf(&first)) size = std::max(GetSize(*r), size);
        ReturnCell(first);
        ++itemTypeStart;
    }
    if (!reverseDirection) ShiftContent(GetVector(-size));
    return size;
}

// Returns the last row to the pool, but keeps it while the first row of a list with a known count
// is loaded.
float LoopScrollRect::DeleteItemAtEnd() {
    const int k = contentConstraintCount();
    if (!m_Content || (totalCount >= 0 && itemTypeStart < k) || m_Content->Owner().ChildCount() == 0) return 0;
    float size = 0;
    for (int i = 0; i < k && m_Content->Owner().ChildCount() > 0; ++i) {
        SceneObject& last = *m_Content->Owner().Child(m_Content->Owner().ChildCount() - 1);
        if (RectTransform* r = RectOf(&last)) size = std::max(GetSize(*r), size);
        ReturnCell(last);
        --itemTypeEnd;
        // Stops at a row boundary, so a short last row goes alone: with 3 per row and itemTypeEnd
        // 8, items 7 and 6 go and the end becomes 6.
        if (itemTypeEnd % k == 0) break;
    }
    if (reverseDirection) ShiftContent(GetVector(size));
    return size;
}

// Also sets totalCount to 0, so no cell is added until the caller sets a count again.
void LoopScrollRect::ClearCells() {
    itemTypeStart = itemTypeEnd = 0;
    totalCount = 0;
    if (!m_Content) return;
    // Runs backwards because a returned cell leaves the content and the later children move down.
    for (int i = m_Content->Owner().ChildCount() - 1; i >= 0; --i) ReturnCell(*m_Content->Owner().Child(i));
}

// Child i shows item itemTypeStart + i; an index outside the loaded range gives null.
RectTransform* LoopScrollRect::GetCellAtIndex(int index) const {
    if (!m_Content) return nullptr;
    const int i = index - itemTypeStart;
    if (i < 0 || i >= m_Content->Owner().ChildCount()) return nullptr;
    return RectOf(m_Content->Owner().Child(i));
}

// Renders the loaded cells again without scrolling: the end is reset to the start and counted up
// again as the children are reused.
void LoopScrollRect::RefreshCells() {
    if (!IsActiveAndEnabled()) return;
    itemTypeEnd = itemTypeStart;
    ReuseCellsInOrder();
}

// Gives the existing children consecutive indices from itemTypeEnd and returns those past
// totalCount. With start and end at 4, a count of 6 and 4 children, two show items 4 and 5 and two
// go back. After a return i stays, since the next child has moved into that slot.
void LoopScrollRect::ReuseCellsInOrder() {
    if (!m_Content) return;
    SceneObject& content = m_Content->Owner();
    for (int i = 0; i < content.ChildCount();) {
        SceneObject& cell = *content.Child(i);
        if (totalCount < 0 || itemTypeEnd < totalCount) {
            if (RectTransform* r = RectOf(&cell)) SendMessageToNewObject(*r, itemTypeEnd);
            ++itemTypeEnd;
            ++i;
        } else {
            ReturnCell(cell);
            if (i < content.ChildCount() && content.Child(i) == &cell) ++i;  // not taken back: skip it
        }
    }
}

// Restarts the list at `offset`, reusing what cells it can; missing ones come from later bounds
// updates. A reversed list counts from the end: 20 items and offset 0 start at 20, and its rows
// are then added in front.
void LoopScrollRect::RefillCells(int offset) {
    StopMovement();
    if (reverseDirection) offset = totalCount - offset;
    itemTypeStart = itemTypeEnd = offset;
    if (!m_Content) return;
    SceneObject& content = m_Content->Owner();
    // Each index may need another template, so old cells cannot simply be given new indices.
    if (cellTemplateDelegate) {
        for (int i = content.ChildCount() - 1; i >= 0; --i) ReturnCell(*content.Child(i));
    } else {
        ReuseCellsInOrder();
    }
    Vector2 pos = m_Content->AnchoredPosition();
    if (directionSign() == -1) pos.y = 0;
    else pos.x = 0;
    m_Content->SetAnchoredPosition(pos);
    // Keeps the jump back to zero from being read as drag speed.
    m_PrevPosition = pos;
}

// ---- bounds and positions ----

void LoopScrollRect::EnsureLayout() {
    // Carries out waiting layout work so that sizes read next are current. During a running
    // rebuild it does nothing, as it would enter the rebuild again.
    engine::CanvasUpdateRegistry& reg = engine::CanvasUpdateRegistry::Get();
    if (!reg.IsRebuildingLayout()) reg.RebuildQueuedLayouts();
}

LoopScrollRect::Bounds LoopScrollRect::ContentBoundsInView() const {
    const RectTransform* c = m_Content.Get();
    if (!c) return {};
    // The corners are converted to the view's local space, where they can be compared with its
    // rectangle directly.
    return engine::BoundsInView(ViewRect().WorldToLocal(), c->WorldCorners());
}

// Measures view and content and, with `updateItems`, lets the subclass add or drop rows. True
// means rows changed and another call may change more, which SetNormalizedPosition uses to fill a
// window.
bool LoopScrollRect::UpdateBounds(bool updateItems) {
    const engine::Rect vr = ViewRect().GetRect();
    m_ViewBounds = {vr.min(), vr.max()};
    m_ContentBounds = ContentBoundsInView();
    if (!m_Content) return false;
    const bool changed = updateItems && UpdateItems(m_ViewBounds, m_ContentBounds);
    if (changed) {
        // New or dropped rows alter the content's size, so its layout is redone before the second
        // measurement.
        engine::LayoutRebuilder::MarkLayoutForRebuild(*m_Content);
        EnsureLayout();
        m_ContentBounds = ContentBoundsInView();
    }
    // Comes after UpdateItems, which must judge by the measured box and not by the fitted one.
    m_ContentBounds = engine::FitContentToView(m_ViewBounds, m_ContentBounds, m_Content->Pivot());
    return changed;
}

// The correction to add after moving the content by `delta` so that it keeps to the view's edges;
// zero delta checks where it lies now. Unrestricted lists are never corrected.
Vector2 LoopScrollRect::CalculateOffset(Vector2 delta) const {
    if (m_MovementType == MovementType::Unrestricted) return {};
    return engine::EdgeOffset(m_ViewBounds, m_ContentBounds, delta, m_Horizontal, m_Vertical);
}

// An axis that does not scroll keeps its coordinate. The bounds are measured again after a move,
// without touching the rows.
void LoopScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    const Vector2 now = c->AnchoredPosition();
    if (!m_Horizontal) position.x = now.x;
    if (!m_Vertical) position.y = now.y;
    if (position != now) {
        c->SetAnchoredPosition(position);
        UpdateBounds(false);
    }
}

// Estimates the full length from the loaded part: 5 cells over 500 units give 100 each, and 40
// items a total of 4000. In a grid the share is per item, not per row, so 12 cells over 300 units
// count as 25 each. False for an unlimited or empty list.
bool LoopScrollRect::Extrapolate(int axis, float& element, float& total) const {
    const int cells = itemTypeEnd - itemTypeStart;
    if (totalCount < 1 || cells <= 0 || !m_Content || m_Content->Owner().ChildCount() == 0) return false;
    element = engine::AxisOf(m_ContentBounds.Size(), axis) / static_cast<float>(cells);
    total = element * static_cast<float>(totalCount);
    return true;
}

float LoopScrollRect::horizontalNormalizedPosition() {
    UpdateBounds(false);
    float e = 0, total = 0;
    if (!Extrapolate(0, e, total)) return 0.5f;
    // Where item 0 would begin: with itemTypeStart 10, 100 per item and the content at -50, this
    // is -1050.
    const float offset = m_ContentBounds.min.x - e * static_cast<float>(itemTypeStart);
    const float view = m_ViewBounds.Size().x;
    return engine::NormalizedScroll(m_ViewBounds.min.x, offset, total, view, total <= view);
}

float LoopScrollRect::verticalNormalizedPosition() {
    UpdateBounds(false);
    float e = 0, total = 0;
    if (!Extrapolate(1, e, total)) return 0.5f;
    // With y up the list begins at its top edge, so the unloaded items before it are added.
    const float offset = m_ContentBounds.max.y + e * static_cast<float>(itemTypeStart);
    const float view = m_ViewBounds.Size().y;
    return engine::NormalizedScroll(offset, m_ViewBounds.max.y, total, view, total <= view);
}

Vector2 LoopScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void LoopScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Scrolls one axis so that 0 shows the start and 1 the end; nothing happens while the length
// cannot be estimated. With a total of 4000, a view of 400 and 10 items of 100 before the loaded
// ones, 0.5 puts the content's top 0.5 * 3600 - 1000 = 800 above the view's.
void LoopScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    EnsureLayout();
    UpdateBounds(false);
    float e = 0, total = 0;
    if (!Extrapolate(axis, e, total)) return;
    const float hidden = total - engine::AxisOf(m_ViewBounds.Size(), axis);
    const float start = e * static_cast<float>(itemTypeStart);
    // Where the content's leading edge must lie for `value`, minus where it lies now.
    const float move = axis == 0 ? (m_ViewBounds.min.x - value * hidden + start) - m_ContentBounds.min.x
                                 : (m_ViewBounds.max.y + value * hidden - start) - m_ContentBounds.max.y;
    // Drops NaN and infinite moves, and tiny ones that would only cause needless updates.
    if (!std::isfinite(move) || std::fabs(move) <= 0.01f) return;
    engine::Vector3 local = c->LocalPosition();
    if (axis == 0) local.x += move;
    else local.y += move;
    c->SetLocalPosition(local);
    // Otherwise leftover inertia would carry the list away from the requested position.
    engine::AxisOf(m_Velocity, axis) = 0;
    // A jump (a scroll bar moved far) gets the rows of its window at once, one row per end per
    // bounds update; the cap only guards against rows that never settle.
    constexpr int kMaxFillSteps = 4096;
    for (int step = 0; step < kMaxFillSteps && UpdateBounds(true); ++step) {
    }
}

// ---- scroll bars ----

void LoopScrollRect::SetHorizontalScrollbar(engine::Scrollbar* bar) {
    // The listener leaves the old bar before joining the new one. A disabled list just stores the
    // bar; OnEnable passes it through here again to subscribe.
    const auto listener = engine::Delegate<void(float)>::Bind(this, &LoopScrollRect::OnHorizontalBar);
    if (engine::Scrollbar* old = m_HorizontalScrollbar.Get()) old->onValueChanged.Remove(listener);
    m_HorizontalScrollbar = bar;
    if (bar && IsActiveAndEnabled()) bar->onValueChanged.AddUnique(listener);
    UpdateScrollbars();
}

void LoopScrollRect::SetVerticalScrollbar(engine::Scrollbar* bar) {
    const auto listener = engine::Delegate<void(float)>::Bind(this, &LoopScrollRect::OnVerticalBar);
    if (engine::Scrollbar* old = m_VerticalScrollbar.Get()) old->onValueChanged.Remove(listener);
    m_VerticalScrollbar = bar;
    if (bar && IsActiveAndEnabled()) bar->onValueChanged.AddUnique(listener);
    UpdateScrollbars();
}

// Ignores what the bar reports while UpdateScrollbars is writing to it, which would otherwise
// scroll the list from its own display.
void LoopScrollRect::OnHorizontalBar(float value) {
    if (!m_UpdatingBars) SetHorizontalNormalizedPosition(value);
}

void LoopScrollRect::OnVerticalBar(float value) {
    if (!m_UpdatingBars) SetVerticalNormalizedPosition(value);
}

// Shows the estimated length and position on both bars. When the length is unknown, a bar gets
// size 1 and, unless Permanent, is hidden.
void LoopScrollRect::UpdateScrollbars() {
    if (!m_Content) return;
    m_UpdatingBars = true;
    auto update = [&](engine::Scrollbar* bar, int axis, ScrollbarVisibility visibility) {
        if (!bar) return;
        float e = 0, total = 0;
        const float view = engine::AxisOf(m_ViewBounds.Size(), axis);
        const bool known = Extrapolate(axis, e, total);
        bar->SetSize(known ? engine::ScrollbarSize(view, total) : 1.0f);
        bar->SetValueWithoutNotify(axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
        if (visibility != ScrollbarVisibility::Permanent) bar->Owner().SetActive(known && engine::ScrollbarNeeded(view, total));
    };
    update(m_HorizontalScrollbar.Get(), 0, m_HorizontalScrollbarVisibility);
    update(m_VerticalScrollbar.Get(), 1, m_VerticalScrollbarVisibility);
    m_UpdatingBars = false;
}

// ---- lifecycle ----

void LoopScrollRect::OnEnable() {
    // Setting the stored bar again subscribes to it, undoing OnDisable.
    if (engine::Scrollbar* h = m_HorizontalScrollbar.Get()) SetHorizontalScrollbar(h);
    if (engine::Scrollbar* v = m_VerticalScrollbar.Get()) SetVerticalScrollbar(v);
}

void LoopScrollRect::OnDisable() {
    if (engine::Scrollbar* h = m_HorizontalScrollbar.Get())
        h->onValueChanged.Remove(engine::Delegate<void(float)>::Bind(this, &LoopScrollRect::OnHorizontalBar));
    if (engine::Scrollbar* v = m_VerticalScrollbar.Get())
        v->onValueChanged.Remove(engine::Delegate<void(float)>::Bind(this, &LoopScrollRect::OnVerticalBar));
    // A drag or glide cut off here must not go on when the list is enabled again.
    m_Dragging = false;
    m_Velocity = {};
    if (m_Content) engine::LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LoopScrollRect::OnDestroy() {
    if (m_PoolGroup) m_PoolGroup->RemoveAllPool(false);
    m_PoolGroup.reset();
}

// ---- input ----

void LoopScrollRect::OnInitializePotentialDrag(engine::PointerEventData& e) {
    if (e.button != engine::PointerButton::Left) return;
    // A press stops the glide at once, before any drag begins.
    m_Velocity = {};
}

// Notes where pointer and content start. OnDrag works from these two points rather than from step
// to step, so rounding does not build up.
void LoopScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    m_HasCustomDrag = true;
    if (e.button != engine::PointerButton::Left || !IsActiveAndEnabled() || !m_Content) return;
    UpdateBounds(false);
    m_PointerStartLocalCursor = {};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.PressEventCamera(), m_PointerStartLocalCursor);
    m_ContentStartPosition = m_Content->AnchoredPosition();
    m_Dragging = true;
}

void LoopScrollRect::OnEndDrag(engine::PointerEventData& e) {
    m_HasCustomDrag = false;
    if (e.button != engine::PointerButton::Left) return;
    // From here LateUpdate moves the content again, by inertia or back to an edge.
    m_Dragging = false;
}

void LoopScrollRect::OnDrag(engine::PointerEventData& e) {
    m_HasCustomDrag = true;
    if (!m_Dragging || e.button != engine::PointerButton::Left || !IsActiveAndEnabled() || !m_Content) return;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.PressEventCamera(), local)) return;
    // Must come before the position is computed: a row added or dropped here may shift
    // m_ContentStartPosition.
    UpdateBounds(true);
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
    position += offset;
    // Adding the offset has put the content back on the edge; this lets it overshoot by a damped
    // part of the pull. A rubberScale of 0 would hold it at the edge.
    if (m_MovementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= engine::RubberDelta(offset.x, m_ViewBounds.Size().x) * rubberScale;
        if (offset.y != 0) position.y -= engine::RubberDelta(offset.y, m_ViewBounds.Size().y) * rubberScale;
    }
    SetContentAnchoredPosition(position);
}

void LoopScrollRect::OnScroll(engine::PointerEventData& e) {
    if (!IsActiveAndEnabled() || !m_Content) return;
    EnsureLayout();
    UpdateBounds(true);
    // Wheel up shows what is above: the content moves down.
    Vector2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    // A list with one axis follows the stronger wheel direction, whichever it is: (3, -1) becomes
    // (0, 3) in a vertical list.
    if (m_Vertical && !m_Horizontal) delta = {0, std::fabs(delta.x) > std::fabs(delta.y) ? delta.x : delta.y};
    if (m_Horizontal && !m_Vertical) delta = {std::fabs(delta.y) > std::fabs(delta.x) ? delta.y : delta.x, 0};
    Vector2 position = m_Content->AnchoredPosition() + delta * m_ScrollSensitivity;
    // An elastic list may pass the edge here; LateUpdate pulls it back.
    if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - m_Content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds(false);
}

// ---- frame ----

void LoopScrollRect::LateUpdate() {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    // Layout, then rows, then movement: the edge offset below is taken from bounds that already
    // include this frame's rows.
    EnsureLayout();
    UpdateBounds(true);
    const float dt = engine::Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // Moves the released content while it has speed or lies past an edge; during a drag the
    // pointer alone sets the position.
    if (dt > 0 && !m_Dragging && (offset != Vector2{} || m_Velocity != Vector2{})) {
        const engine::ScrollMotion motion{m_MovementType == MovementType::Elastic, m_Inertia, m_Elasticity, m_DecelerationRate};
        Vector2 position = engine::StepReleased(c->AnchoredPosition(), offset, m_Velocity, motion, dt);
        // The step itself may pass an edge, so a clamped list is corrected before the position is
        // applied.
        if (m_MovementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    // Needs m_PrevPosition from before the update below, which sets it to the current position.
    // Zero frame time is skipped, as no speed can be derived from it.
    if (m_Dragging && m_Inertia && dt > 0) m_Velocity = engine::DragVelocity(m_Velocity, c->AnchoredPosition(), m_PrevPosition, dt);
    // Bars and listeners are updated only after a change. The values are stored after the
    // callback, so a move the callback itself makes counts as already reported.
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds || c->AnchoredPosition() != m_PrevPosition ||
        itemTypeStart != m_PrevItemTypeStart || itemTypeEnd != m_PrevItemTypeEnd) {
        UpdateScrollbars();
        m_OnValueChanged.Invoke(normalizedPosition());
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
        m_PrevPosition = c->AnchoredPosition();
        m_PrevItemTypeStart = itemTypeStart;
        m_PrevItemTypeEnd = itemTypeEnd;
    }
}

}  // namespace fw
