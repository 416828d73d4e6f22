/*
 * Works out the geometry of a turning book page. Start derives the spine points, the page corner
 * and the two radii from the panel, and has to run before any layout uses them. While a drag is
 * on, Update eases f towards the pointer and passes it to UpdateBookRTLToPoint, which limits the
 * corner, finds the fold line and then places the clipping image and the page.
 */
#include "framework/ui/book_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace fw {
namespace {

float Distance2D(engine::Vector3 a, engine::Vector3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// `from` moved `radius` towards `to`, in the plane.
engine::Vector3 Towards(engine::Vector3 from, engine::Vector3 to, float radius) {
    // Using the angle puts the result exactly `radius` away in any direction, vertical included,
    // however far apart the two points are.
    const float angle = std::atan2(to.y - from.y, to.x - from.x);
    return {from.x + radius * std::cos(angle), from.y + radius * std::sin(angle), from.z};
}

engine::RectTransform& RectOf(engine::Image& image) {
    return static_cast<engine::RectTransform&>(image.Owner().GetTransform());
}

}  // namespace

const engine::TypeInfo& BookEffect::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<BookEffect>("BookEffect", &engine::Behaviour::StaticType())
            .Field("canvas", &BookEffect::canvas)
            .Field("BookPanel", &BookEffect::BookPanel)
            .Field("ClippingPlane", &BookEffect::ClippingPlane)
            .Field("Right", &BookEffect::Right)
            .Field("radius1", &BookEffect::radius1)
            .Field("radius2", &BookEffect::radius2)
            .Field("sb", &BookEffect::sb)
            .Field("st", &BookEffect::st)
            .Field("c", &BookEffect::c)
            .Field("ebr", &BookEffect::ebr)
            .Field("f", &BookEffect::f)
            .Field("mode", &BookEffect::mode)
            .Field("pageDragging", &BookEffect::pageDragging)
            .Field("interactable", &BookEffect::interactable);
    return info;
}

void BookEffect::Start() {
    engine::RectTransform* panel = BookPanel.Get();
    if (!panel) return;
    const engine::Canvas* scaler = canvas.Get();
    const float k = scaler ? scaler->ScaleFactor() : 1.0f;
    const engine::Rect r = panel->GetRect();
    // One pixel is taken off the scaled width before halving: a width of 800 at scale 1 gives a
    // page 399.5 wide.
    const float pw = (k * r.width - 1) / 2;
    const float ph = k * r.height;
    const engine::Vector3 p = panel->Position();
    const auto local = [panel](engine::Vector3 world) {
        engine::Vector3 v = panel->InverseTransformPoint(world);
        v.z = 0;
        return v;
    };
    sb = local(p + engine::Vector3{0, -ph / 2, 0});
    ebr = local(p + engine::Vector3{pw, -ph / 2, 0});
    st = local(p + engine::Vector3{0, ph / 2, 0});
    radius1 = Distance2D(sb, ebr);
    // Dividing by k takes the scaled sizes back to canvas units. With k = 2 and a 400 by 300
    // panel, pw / k is 199.75, ph / k is 300 and the diagonal is about 360.4.
    radius2 = std::sqrt((pw / k) * (pw / k) + (ph / k) * (ph / k));
    if (engine::Image* clip = ClippingPlane.Get()) RectOf(*clip).SetSizeDelta({2 * pw / k, 2 * pw / k + ph / k});
}

bool BookEffect::PointerInPanel(engine::Vector3& local) const {
    const engine::RectTransform* panel = BookPanel.Get();
    if (!panel) return false;
    const engine::Canvas* owner = engine::Canvas::Of(panel->Owner());
    const engine::Camera* camera = owner ? owner->RootCanvas().EventCamera() : nullptr;
    engine::Vector3 world;
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*panel, engine::Input::MousePosition(),
                                                                          camera, world)) {
        return false;
    }
    local = panel->InverseTransformPoint(world);
    local.z = 0;
    return true;
}

void BookEffect::Update() {
    if (!pageDragging || !interactable) return;
    engine::Vector3 pointer;
    if (!PointerInPanel(pointer)) return;
    // A frame of 0.02 s covers 0.2 of the remaining distance. The cap makes frames of 0.1 s or
    // longer land on the pointer instead of passing it.
    f = engine::Vector3::Lerp(f, pointer, std::min(10 * engine::Time::DeltaTime(), 1.0f));
    if (mode == FlipMode::RightToLeft) UpdateBookRTLToPoint(f);
}

void BookEffect::UpdateBookRTLToPoint(engine::Vector3 point) {
    engine::RectTransform* panel = BookPanel.Get();
    engine::Image* clip = ClippingPlane.Get();
    engine::Image* page = Right.Get();
    if (!panel || !clip || !page) return;
    engine::RectTransform& clipRect = RectOf(*clip);
    engine::RectTransform& pageRect = RectOf(*page);
    // The page has to be a child of the clipping image to be masked by it; true keeps its place in
    // the world while the parent changes.
    pageRect.SetParent(&clipRect, true);
    c = Calc_C_Position(point);
    engine::Vector3 t1;
    float angle = Calc_T0_T1_Angle(c, ebr, t1);
    // Half a turn keeps the fold on the same line but swaps its ends, so that the mask covers the
    // same side of the fold: -60 becomes -240, while -135 stays.
    if (angle >= -90) angle -= 180;
    clipRect.SetPivot({1, 0.35f});
    clipRect.SetEulerAngles({0, 0, angle + 90});
    clipRect.SetPosition(panel->TransformPoint(t1));
    // The page is placed after its parent, because moving or turning the clipping image carries
    // the page along.
    pageRect.SetPosition(panel->TransformPoint(c));
    pageRect.SetEulerAngles({0, 0, std::atan2(t1.y - c.y, t1.x - c.x) * engine::kRad2Deg});
}

engine::Vector3 BookEffect::Calc_C_Position(engine::Vector3 followPoint) const {
    // The first limit keeps the corner within reach of the spine's bottom, the second within reach
    // of its top. With sb (0, -300), st (0, 300) and radii 400 and 721, the point (0, -700) passes
    // the first but is 1000 from st, so it is pulled up to (0, -421).
    engine::Vector3 corner = Distance2D(sb, followPoint) <= radius1 ? followPoint : Towards(sb, followPoint, radius1);
    if (Distance2D(st, corner) > radius2) corner = Towards(st, corner, radius2);
    return corner;
}

float BookEffect::Calc_T0_T1_Angle(engine::Vector3 corner_c, engine::Vector3 corner, engine::Vector3& t1) const {
    const engine::Vector3 t0 = (corner_c + corner) / 2;
    const float dy = corner.y - t0.y;
    const float dx = corner.x - t0.x;
    const float alpha = std::atan2(dy, dx);
    // The fold is the perpendicular through the midpoint t0, followed down to the bottom edge. For
    // corner_c (200, -100) and corner (400, -300), t0 is (300, -200), dy is -100 and tan(alpha) is
    // -1, so x1 = 300 - 100 = 200. That point is 200 from both corners, as a fold requires.
    float x1 = t0.x - dy * std::tan(alpha);
    const float spine = sb.x;
    // A fold that would cross the bottom edge beyond the spine is held at the spine.
    if ((x1 > spine && spine > corner.x) || (x1 < spine && spine < corner.x)) x1 = spine;
    t1 = {x1, sb.y, 0};
    return std::atan2(t1.y - t0.y, t1.x - t0.x) * engine::kRad2Deg;
}

}  // namespace fw
