#pragma once
// WorldUIBinding: places a UI element over a point of the scene: the point (a followed object's
// world position or a fixed position, plus a scene offset) is projected through the scene camera
// and put at the same viewport spot through the UI camera, in its parent's plane, then moved by
// the UI offset. A placement that would land on the same spot as the last one is skipped unless
// the binding is dirty, so a still point costs nothing and never creeps.
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace fw {

class WorldUIBinding {
public:
    enum class BindMode { None = 0, Position = 1, Transform = 2 };

    // Follows `worldObj`; mode None (and nothing stored) when either transform is missing.
    void Set(engine::Transform* ui, engine::Transform* worldObj, engine::Vector3 uiOffset, engine::Vector3 worldOffset);
    // Follows a fixed scene position; mode None without `ui`.
    void Set(engine::Transform* ui, engine::Vector3 position, engine::Vector3 uiOffset, engine::Vector3 worldOffset);

    engine::Vector3 worldOffset() const { return m_WorldOffset; }
    void worldOffset(engine::Vector3 offset);
    engine::Vector3 uiOffset() const { return m_UIOffset; }
    void uiOffset(engine::Vector3 offset);
    BindMode bindMode() const { return m_BindMode; }
    void SetDirty() { m_IsDirty = true; }

    // Places the element with the scene's main camera and the UI camera; a missing camera or
    // element is logged and the frame goes on.
    void Update();

    // Puts `uiTarget` at the UI camera's world point of the scene point's viewport position.
    void ScenePosition2UIPosition(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                                  engine::Vector3 posInScene, engine::Transform& uiTarget);
    // The same, then `offset` is added to the element's local position.
    void ScenePosition2UIPosition(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                                  engine::Vector3 posInScene, engine::Transform& uiTarget, engine::Vector3 offset);

private:
    bool Place(const engine::Camera& sceneCamera, const engine::Camera& uiCamera, engine::Vector3 posInScene,
               engine::Transform& uiTarget);

    engine::Ref<engine::Transform> m_TargetUI;
    engine::Ref<engine::Transform> m_TargetObject;
    engine::Vector3 m_TargetPosition;
    engine::Vector3 m_WorldOffset;
    engine::Vector3 m_UIOffset;
    engine::Vector3 m_OldPos;
    bool m_IsDirty = false;
    BindMode m_BindMode = BindMode::None;
};

}  // namespace fw
