#pragma once
// Internal: the walk over a root canvas's subtree in drawing order that both drawing and pointer
// raycasts use, so that a graphic's draw depth and its hit depth agree.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::canvas_walk {

struct State {
    Canvas* canvas = nullptr;   // the nearest canvas above the graphic
    int sortingLayer = 0;
    int sortingOrder = 0;
    float alpha = 1;            // product of the canvas groups
    bool clip = false;
    Rect clipRect;              // world space of the canvas
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Calls visit(graphic, state, depth) for every active, enabled graphic below `root` (a root
// canvas) in drawing order; depth counts from 0. Disabled nested canvases hide their subtrees.
template <class F>
void Walk(Canvas& root, F&& visit) {
    std::int64_t depth = 0;
    struct Rec {
        static void Go(SceneObject& o, State s, Canvas& root, std::int64_t& depth, F& visit) {
            if (!o.ActiveInHierarchy()) return;
            for (const auto& c : o.Components()) {
                Component* comp = c.get();
                if (comp->IsDestroyRequested()) continue;
                if (auto* canvas = ComponentCast<Canvas>(comp)) {
                    if (canvas == &root) continue;
                    if (!canvas->Enabled()) return;
                    s.canvas = canvas;
                    if (canvas->OverrideSorting()) {
                        s.sortingLayer = canvas->EffectiveSortingLayer();
                        s.sortingOrder = canvas->SortingOrder();
                    }
                } else if (auto* group = ComponentCast<CanvasGroup>(comp)) {
                    if (!group->Enabled()) continue;
                    s.alpha = group->IgnoreParentGroups() ? group->Alpha() : s.alpha * group->Alpha();
                } else if (auto* mask = ComponentCast<RectMask2D>(comp)) {
                    if (!mask->Enabled()) continue;
                    const Rect r = mask->WorldClipRect();
                    s.clipRect = s.clip ? Intersect(s.clipRect, r) : r;
                    s.clip = true;
                }
            }
            for (const auto& c : o.Components()) {
                auto* g = ComponentCast<Graphic>(c.get());
                if (!g || c->IsDestroyRequested() || !g->Enabled()) continue;
                visit(*g, s, depth++);
            }
            for (const auto& child : o.Children()) Go(*child, s, root, depth, visit);
        }
    };
    State s;
    s.canvas = &root;
    s.sortingLayer = root.EffectiveSortingLayer();
    s.sortingOrder = root.SortingOrder();
    Rec::Go(root.Owner(), s, root, depth, visit);
}

}  // namespace engine::canvas_walk
