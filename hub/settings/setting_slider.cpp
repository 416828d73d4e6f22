/*
 * Turns presses and drags into a value and draws the handle and the bar for it. A pointer event
 * goes through HandlerTouch: the screen point becomes a local x, the x becomes a value, the
 * listeners hear of it, and the drawing then follows from the stored value. The _touch flag gates
 * this path, so moves count only between a press and its release.
 */
#include "hub/settings/setting_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_json.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/settings/rect_helpers.h"

namespace hub {

const engine::TypeInfo& SettingSlider::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SettingSlider>("SettingSlider", &engine::Behaviour::StaticType())
            .Field("content", &SettingSlider::content)
            .Field("slider", &SettingSlider::slider)
            .Field("point", &SettingSlider::point)
            .Field("minValue", &SettingSlider::minValue)
            .Field("maxValue", &SettingSlider::maxValue)
            .Field("value", &SettingSlider::value);
    return info;
}

void SettingSlider::Init() { m_Track.Init(content.Get(), kBorder, kBorder); }

// Raising the upper bound to at least minValue keeps std::clamp's bounds in order: with 30 and 20,
// each number ends as 30.
void SettingSlider::SetValue(float v) {
    Init();
    // std::clamp passes NaN through, and a NaN handle is drawn nowhere.
    if (!std::isnan(v)) value = std::clamp(v, minValue, std::max(minValue, maxValue));
    UpdateSlider();
}

void SettingSlider::UpdateSlider() {
    // With content from -300 to 300 the track is -260 to 260, so 0.25 between 0 and 1 gives offset
    // 130, handle x -130 and a bar 170 wide.
    const float offset = m_Track.OffsetAt(value, minValue, maxValue);
    if (engine::Transform* handle = point.Get()) SetLocalX(*handle, m_Track.min + offset);
    if (engine::RectTransform* bar = slider.Get()) bar->SetSizeDelta({offset + kBorder, bar->SizeDelta().y});
}

float SettingSlider::GetSliderValue(engine::Vector2 screenPoint) const {
    if (engine::RectTransform* area = content.Get()) return m_Track.LocalX(*area, screenPoint);
    return std::clamp(0.0f, m_Track.min, std::max(m_Track.min, m_Track.max));
}

void SettingSlider::UpdateValue(float x, bool released) {
    value = m_Track.ValueAt(x, minValue, maxValue);
    OnValueChanged.Invoke(value, released);
}

void SettingSlider::HandlerTouch(engine::Vector2 screenPoint, bool released) {
    Init();
    UpdateValue(GetSliderValue(screenPoint), released);
    UpdateSlider();
}

void SettingSlider::OnPointerDown(engine::PointerEventData& e) {
    _touch = true;
    HandlerTouch(e.position, false);
}

void SettingSlider::OnPointerMove(engine::PointerEventData& e) {
    if (_touch) HandlerTouch(e.position, false);
}

void SettingSlider::OnDrag(engine::PointerEventData& e) {
    if (_touch) HandlerTouch(e.position, false);
}

void SettingSlider::OnPointerUp(engine::PointerEventData& e) {
    if (!_touch) return;
    // Cleared before the last report, so a listener that asks touching() gets false.
    _touch = false;
    HandlerTouch(e.position, true);
    AudioHelper::S().PlaySoundShoot(Constants::SoundButton);
}

}  // namespace hub
