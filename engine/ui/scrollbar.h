#pragma once
// Scrollbar: a handle of `size` (0..1 of the track) at `value` (0..1) along its handle's parent
// rect. Dragging the handle or pressing the track moves the value; numberOfSteps > 1 snaps it.

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler, public IInitializePotentialDragHandler {
    TOVEX_COMPONENT_TYPE()

public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Scrollbar() = default;
    ListenerList<float> onValueChanged;
    Ref<RectTransform> handleRect;

    float Value() const { return m_Value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float Size() const { return m_Size; }
    void SetSize(float s);
    int NumberOfSteps() const { return m_Steps; }
    void SetNumberOfSteps(int n);
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void DragTo(const PointerEventData& e);
    int Axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    float ValueField() const { return m_Value; }
    void SetValueField(float v) { m_Value = v; }

    float m_Value = 0;
    float m_Size = 0.2f;
    int m_Steps = 0;
    Direction m_Direction = Direction::LeftToRight;
    Vector2 m_GrabOffset;  // pointer to handle centre at the drag's start, local units
};

}  // namespace engine
