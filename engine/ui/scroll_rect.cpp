/*
 * Turns drags, wheel steps, scroll bar values and leftover velocity into anchored positions of the
 * content. Each path refreshes the cached view and content boxes with UpdateBounds before
 * measuring against them, since CalculateOffset reads only that cache. Input handlers move the
 * content at once; LateUpdate then does the springing and gliding, samples the drag velocity, and
 * reports changes to the scroll bars and listeners. Scroll bars work both ways, so m_UpdatingBars
 * keeps an update of the bars from coming back as a scroll request.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_math.h"
#include "engine/ui/scrollbar.h"

namespace engine {

// The scroll bars are registered as plain members, not through their setters, so subscribing to
// them is left to OnEnable.
const TypeInfo& ScrollRect::StaticType() {
    static const TypeInfo info = TypeInfo::Make<ScrollRect>("ScrollRect", &Behaviour::StaticType())
                                     .Field("content", &ScrollRect::content)
                                     .Field("viewport", &ScrollRect::viewport)
                                     .Field("horizontal", &ScrollRect::horizontal)
                                     .Field("vertical", &ScrollRect::vertical)
                                     .Field("movementType", &ScrollRect::movementType)
                                     .Field("elasticity", &ScrollRect::elasticity)
                                     .Field("inertia", &ScrollRect::inertia)
                                     .Field("decelerationRate", &ScrollRect::decelerationRate)
                                     .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
                                     .Field("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility)
                                     .Field("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility)
                                     .Field("horizontalScrollbar", &ScrollRect::m_HorizontalBar)
                                     .Field("verticalScrollbar", &ScrollRect::m_VerticalBar);
    return info;
}

RectTransform& ScrollRect::ViewRect() const { return viewport ? *viewport.Get() : GetRectTransform(); }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    const auto listener = Delegate<void(float)>::Bind(this, &ScrollRect::OnHorizontalBar);
    // Removing before adding lets OnEnable pass in the bar that is already set and still end up
    // with one subscription.
    if (Scrollbar* old = m_HorizontalBar.Get()) old->onValueChanged.Remove(listener);
    m_HorizontalBar = bar;
    if (bar) bar->onValueChanged.AddUnique(listener);
    UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    const auto listener = Delegate<void(float)>::Bind(this, &ScrollRect::OnVerticalBar);
    if (Scrollbar* old = m_VerticalBar.Get()) old->onValueChanged.Remove(listener);
    m_VerticalBar = bar;
    if (bar) bar->onValueChanged.AddUnique(listener);
    UpdateScrollbars();
}

void ScrollRect::OnScrollbar(int axis, float value) {
    if (m_UpdatingBars) return;
    SetNormalized(value, axis);
}

void ScrollRect::OnEnable() {
    if (Scrollbar* h = m_HorizontalBar.Get()) SetHorizontalScrollbar(h);
    if (Scrollbar* v = m_VerticalBar.Get()) SetVerticalScrollbar(v);
}

// Clears the drag as well, so a drag cut off by disabling does not resume when the component is
// enabled again.
void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Scrolling = false;
    m_Velocity = {};
}

// Runs pending layouts first so that the content is measured at its final size. During a rebuild
// it does nothing, which avoids starting one inside another.
void ScrollRect::EnsureLayout() {
    CanvasUpdateRegistry& reg = CanvasUpdateRegistry::Get();
    if (!reg.IsRebuildingLayout()) reg.RebuildQueuedLayouts();
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    const RectTransform* c = content.Get();
    if (!c) return {};
    // Mapping all four corners gives an enclosing box even when the content is scaled or rotated
    // relative to the view.
    return BoundsInView(ViewRect().WorldToLocal(), c->WorldCorners());
}

// Leaves the content box at least as large as the view on both axes, apart from rounding. The
// edge, normalised position and ScrollIntoView calculations build on that.
void ScrollRect::UpdateBounds() {
    const Rect vr = ViewRect().GetRect();
    m_ViewBounds = {vr.min(), vr.max()};
    m_ContentBounds = ContentBoundsInView();
    if (!content) return;
    m_ContentBounds = FitContentToView(m_ViewBounds, m_ContentBounds, content->Pivot());
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    if (movementType == MovementType::Unrestricted) return {};
    return EdgeOffset(m_ViewBounds, m_ContentBounds, delta, horizontal, vertical);
}

// Keeps the current coordinate on an axis that is not scrolled, and refreshes the boxes only if
// the content really moved.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 now = c->AnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Pressing stops a gliding content before any drag has begun.
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // The conversion leaves its output alone on failure, so the start point must not keep a value
    // from an earlier drag.
    m_PointerStartLocal = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.PressEventCamera(), m_PointerStartLocal);
    m_ContentStartPosition = content->AnchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    m_Dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || e.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.PressEventCamera(), local)) return;
    UpdateBounds();
    // Measured from the start of the drag instead of the last event, so edge corrections and
    // resistance do not build up from one event to the next.
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocal);
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    // Puts the content on the edge first; Elastic then gives back a reduced part of the pull. In a
    // view 100 long, a pull of 100 past the edge has offset -100, and subtracting RubberDelta's
    // -35.5 leaves the content 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    EnsureLayout();
    UpdateBounds();
    // Wheel up shows what is above: the content moves down.
    Vector2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    // With one scrolled axis, the stronger wheel component drives it even if it belongs to the
    // other axis.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta = {0, delta.x};
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {delta.y, 0};
    if (e.IsScrolling()) m_Scrolling = true;
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is corrected here; Elastic content may pass the edge and is pulled back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0 && !m_Dragging && (offset != Vector2{} || m_Velocity != Vector2{})) {
        // A wheel event since the last LateUpdate triples the spring time, so the spring resists
        // continued wheel scrolling less.
        const ScrollMotion motion{movementType == MovementType::Elastic, inertia, m_Scrolling ? elasticity * 3 : elasticity,
                                  decelerationRate};
        Vector2 position = StepReleased(c->AnchoredPosition(), offset, m_Velocity, motion, dt);
        // The step above ignores the edges for Clamped content. This correction also brings it
        // back when a change of size left it outside with no velocity.
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    // Must run before m_PrevPosition is updated below, because the difference between the two
    // positions is this frame's movement.
    if (m_Dragging && inertia && dt > 0) m_Velocity = DragVelocity(m_Velocity, c->AnchoredPosition(), m_PrevPosition, dt);
    // The boxes are compared too, so resizing the view or content also updates the scroll bars and
    // calls the listeners.
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds || c->AnchoredPosition() != m_PrevPosition) {
        UpdateScrollbars();
        onValueChanged.Invoke(NormalizedPosition());
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
        m_PrevPosition = c->AnchoredPosition();
    }
    m_Scrolling = false;
}

// Gives 0 when the lower edges of content and view meet and 1 when the upper edges do.
float ScrollRect::NormalizedAt(int axis) {
    UpdateBounds();
    const float content = AxisOf(m_ContentBounds.Size(), axis), view = AxisOf(m_ViewBounds.Size(), axis);
    return NormalizedScroll(AxisOf(m_ViewBounds.min, axis), AxisOf(m_ContentBounds.min, axis), content, view,
                            content <= view || Approximately(content, view));
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}

// With a view of 0..100, content at -50..150 and value 0.25, 100 units are hidden, the lower edge
// belongs at -25 and the content moves by 25. The value is not clamped, and the position is set
// directly, so this also moves an axis whose scrolling is switched off.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    EnsureLayout();
    UpdateBounds();
    const float hidden = AxisOf(m_ContentBounds.Size(), axis) - AxisOf(m_ViewBounds.Size(), axis);
    const float contentMin = AxisOf(m_ViewBounds.min, axis) - value * hidden;
    // Move the content (in the view's units) so that its lower edge lands there.
    const float move = contentMin - AxisOf(m_ContentBounds.min, axis);
    // Moves this small are dropped, and the velocity is then kept as well.
    if (std::fabs(move) <= 0.01f) return;
    Vector2 anchored = c->AnchoredPosition();
    AxisOf(anchored, axis) += move;
    c->SetAnchoredPosition(anchored);
    AxisOf(m_Velocity, axis) = 0;
    UpdateBounds();
}

bool ScrollRect::ScrollIntoView(const RectTransform& target) {
    RectTransform* c = content.Get();
    if (!c || !target.Owner().IsChildOf(c->Owner())) return false;
    EnsureLayout();
    UpdateBounds();
    const Bounds wanted = BoundsInView(ViewRect().WorldToLocal(), target.WorldCorners());
    Vector2 anchored = c->AnchoredPosition();
    for (int axis : {0, 1}) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // The move that centres the target, kept within what keeps the view covered.
        float move = AxisOf(m_ViewBounds.Center(), axis) - AxisOf(wanted.Center(), axis);
        // For a view of 0..100, content at 0..300 and a target at 250..290, centring asks for
        // -220, but least is -200, so the content stops with its upper edge on the view's.
        const float least = AxisOf(m_ViewBounds.max, axis) - AxisOf(m_ContentBounds.max, axis);
        const float most = AxisOf(m_ViewBounds.min, axis) - AxisOf(m_ContentBounds.min, axis);
        // std::clamp requires ordered limits, and rounding can reverse them when content and view
        // are equally long; the axis then stays put.
        move = least <= most ? std::clamp(move, least, most) : 0.0f;
        AxisOf(anchored, axis) += move;
    }
    // Leftover velocity would carry the target away again in the next LateUpdate.
    m_Velocity = {};
    SetContentAnchoredPosition(anchored);
    return true;
}

void ScrollRect::UpdateScrollbars() {
    if (!content) return;
    // While this is set, OnScrollbar ignores values reported by the bars, so showing a position
    // cannot move the content.
    m_UpdatingBars = true;
    auto update = [&](Scrollbar* bar, int axis, ScrollbarVisibility visibility) {
        if (!bar) return;
        const float view = AxisOf(m_ViewBounds.Size(), axis), full = AxisOf(m_ContentBounds.Size(), axis);
        bar->SetSize(ScrollbarSize(view, full));
        bar->SetValueWithoutNotify(NormalizedAt(axis));
        if (visibility == ScrollbarVisibility::AutoHide) bar->Owner().SetActive(ScrollbarNeeded(view, full));
    };
    update(m_HorizontalBar.Get(), 0, horizontalScrollbarVisibility);
    update(m_VerticalBar.Get(), 1, verticalScrollbarVisibility);
    m_UpdatingBars = false;
}

}  // namespace engine
