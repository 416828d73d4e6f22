#pragma once
// Slider: a value between minValue and maxValue (whole numbers optional), shown by a fill rect
// stretched from the start to the value and a handle rect at the value, both inside their parent
// rects. Pressing or dragging anywhere on the slider moves the value to the pointer.

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    TOVEX_COMPONENT_TYPE()

public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;
    ListenerList<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float MinValue() const { return m_Min; }
    void SetMinValue(float v);
    float MaxValue() const { return m_Max; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d);
    float Value() const { return m_Value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int Axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    float ValueField() const { return m_Value; }
    void SetValueField(float v) { m_Value = v; }

    float m_Min = 0, m_Max = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    Direction m_Direction = Direction::LeftToRight;
};

}  // namespace engine
