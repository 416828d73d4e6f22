/*
 * Holds the group settings and answers whether an object may be interacted with or hit by
 * raycasts. The answer is not cached: each query climbs from the object through its parents and
 * asks the active groups on the way. Changes to the settings that steer these queries are
 * announced to the UI components below, while alpha only asks for a redraw.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

const TypeInfo& CanvasGroup::StaticType() {
    static const TypeInfo info = TypeInfo::Make<CanvasGroup>("CanvasGroup", &Behaviour::StaticType())
                                     .Field("alpha", &CanvasGroup::m_Alpha)
                                     .Field("interactable", &CanvasGroup::m_Interactable)
                                     .Field("blocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
                                     .Field("ignoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
    return info;
}

void CanvasGroup::SetAlpha(float alpha) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 changes nothing.
    alpha = Clamp01(alpha);
    if (alpha == m_Alpha) return;
    m_Alpha = alpha;
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == m_Interactable) return;
    m_Interactable = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == m_BlocksRaycasts) return;
    m_BlocksRaycasts = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == m_IgnoreParentGroups) return;
    m_IgnoreParentGroups = value;
    Changed();
}

void CanvasGroup::Changed() {
    // Before the group is awake a setter only stores its value, with no redraw or notice.
    if (!IsAwake()) return;
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
    for (UIBehaviour* ui : Owner().GetComponentsInChildren<UIBehaviour>()) ui->OnCanvasGroupChanged();
}

namespace {
// Walks the enabled groups from `object` upward until one ignores its parents; `test` returning
// false stops with false.
template <class F>
bool AllGroups(const SceneObject& object, F&& test) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group is passed over entirely, including its wish to ignore its parents.
            if (!g->IsActiveAndEnabled()) continue;
            if (!test(*g)) return false;
            // Comes after the test, so a group that ignores its parents still has its own say. An
            // interactable one below a non-interactable parent gives true, as the climb ends
            // before the parent.
            if (g->IgnoreParentGroups()) return true;
        }
    }
    // Also the answer for an object with no groups above it.
    return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.Interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.BlocksRaycasts(); });
}

}  // namespace engine
