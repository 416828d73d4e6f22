#pragma once
// SettingSlider: a drag slider of the settings page from minValue to maxValue. A press jumps the
// handle to the pressed place and reports the value; moves and drags while pressed report each
// step; the release reports once more with the released flag and plays the click sound. So a tap
// reports twice, the second time as released. The handle runs over `content`'s width less 40
// canvas units at each end; the filled part is the handle's offset plus 40 wide. Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "hub/ui/slider_track.h"

namespace hub {

class SettingSlider : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerMoveHandler,
                      public engine::IDragHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kBorder = 40;

    SettingSlider() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> slider;
    engine::Ref<engine::Transform> point;
    // The value and whether it came with the release.
    engine::ListenerList<float, bool> OnValueChanged;
    float minValue = 0;
    float maxValue = 1;
    float value = 0;

    // Takes the handle's range from `content` once; later calls do nothing.
    void Init();
    // Clamps, stores and draws; no report. NaN keeps the current value.
    void SetValue(float v);
    void UpdateSlider();
    // The screen point in `content`'s local space (UI camera), x clamped into the handle's range.
    float GetSliderValue(engine::Vector2 screenPoint) const;
    void UpdateValue(float x, bool released);
    void HandlerTouch(engine::Vector2 screenPoint, bool released);

    bool touching() const { return _touch; }
    float minX() const { return m_Track.min; }
    float maxX() const { return m_Track.max; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerMove(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

protected:
    void Start() override { _touch = false; }

private:
    SliderTrack m_Track;
    bool _touch = false;
};

}  // namespace hub
