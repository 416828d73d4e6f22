#include "engine/ui/layout_rebuilder.h"

#include <vector>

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

// Snapshots of children taken by Control, one block per level of the walk. Capacity is kept, so a
// rebuild of a known tree allocates nothing.
std::vector<Ref<SceneObject>>& ControlSnapshots() {
    thread_local std::vector<Ref<SceneObject>> stack;
    return stack;
}

// Drops a level's block on return (also when a controller throws).
struct SnapshotScope {
    std::vector<Ref<SceneObject>>& stack;
    std::size_t base;
    ~SnapshotScope() { stack.resize(base); }
};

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
    // Children may be re-ordered or destroyed by a controller: walk a snapshot, kept on this
    // thread's snapshot stack (each level owns the entries from `base` up and drops them on return).
    std::vector<Ref<SceneObject>>& stack = ControlSnapshots();
    const std::size_t base = stack.size();
    const SnapshotScope scope{stack, base};
    for (const auto& child : o.Children()) stack.emplace_back(child.get());
    const std::size_t end = stack.size();
    for (std::size_t i = base; i < end; ++i) {
        // Copied out: the recursion below may grow (and move) the stack.
        const Ref<SceneObject> child = stack[i];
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
