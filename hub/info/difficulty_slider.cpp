/*
 * Turns pointer positions into a value between minValue and maxValue and shows it as knob
 * position, bar width and two blended colours. A press sets _touch, which lets moves and drags
 * through to FollowTouch; the release follows once more and then starts the settling tween. Both
 * paths report through OnValueChanged, while SetValue changes the same state silently.
 */
#include "hub/info/difficulty_slider.h"

#include <algorithm>

#include "engine/core/math_json.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/ui/tween_kit.h"

namespace hub {

const engine::TypeInfo& DifficultySlider::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<DifficultySlider>("DifficultySlider", &engine::Behaviour::StaticType())
            .Field("content", &DifficultySlider::content)
            .Field("slider", &DifficultySlider::slider)
            .Field("point", &DifficultySlider::point)
            .Field("sliderBg", &DifficultySlider::sliderBg)
            .Field("pointDot", &DifficultySlider::pointDot)
            .Field("left", &DifficultySlider::left)
            .Field("center", &DifficultySlider::center)
            .Field("right", &DifficultySlider::right)
            .Field("leftSlider", &DifficultySlider::leftSlider)
            .Field("centerSlider", &DifficultySlider::centerSlider)
            .Field("rightSlider", &DifficultySlider::rightSlider)
            .Field("minValue", &DifficultySlider::minValue)
            .Field("maxValue", &DifficultySlider::maxValue);
    return info;
}

// Measured again before each use, so the track follows a content rectangle whose size has changed
// since the last call.
void DifficultySlider::InitBounds() { m_Track.Init(content.Get(), BorderSize, BorderSize - 8); }

void DifficultySlider::SetValue(float val) {
    InitBounds();
    value = std::clamp(val, minValue, maxValue);
    UpdatePoint();
    UpdateColor();
}

void DifficultySlider::UpdatePoint() {
    const float x = m_Track.XAt(value, minValue, maxValue);
    if (engine::RectTransform* knob = point.Get()) {
        engine::Vector3 p = knob->LocalPosition();
        p.x = x;
        knob->SetLocalPosition(p);
    }
    if (engine::RectTransform* bar = slider.Get()) {
        // At the track's minimum the bar is still BorderSize (87) wide, so it reaches from the
        // content's left edge to the knob.
        bar->SetSizeDelta({x - m_Track.min + BorderSize, bar->SizeDelta().y});
    }
}

// Blends between neighbouring stops: 0.25 is a quarter of the way from left to center, 1.5 halfway
// from center to right. The clamps keep t within 0 to 1 even if minValue or maxValue lies outside
// 0 to 2.
engine::Color DifficultySlider::UpdateColor() {
    engine::Color barColor, knobColor;
    if (value < 1) {
        const float t = std::clamp(value, 0.0f, 1.0f);
        barColor = engine::Color::Lerp(leftSlider, centerSlider, t);
        knobColor = engine::Color::Lerp(left, center, t);
    } else if (value == 1) {
        barColor = centerSlider;
        knobColor = center;
    } else {
        const float t = std::clamp(value - 1, 0.0f, 1.0f);
        barColor = engine::Color::Lerp(centerSlider, rightSlider, t);
        knobColor = engine::Color::Lerp(center, right, t);
    }
    if (engine::Image* bg = sliderBg.Get()) bg->SetColor(barColor);
    if (engine::Image* dot = pointDot.Get()) dot->SetColor(knobColor);
    // Kept for GetColor, which therefore answers with the colour of the last update, not of a
    // value assigned directly.
    m_KnobColor = knobColor;
    return knobColor;
}

void DifficultySlider::FollowTouch(engine::Vector2 screen) {
    InitBounds();
    engine::RectTransform* area = content.Get();
    if (!area) return;
    value = m_Track.ValueAt(m_Track.LocalX(*area, screen), minValue, maxValue);
    const engine::Color knob = UpdateColor();
    // Listeners run before the knob is moved, but value and colour are already the new ones.
    OnValueChanged.Invoke(value, knob);
    UpdatePoint();
}

void DifficultySlider::Settle() {
    const float target = SettleTarget(value);
    fw::TweenKit::DoFloat(value, target, kSettleSeconds, [this](float v) {
                              value = v;
                              // Every tween step does the same work as a touch, so listeners see
                              // the value glide, for example from 1.6 up to 2, and end on a whole
                              // stop.
                              const engine::Color knob = UpdateColor();
                              UpdatePoint();
                              OnValueChanged.Invoke(value, knob);
                          })
        .SetLink(Owner());
}

void DifficultySlider::OnPointerDown(engine::PointerEventData& e) {
    _touch = true;
    FollowTouch(e.position);
}

void DifficultySlider::OnPointerMove(engine::PointerEventData& e) {
    if (_touch) FollowTouch(e.position);
}

void DifficultySlider::OnDrag(engine::PointerEventData& e) {
    if (_touch) FollowTouch(e.position);
}

void DifficultySlider::OnPointerUp(engine::PointerEventData& e) {
    // A release without a press on this slider must not move or settle it.
    if (!_touch) return;
    _touch = false;
    FollowTouch(e.position);
    Settle();
}

}  // namespace hub
