/*
 * Maps a value in a range to anchor positions of a fill and a handle, and pointer positions back
 * to a value. Changes by setter or drag end in Set, which clamps, stores, redraws and then
 * notifies. Drags go through SetNormalizedValue, so they get the same clamping and rounding as a
 * value set by code. Visuals are derived from the stored value and limits, so UpdateVisuals can be
 * run again at any time.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

const TypeInfo& Slider::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Slider>("Slider", &Selectable::StaticType())
                                     .Field("fillRect", &Slider::fillRect)
                                     .Field("handleRect", &Slider::handleRect)
                                     .Field("minValue", &Slider::m_Min)
                                     .Field("maxValue", &Slider::m_Max)
                                     .Field("wholeNumbers", &Slider::m_WholeNumbers)
                                     .Field("direction", &Slider::m_Direction)
                                     .Property("value", &Slider::ValueField, &Slider::SetValueField);
    return info;
}

float Slider::Clamp(float v) const {
    // The limits may be given in reverse: with min 10 and max 0 the value is held in 0 to 10, and
    // 7 normalizes to -3 / -10 = 0.3.
    const float lo = std::min(m_Min, m_Max), hi = std::max(m_Min, m_Max);
    v = std::clamp(v, lo, hi);
    return m_WholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    if (v == m_Min) return;
    m_Min = v;
    Set(m_Value, true);
    // Needed even when Set returns early. With value 5 in 0 to 10, raising the minimum to 2 keeps
    // the value but moves its normalized position from 0.5 to 0.375.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    if (v == m_Max) return;
    m_Max = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    if (v == m_WholeNumbers) return;
    m_WholeNumbers = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    if (d == m_Direction) return;
    m_Direction = d;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (Approximately(m_Min, m_Max)) return 0;
    return Clamp01((m_Value - m_Min) / (m_Max - m_Min));
}

void Slider::SetNormalizedValue(float v) { SetValue(LerpUnclamped(m_Min, m_Max, Clamp01(v))); }

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == m_Value) return;
    m_Value = v;
    // Stored and drawn before the listeners run, so they see the new state. An unchanged value
    // raises no event.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_Value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The field table stores the value unclamped, since it may arrive before its limits; it is
    // brought into range here, without notifying.
    m_Value = Clamp(m_Value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    auto set = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        // Only the anchors on the sliding axis change. At n = 0.3 the fill spans 0 to 0.3, or 0.7
        // to 1 when reversed, with the handle at 0.7.
        lo = set(lo, Reversed() ? 1 - n : 0);
        hi = set(hi, Reversed() ? 1 : n);
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed() ? 1 - n : n;
        handle->SetAnchorMin(set(handle->AnchorMin(), at));
        handle->SetAnchorMax(set(handle->AnchorMax(), at));
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the value maps over: the handle's parent, else the fill's, else the slider.
    const RectTransform* area = &GetRectTransform();
    if (RectTransform* h = handleRect.Get(); h && h->Parent()) area = ComponentCast<RectTransform>(h->Parent());
    else if (RectTransform* f = fillRect.Get(); f && f->Parent()) area = ComponentCast<RectTransform>(f->Parent());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.PressEventCamera(), local)) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With r.x = -100, width 200 and local.x = 50, n is 0.75, or 0.25 when reversed. A pointer
    // beyond an end gives that end.
    float n = Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine
