#pragma once
// ScrollRect: moves its content rect inside its viewport (or its own rect) by drags and the
// wheel. Movement types: Unrestricted; Elastic (the content may be pulled past its edges with
// resistance and springs back over `elasticity` seconds); Clamped (never past the edges). After a
// drag the content keeps moving with inertia, its speed multiplied by decelerationRate each
// second. All of it runs on unscaled time in LateUpdate. Positions are in the viewport's local
// units; normalised positions are 0..1 (vertical: 0 bottom, 1 top). Optional scroll bars follow
// the content and move it.

#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    TOVEX_COMPONENT_TYPE()

public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1 };

    ScrollRect() : UIBehaviour(kHookLateUpdate) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;    // content units per wheel step
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ListenerList<Vector2> onValueChanged;

    Scrollbar* HorizontalScrollbar() const { return m_HorizontalBar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* VerticalScrollbar() const { return m_VerticalBar.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition() { return NormalizedAt(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float VerticalNormalizedPosition() { return NormalizedAt(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    // Moves the content so that `target` (a rect inside it) sits in the middle of the view along
    // the scrolled axes, or as near as the content's edges allow, and stops any movement. False
    // (nothing moved) when the target is not inside the content.
    bool ScrollIntoView(const RectTransform& target);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    using Bounds = ScrollBounds;
    RectTransform& ViewRect() const;
    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedAt(int axis);
    void SetNormalized(float value, int axis);
    void UpdateScrollbars();
    void OnScrollbar(int axis, float value);
    void OnHorizontalBar(float value) { OnScrollbar(0, value); }
    void OnVerticalBar(float value) { OnScrollbar(1, value); }
    void EnsureLayout();

    Ref<Scrollbar> m_HorizontalBar;
    Ref<Scrollbar> m_VerticalBar;
    Bounds m_ViewBounds, m_ContentBounds, m_PrevViewBounds, m_PrevContentBounds;
    Vector2 m_PrevPosition;
    Vector2 m_Velocity;
    Vector2 m_PointerStartLocal;
    Vector2 m_ContentStartPosition;
    bool m_Dragging = false;
    bool m_Scrolling = false;
    bool m_UpdatingBars = false;
};

}  // namespace engine
