#pragma once
// CanvasGroup: settings shared by a subtree. alpha multiplies into every graphic below (groups
// multiply down the tree); interactable = false turns off the selectables below; blocksRaycasts =
// false lets pointer rays pass through the graphics below. A group with ignoreParentGroups starts
// afresh: the groups above it no longer count for its subtree.

#include "engine/core/field_table.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // Whether the groups above and on `object` let selectables be interactable.
    static bool AllowsInteraction(const SceneObject& object);
    // Whether the groups above and on `object` let rays hit it.
    static bool AllowsRaycasts(const SceneObject& object);

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine
