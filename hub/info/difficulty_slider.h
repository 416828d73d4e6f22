#pragma once
// DifficultySlider: the three-stop difficulty slider of the game-info page (stops 0, 1, 2 for
// Easy, Medium, Hard). The knob follows the pointer while pressed, reporting each value and the
// knob colour through OnValueChanged; on release it settles in 0.2 s on the nearest stop (0 up to
// 0.5 included, 1 above 0.5 up to 1.5 included, 2 above 1.5), reporting every step.
// Positions are local to `content`, in canvas units; the knob runs from its left edge + 87 to its
// right edge - 87 + 8.

#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hub/ui/slider_track.h"

namespace hub {

class DifficultySlider : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerMoveHandler,
                         public engine::IDragHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float BorderSize = 87;
    static constexpr float kSettleSeconds = 0.2f;

    DifficultySlider() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> slider;
    engine::Ref<engine::RectTransform> point;
    engine::Ref<engine::Image> sliderBg;
    engine::Ref<engine::Image> pointDot;
    engine::Color left, center, right;
    engine::Color leftSlider, centerSlider, rightSlider;
    engine::ListenerList<float, engine::Color> OnValueChanged;
    float minValue = 0;
    float maxValue = 2;
    float value = 0;

    // The stop a released value settles on.
    static float SettleTarget(float v) { return v <= 0.5f ? 0.0f : (v <= 1.5f ? 1.0f : 2.0f); }

    // Moves the knob to `val` (clamped) and colours it; no callback.
    void SetValue(float val);
    engine::Color GetColor() const { return m_KnobColor; }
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
    void InitBounds();
    void FollowTouch(engine::Vector2 screen);
    void Settle();
    void UpdatePoint();
    engine::Color UpdateColor();

    SliderTrack m_Track;
    bool _touch = false;
    engine::Color m_KnobColor;
};

}  // namespace hub
