#include "hub/settings/setting_slider.h"

#include <algorithm>

#include "engine/core/math_json.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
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

void SettingSlider::Init() {
    if (_initialized) return;
    engine::RectTransform* area = content.Get();
    if (!area) return;
    _initialized = true;
    const auto corners = area->LocalCorners();
    _min = corners[0].x + kBorder;
    _max = corners[2].x - kBorder;
}

void SettingSlider::SetValue(float v) {
    Init();
    value = std::clamp(v, minValue, std::max(minValue, maxValue));
    UpdateSlider();
}

void SettingSlider::UpdateSlider() {
    const float range = maxValue - minValue;
    const float offset = range != 0 ? (_max - _min) * (value - minValue) / range : 0;
    if (engine::Transform* handle = point.Get()) SetLocalX(*handle, _min + offset);
    if (engine::RectTransform* bar = slider.Get()) bar->SetSizeDelta({offset + kBorder, bar->SizeDelta().y});
}

float SettingSlider::GetSliderValue(engine::Vector2 screenPoint) const {
    engine::Vector2 local{};
    if (engine::RectTransform* area = content.Get()) {
        fw::UIMgr* mgr = fw::UIMgr::S();
        const engine::Camera* camera = mgr && mgr->uiRoot() ? mgr->uiRoot()->uiCamera() : nullptr;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPoint, camera, local);
    }
    return std::clamp(local.x, _min, std::max(_min, _max));
}

void SettingSlider::UpdateValue(float x, bool released) {
    value = _max > _min ? minValue + (maxValue - minValue) * (x - _min) / (_max - _min) : minValue;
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
    _touch = false;
    HandlerTouch(e.position, true);
    AudioHelper::S().PlaySoundShoot(Constants::SoundButton);
}

}  // namespace hub
