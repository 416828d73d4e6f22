#pragma once
// WorldUI: keeps a UI element over a point of the scene. After each frame's updates, while the
// point is in view (viewport x and y within -0.2..1.2, depth not tested) or a setting changed
// since the last placement, the binding places the element. The binding is made by the subclass
// on the first binding with a target element and lives as long as the component.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "framework/ui/world_ui_binding.h"

namespace fw {

class WorldUI : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Transform* targetUI() const { return m_TargetUI.Get(); }
    void targetUI(engine::Transform* ui);
    engine::Vector3 worldOffset() const { return m_WorldOffset; }
    void worldOffset(engine::Vector3 offset);
    engine::Vector3 uiOffset() const { return m_UIOffset; }
    void uiOffset(engine::Vector3 offset);
    float zPos() const { return m_ViewPos.z; }

    // Nothing without a target element; else a placement is due and the subclass binds.
    void UpdateBinding();
    void SetDirty();
    // Projects `point` with the scene's main camera into m_ViewPos; false without a camera.
    bool IsWorldPositionInView(engine::Vector3 point);
    WorldUIBinding* binding() const { return m_Binding.get(); }

protected:
    WorldUI() : engine::Behaviour(engine::kHookLateUpdate) {}
    virtual void OnWorldUIBinding() {}
    virtual bool IsNeedUpdate() { return false; }
    void LateUpdate() override;
    WorldUIBinding& EnsureBinding();

    engine::Ref<engine::Transform> m_TargetUI;
    engine::Vector3 m_WorldOffset;
    engine::Vector3 m_UIOffset;
    engine::Vector3 m_ViewPos;
    bool m_IsDirty = false;
    std::unique_ptr<WorldUIBinding> m_Binding;
};

// Follows a fixed scene position.
class WorldUIBindPos : public WorldUI {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Vector3 followPosition() const { return m_FollowPosition; }
    void followPosition(engine::Vector3 position);

protected:
    bool IsNeedUpdate() override { return IsWorldPositionInView(m_FollowPosition); }
    void OnWorldUIBinding() override;

private:
    engine::Vector3 m_FollowPosition;
};

// Follows a scene object.
class WorldUIBindTransform : public WorldUI {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Transform* followTransform() const { return m_FollowObject.Get(); }
    void followTransform(engine::Transform* followed);

protected:
    bool IsNeedUpdate() override;
    void OnWorldUIBinding() override;

private:
    engine::Ref<engine::Transform> m_FollowObject;
};

}  // namespace fw
