#include "engine/ui/layout_rebuilder.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine::LayoutRebuilder {

namespace {

bool Live(const Component& c) {
    const auto* b = ComponentCast<Behaviour>(&c);
    return !c.IsDestroyRequested() && (!b || b->IsActiveAndEnabled());
}

template <class I>
bool HasLive(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (ComponentCast<I>(c.get()) && Live(*c)) return true;
    }
    return false;
}

template <class F>
void Calculate(SceneObject& o, F&& action) {
    if (!o.ActiveInHierarchy()) return;
    if (HasLive<ILayoutGroup>(o)) {
        for (const auto& child : o.Children()) Calculate(*child, action);
    }
    for (const auto& c : o.Components()) {
        if (auto* e = ComponentCast<ILayoutElement>(c.get()); e && Live(*c)) action(*e);
    }
}

template <class F>
void Control(SceneObject& o, F&& action) {
    if (!o.ActiveInHierarchy()) return;
    // Self controllers (fitters) first, so groups lay children out in the final size.
    for (const auto& c : o.Components()) {
        if (auto* s = ComponentCast<ILayoutSelfController>(c.get()); s && Live(*c)) action(*s);
    }
    for (const auto& c : o.Components()) {
        auto* l = ComponentCast<ILayoutController>(c.get());
        if (l && !ComponentCast<ILayoutSelfController>(c.get()) && Live(*c)) action(*l);
    }
    // Children may be re-ordered or destroyed by a controller: walk a snapshot.
    std::vector<Ref<SceneObject>> children;
    children.reserve(o.Children().size());
    for (const auto& child : o.Children()) children.emplace_back(child.get());
    for (const auto& child : children) {
        if (child) Control(*child, action);
    }
}

}  // namespace

void MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (;;) {
        auto* parent = ComponentCast<RectTransform>(root->Parent());
        if (!parent || !HasLive<ILayoutGroup>(parent->Owner())) break;
        root = parent;
    }
    if (root == &rect && !HasLive<ILayoutController>(rect.Owner())) return;
    CanvasUpdateRegistry::Get().QueueLayout(*root);
}

void ForceRebuildLayoutImmediate(RectTransform& root) {
    SceneObject& o = root.Owner();
    Calculate(o, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(o, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(o, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(o, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine::LayoutRebuilder
