/*
 * Collects the graphics of one canvas that lie under a screen point and appends them, topmost
 * first, to a list the caller may share between raycasters. While enabled, the component is
 * registered with the event system. Raycast walks the tree from the root canvas, keeps only
 * graphics belonging to its own canvas, filters them by rect, facing, custom test, masks and
 * canvas groups, then sorts the hits by depth.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

const TypeInfo& GraphicRaycaster::StaticType() {
    static const TypeInfo info = TypeInfo::Make<GraphicRaycaster>("GraphicRaycaster", &Behaviour::StaticType())
                                     .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    return info;
}

Canvas* GraphicRaycaster::GetCanvas() const { return Owner().GetComponent<Canvas>(); }

const Camera* GraphicRaycaster::EventCamera() const {
    Canvas* c = GetCanvas();
    return c ? c->EventCamera() : nullptr;
}

// Must stay paired with OnDisable: the event system holds plain pointers to its raycasters.
void GraphicRaycaster::OnEnable() { EventSystem::Get().AddRaycaster(*this); }
void GraphicRaycaster::OnDisable() { EventSystem::Get().RemoveRaycaster(*this); }

namespace {
// Every enabled rect mask from the graphic up contains the point.
bool InsideMasks(const SceneObject& object, Vector2 screen, const Camera* camera) {
    // The climb does not stop at a canvas, so a mask above a nested canvas also limits that
    // canvas's graphics.
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (RectMask2D* m : o->GetComponents<RectMask2D>()) {
            if (m->IsActiveAndEnabled() && !m->ContainsScreenPoint(screen, camera)) return false;
        }
    }
    return true;
}
}  // namespace

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Canvas& root = canvas->RootCanvas();
    // A nested canvas can be enabled while its root is not; nothing is hit then.
    if (!root.IsActiveAndEnabled()) return;
    const Camera* camera = canvas->EventCamera();
    if (camera) {
        const Vector3 v = camera->ScreenToViewportPoint({screen.x, screen.y, 0});
        // Viewport coordinates run from 0 to 1 across the camera's view, so points outside it hit
        // nothing.
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return;
    }
    // Hits are gathered apart from `out`, so the sort and the indices below leave earlier entries
    // there untouched.
    std::vector<RaycastResult> hits;
    // Walking from the root rather than from this canvas gives depths counted over the whole tree;
    // graphics of other canvases are dropped in the callback.
    canvas_walk::Walk(root, [&](Graphic& g, const canvas_walk::State& s, std::int64_t depth) {
        if (s.canvas != canvas || !g.raycastTarget) return;
        const RectTransform& rt = g.GetRectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rt, screen, camera)) return;
        if (ignoreReversedGraphics && camera) {
            const Vector3 forward = camera->GetTransform().TransformDirection({0, 0, 1});
            // Compares the viewing direction with the rect's own forward axis. Facing the same way
            // gives 1 and passes; turned 180 degrees about y gives -1, and edge-on gives 0, and
            // both are skipped.
            if (Vector3::Dot(forward, rt.TransformDirection({0, 0, 1})) <= 0) return;
        }
        // Runs after the rect test, so an override is asked only about points already inside the
        // rect.
        if (!g.IsRaycastLocationValid(screen, camera)) return;
        if (!InsideMasks(g.Owner(), screen, camera) || !CanvasGroup::AllowsRaycasts(g.Owner())) return;
        RaycastResult r;
        r.gameObject = &g.Owner();
        r.module = this;
        r.eventCamera = camera;
        r.overlay = camera == nullptr;
        r.sortingLayer = s.sortingLayer;
        r.sortingOrder = s.sortingOrder;
        r.depth = depth;
        r.screenPosition = screen;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screen, camera, r.worldPosition);
        if (camera) r.distance = Vector3::Distance(camera->GetTransform().Position(), r.worldPosition);
        hits.push_back(r);
    });
    // Higher depth comes first, and equal depths keep walk order. Depths 3, 7, 5 come out as 7, 5,
    // 3 with indices 0, 1, 2.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    for (std::size_t i = 0; i < hits.size(); ++i) {
        hits[i].index = static_cast<int>(i);
        out.push_back(hits[i]);
    }
}

}  // namespace engine
