/*
 * Converts between a pointer position on the track, a value of 0..1 and the handle's anchors.
 * Pointer events go through DragTo to SetValue, and Set clamps, snaps, redraws and then notifies.
 * UpdateVisuals places the handle purely by anchors within its parent, so it is repeated whenever
 * value, size or direction changes. A press on the handle must record m_GrabOffset before the
 * drags that subtract it.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/ui/component_cast.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

// SetValueField stores the value as it is, without clamping, snapping, redrawing or notifying;
// OnEnable draws the handle later.
const TypeInfo& Scrollbar::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Scrollbar>("Scrollbar", &Selectable::StaticType())
                                     .Field("handleRect", &Scrollbar::handleRect)
                                     .Field("size", &Scrollbar::m_Size)
                                     .Field("numberOfSteps", &Scrollbar::m_Steps)
                                     .Field("direction", &Scrollbar::m_Direction)
                                     .Property("value", &Scrollbar::ValueField, &Scrollbar::SetValueField);
    return info;
}

void Scrollbar::Set(float v, bool notify) {
    v = Clamp01(v);
    // With 5 steps the values lie 0.25 apart: 0.6 becomes round(2.4) / 4 = 0.5. Snapping before
    // the comparison below keeps movement within one step from notifying.
    if (m_Steps > 1) v = std::round(v * (m_Steps - 1)) / (m_Steps - 1);
    if (v == m_Value) return;
    m_Value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_Value);
}

void Scrollbar::SetSize(float s) {
    s = Clamp01(s);
    if (s == m_Size) return;
    m_Size = s;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    if (n == m_Steps) return;
    m_Steps = n;
    // Snaps the current value to the new steps, and notifies listeners if that changes it.
    Set(m_Value, true);
}

void Scrollbar::SetDirection(Direction d) {
    if (d == m_Direction) return;
    m_Direction = d;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = Axis();
    // The handle's lower edge travels only the free part of the track. Value 0.25 and size 0.2
    // give 0.2..0.4, or 0.6..0.8 when reversed.
    const float moved = m_Value * (1 - m_Size);
    float lo = moved, hi = moved + m_Size;
    if (Reversed()) {
        // Needs the old hi, so it must come before the next assignment.
        lo = 1 - hi;
        hi = 1 - moved;
    }
    Vector2 aMin = handle->AnchorMin(), aMax = handle->AnchorMax();
    (axis == 0 ? aMin.x : aMin.y) = lo;
    (axis == 0 ? aMax.x : aMax.y) = hi;
    handle->SetAnchorMin(aMin);
    handle->SetAnchorMax(aMax);
}

void Scrollbar::DragTo(const PointerEventData& e) {
    RectTransform* handle = handleRect.Get();
    const auto* track = handle ? ComponentCast<RectTransform>(handle->Parent()) : nullptr;
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, e.PressEventCamera(), local)) return;
    // Turns the pointer position into the wanted centre of the handle.
    local -= m_GrabOffset;
    const Rect r = track->GetRect();
    const int axis = Axis();
    const float length = (axis == 0 ? r.width : r.height) * (1 - m_Size);
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (length <= 0) return;
    // Where the handle's lower edge would be, as a fraction of the free length.
    const float handleLength = (axis == 0 ? r.width : r.height) * m_Size;
    // On a track 200 long with size 0.2, a centre at 100 gives 100 - 20 = 80 of 160 free units, so
    // the value is 0.5.
    const float pos = (axis == 0 ? local.x - r.x : local.y - r.y) - handleLength / 2;
    float v = Clamp01(pos / length);
    if (Reversed()) v = 1 - v;
    SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    // A zero offset makes a press on the track centre the handle under the pointer, as far as the
    // ends allow.
    m_GrabOffset = {};
    RectTransform* handle = handleRect.Get();
    // Pressing the handle keeps the grab point; pressing the track jumps there.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.PressEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.PressEventCamera(), local))
            m_GrabOffset = local - handle->GetRect().center();
        return;
    }
    DragTo(e);
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    DragTo(e);
}

}  // namespace engine
