#pragma once
// BookEffect: the page curl of an open book panel (two pages wide): while pageDragging and
// interactable, the follow point f chases the pointer and the right page turns towards it from
// right to left, masked by the clipping image. Points sb (spine bottom), st (spine top), c (page
// corner), ebr (bottom-right edge) and f are in BookPanel's local space (canvas units); angles
// are degrees. The page images and the panel belong to the scene; the component only moves them.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace fw {

enum class FlipMode { RightToLeft = 0, LeftToRight = 1 };

class BookEffect : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    BookEffect() : engine::Behaviour(engine::kHookUpdate) {}

    engine::Ref<engine::Canvas> canvas;               // its scale factor; 1 without one
    engine::Ref<engine::RectTransform> BookPanel;     // the open book, two pages wide
    engine::Ref<engine::Image> ClippingPlane;         // masks the turning page
    engine::Ref<engine::Image> Right;                 // the turning page
    float radius1 = 0;                                // spine bottom to bottom-right edge
    float radius2 = 0;                                // the page's diagonal
    engine::Vector3 sb, st, c, ebr, f;
    FlipMode mode = FlipMode::RightToLeft;            // only RightToLeft is drawn
    bool pageDragging = false;
    bool interactable = true;

    // Lays the page out for the follow point `point` (panel space). Nothing without the panel,
    // the clipping image or the page.
    void UpdateBookRTLToPoint(engine::Vector3 point);
    // The page corner for the follow point: within radius1 of sb and radius2 of st.
    engine::Vector3 Calc_C_Position(engine::Vector3 followPoint) const;
    // The fold line's crossing t1 of the bottom edge for corner c folded onto `corner`, and the
    // angle (degrees) from the fold's middle to t1.
    float Calc_T0_T1_Angle(engine::Vector3 corner_c, engine::Vector3 corner, engine::Vector3& t1) const;

protected:
    void Start() override;
    void Update() override;

private:
    // The pointer in the panel's local space; false when it cannot be converted.
    bool PointerInPanel(engine::Vector3& local) const;
};

}  // namespace fw
