/*
 * Turns a scene point into a position for a UI element, once per Update call. The Set overloads
 * choose the source of the point, and Update adds the scene offset and hands it to the offset
 * version of ScenePosition2UIPosition. Place does the projection and decides whether anything has
 * to move. It shares the dirty flag and the last projected spot with the setters, which raise the
 * flag so that a changed offset takes effect even while the point stands still.
 */
#include "framework/ui/world_ui_binding.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "framework/ui/ui_camera_locator.h"

namespace fw {

void WorldUIBinding::Set(engine::Transform* ui, engine::Transform* worldObj, engine::Vector3 uiOffset,
                         engine::Vector3 worldOffset) {
    // The mode is cleared first and set last, so a refused call leaves the binding inactive rather
    // than following its former target.
    m_BindMode = BindMode::None;
    if (!ui || !worldObj) return;
    m_TargetUI = ui;
    m_TargetObject = worldObj;
    m_UIOffset = uiOffset;
    m_WorldOffset = worldOffset;
    m_IsDirty = true;
    m_BindMode = BindMode::Transform;
}

void WorldUIBinding::Set(engine::Transform* ui, engine::Vector3 position, engine::Vector3 uiOffset,
                         engine::Vector3 worldOffset) {
    m_BindMode = BindMode::None;
    if (!ui) return;
    m_TargetUI = ui;
    m_TargetPosition = position;
    m_UIOffset = uiOffset;
    m_WorldOffset = worldOffset;
    m_IsDirty = true;
    m_BindMode = BindMode::Position;
}

void WorldUIBinding::worldOffset(engine::Vector3 offset) {
    m_WorldOffset = offset;
    m_IsDirty = true;
}

void WorldUIBinding::uiOffset(engine::Vector3 offset) {
    m_UIOffset = offset;
    m_IsDirty = true;
}

void WorldUIBinding::Update() {
    if (m_BindMode == BindMode::None) return;
    engine::Vector3 point = m_TargetPosition;
    if (m_BindMode == BindMode::Transform) {
        engine::Transform* followed = m_TargetObject.Get();
        if (!followed) {
            engine::log::Error("WorldUIBinding: the followed object is gone");
            return;
        }
        point = followed->Position();
    }
    point = point + m_WorldOffset;
    engine::Transform* ui = m_TargetUI.Get();
    engine::Camera* sceneCamera = engine::Camera::Main();
    engine::Camera* uiCamera = UICameraLocator::UICamera();
    // Returning here leaves the dirty flag as it was, so a requested placement still happens once
    // the cameras and the element are there.
    if (!ui || !sceneCamera || !uiCamera) {
        engine::log::Error("WorldUIBinding: cannot place (UI element {}, scene camera {}, UI camera {})",
                           ui ? "set" : "missing", sceneCamera ? "set" : "missing", uiCamera ? "set" : "missing");
        return;
    }
    ScenePosition2UIPosition(*sceneCamera, *uiCamera, point, *ui, m_UIOffset);
}

bool WorldUIBinding::Place(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                           engine::Vector3 posInScene, engine::Transform& uiTarget) {
    const engine::Vector3 v = sceneCamera.WorldToViewportPoint(posInScene);
    const engine::Vector3 w = uiCamera.ViewportToWorldPoint(v);
    // The comparison uses the projected point, not the element's position, which differs from it
    // after the z reset and the UI offset. The remembered spot belongs to the binding, so call
    // SetDirty before passing a different element.
    if (!m_IsDirty && w.x == m_OldPos.x && w.y == m_OldPos.y && w.z == m_OldPos.z) return false;
    m_IsDirty = false;
    m_OldPos = w;
    uiTarget.SetPosition(w);
    const engine::Vector3 local = uiTarget.LocalPosition();
    uiTarget.SetLocalPosition({local.x, local.y, 0});
    return true;
}

void WorldUIBinding::ScenePosition2UIPosition(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                                              engine::Vector3 posInScene, engine::Transform& uiTarget) {
    Place(sceneCamera, uiCamera, posInScene, uiTarget);
}

void WorldUIBinding::ScenePosition2UIPosition(const engine::Camera& sceneCamera, const engine::Camera& uiCamera,
                                              engine::Vector3 posInScene, engine::Transform& uiTarget,
                                              engine::Vector3 offset) {
    // The offset may be added only after Place has reset the position. With an offset of 10 and a
    // projected local x of 50 the element sits at 60; adding it again on a skipped placement would
    // give 70.
    if (!Place(sceneCamera, uiCamera, posInScene, uiTarget)) return;
    uiTarget.SetLocalPosition(uiTarget.LocalPosition() + offset);
}

}  // namespace fw
