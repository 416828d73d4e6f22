/*
 * Answers size queries by scanning a rect's components for layout elements, leaving out those
 * being destroyed or not active and enabled. Each query picks the width or height getter by axis
 * and yields 0 when no element has a value.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/scene_object.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/layout_interfaces.h"

namespace engine::LayoutUtility {

namespace {
template <class F>
float Property(const RectTransform& rect, F&& get, float fallback) {
    int best = INT_MIN;
    float value = fallback;
    for (const auto& c : rect.Owner().Components()) {
        auto* e = ComponentCast<ILayoutElement>(c.get());
        if (!e || c->IsDestroyRequested()) continue;
        if (auto* b = ComponentCast<Behaviour>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        const int priority = e->LayoutPriority();
        if (priority < best) continue;
        const float v = get(*e);
        // Skipped before best is raised, so an element without an opinion does not hide lower
        // priorities: -1 at priority 1 and 50 at priority 0 give 50.
        if (v < 0) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(rect, [](ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Property(rect, [](ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                      : Property(rect, [](ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // The two properties may come from different elements, so a minimum of 50 can meet a preferred
    // size of 30; the result is then 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(rect, [](ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

}  // namespace engine::LayoutUtility
