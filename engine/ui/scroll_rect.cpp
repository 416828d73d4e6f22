#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scrollbar.h"

namespace engine {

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

namespace {
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& AtMut(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// The smoothing spring used for elastic returns: critically damped, reaching the target in about
// smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}
}  // namespace

RectTransform& ScrollRect::ViewRect() const { return viewport ? *viewport.Get() : GetRectTransform(); }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    const auto listener = Delegate<void(float)>::Bind(this, &ScrollRect::OnHorizontalBar);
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

void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Scrolling = false;
    m_Velocity = {};
}

void ScrollRect::EnsureLayout() {
    CanvasUpdateRegistry& reg = CanvasUpdateRegistry::Get();
    if (!reg.IsRebuildingLayout()) reg.RebuildQueuedLayouts();
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    const RectTransform* c = content.Get();
    if (!c) return {};
    const Matrix4x4 toView = ViewRect().WorldToLocal();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (const Vector3& w : c->WorldCorners()) {
        const Vector3 p = toView.MultiplyPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

void ScrollRect::UpdateBounds() {
    const Rect vr = ViewRect().GetRect();
    m_ViewBounds = {vr.min(), vr.max()};
    m_ContentBounds = ContentBoundsInView();
    if (!content) return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = content->Pivot();
    Vector2 size = m_ContentBounds.Size(), centre = m_ContentBounds.Center();
    const Vector2 excess = m_ViewBounds.Size() - size;
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0) {
            AtMut(centre, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            AtMut(size, a) = At(m_ViewBounds.Size(), a);
        }
    }
    m_ContentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = m_ContentBounds.min, hi = m_ContentBounds.max;
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        const float maxOffset = m_ViewBounds.max.x - hi.x, minOffset = m_ViewBounds.min.x - lo.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        const float maxOffset = m_ViewBounds.max.y - hi.y, minOffset = m_ViewBounds.min.y - lo.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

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
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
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
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocal);
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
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
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta = {0, delta.x};
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {delta.y, 0};
    if (e.IsScrolling()) m_Scrolling = true;
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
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
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(m_Velocity, axis);
                const float smooth = m_Scrolling ? elasticity * 3 : elasticity;
                AtMut(position, axis) = SmoothDamp(At(c->AnchoredPosition(), axis),
                                                At(c->AnchoredPosition(), axis) + At(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                AtMut(m_Velocity, axis) = speed;
            } else if (inertia) {
                AtMut(m_Velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(m_Velocity, axis)) < 1) AtMut(m_Velocity, axis) = 0;
                AtMut(position, axis) += At(m_Velocity, axis) * dt;
            } else {
                AtMut(m_Velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && inertia && dt > 0) {
        const Vector2 newVelocity = (c->AnchoredPosition() - m_PrevPosition) / dt;
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds || c->AnchoredPosition() != m_PrevPosition) {
        UpdateScrollbars();
        onValueChanged.Invoke(NormalizedPosition());
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
        m_PrevPosition = c->AnchoredPosition();
    }
    m_Scrolling = false;
}

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    const float content = m_ContentBounds.Size().x, view = m_ViewBounds.Size().x;
    if (content <= view || Approximately(content, view)) return m_ViewBounds.min.x > m_ContentBounds.min.x ? 1.0f : 0.0f;
    return (m_ViewBounds.min.x - m_ContentBounds.min.x) / (content - view);
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    const float content = m_ContentBounds.Size().y, view = m_ViewBounds.Size().y;
    if (content <= view || Approximately(content, view)) return m_ViewBounds.min.y > m_ContentBounds.min.y ? 1.0f : 0.0f;
    return (m_ViewBounds.min.y - m_ContentBounds.min.y) / (content - view);
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    EnsureLayout();
    UpdateBounds();
    const float hidden = At(m_ContentBounds.Size(), axis) - At(m_ViewBounds.Size(), axis);
    const float contentMin = At(m_ViewBounds.min, axis) - value * hidden;
    // Move the content (in the view's units) so that its lower edge lands there.
    const float move = contentMin - At(m_ContentBounds.min, axis);
    if (std::fabs(move) <= 0.01f) return;
    Vector2 anchored = c->AnchoredPosition();
    AtMut(anchored, axis) += move;
    c->SetAnchoredPosition(anchored);
    AtMut(m_Velocity, axis) = 0;
    UpdateBounds();
}

void ScrollRect::UpdateScrollbars() {
    if (!content) return;
    m_UpdatingBars = true;
    auto update = [&](Scrollbar* bar, int axis, ScrollbarVisibility visibility) {
        if (!bar) return;
        const float view = At(m_ViewBounds.Size(), axis), full = At(m_ContentBounds.Size(), axis);
        bar->SetSize(full > 0 ? Clamp01(view / full) : 1.0f);
        bar->SetValueWithoutNotify(axis == 0 ? HorizontalNormalizedPosition() : VerticalNormalizedPosition());
        if (visibility == ScrollbarVisibility::AutoHide) bar->Owner().SetActive(full > view + 0.001f);
    };
    update(m_HorizontalBar.Get(), 0, horizontalScrollbarVisibility);
    update(m_VerticalBar.Get(), 1, verticalScrollbarVisibility);
    m_UpdatingBars = false;
}

}  // namespace engine
