/*
 * Places a UI element over a scene position once per late update, through a binding object that
 * holds the element, the followed point or object and both offsets. Setters store their value and
 * then call UpdateBinding, which marks a placement as due and lets the subclass pass the current
 * fields to the binding. LateUpdate then decides whether the binding runs.
 */
#include "framework/ui/world_ui.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace fw {

const engine::TypeInfo& WorldUI::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WorldUI>("WorldUI", &engine::Behaviour::StaticType())
            .Field("m_TargetUI", &WorldUI::m_TargetUI)
            .Field("m_WorldOffset", &WorldUI::m_WorldOffset)
            .Field("m_UIOffset", &WorldUI::m_UIOffset);
    return info;
}

const engine::TypeInfo& WorldUIBindPos::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WorldUIBindPos>("WorldUIBindPos", &WorldUI::StaticType())
            .Field("m_FollowPosition", &WorldUIBindPos::m_FollowPosition);
    return info;
}

const engine::TypeInfo& WorldUIBindTransform::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WorldUIBindTransform>("WorldUIBindTransform", &WorldUI::StaticType())
            .Field("m_FollowObject", &WorldUIBindTransform::m_FollowObject);
    return info;
}

void WorldUI::targetUI(engine::Transform* ui) {
    m_TargetUI = ui;
    UpdateBinding();
}

void WorldUI::worldOffset(engine::Vector3 offset) {
    m_WorldOffset = offset;
    UpdateBinding();
}

void WorldUI::uiOffset(engine::Vector3 offset) {
    m_UIOffset = offset;
    UpdateBinding();
}

void WorldUI::UpdateBinding() {
    if (!m_TargetUI) return;
    m_IsDirty = true;
    OnWorldUIBinding();
}

void WorldUI::SetDirty() {
    m_IsDirty = true;
    // Unlike UpdateBinding, this passes no fields to the binding again; it only marks both sides
    // as due.
    if (m_Binding) m_Binding->SetDirty();
}

bool WorldUI::IsWorldPositionInView(engine::Vector3 point) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    m_ViewPos = camera->WorldToViewportPoint(point);
    // The margin is a fifth of the view on each side: x = 1.1 still counts as in view, x = 1.25
    // does not. The stored point also feeds zPos(), and keeps its earlier value when there is no
    // camera.
    return m_ViewPos.x >= -0.2f && m_ViewPos.x <= 1.2f && m_ViewPos.y >= -0.2f && m_ViewPos.y <= 1.2f;
}

WorldUIBinding& WorldUI::EnsureBinding() {
    if (!m_Binding) m_Binding = std::make_unique<WorldUIBinding>();
    return *m_Binding;
}

void WorldUI::LateUpdate() {
    if (!m_Binding) return;
    // IsNeedUpdate() stands first because the subclasses refresh m_ViewPos in it; behind the dirty
    // test it would be skipped on dirty frames. Out of view and not dirty, the element gets no
    // update.
    if (!IsNeedUpdate() && !m_IsDirty) return;
    m_IsDirty = false;
    m_Binding->Update();
}

void WorldUIBindPos::followPosition(engine::Vector3 position) {
    m_FollowPosition = position;
    UpdateBinding();
}

void WorldUIBindPos::OnWorldUIBinding() {
    // An existing binding is reused and given the new values, so pointers from binding() stay
    // valid across setting changes.
    EnsureBinding().Set(m_TargetUI.Get(), m_FollowPosition, m_UIOffset, m_WorldOffset);
}

void WorldUIBindTransform::followTransform(engine::Transform* followed) {
    m_FollowObject = followed;
    UpdateBinding();
}

bool WorldUIBindTransform::IsNeedUpdate() {
    engine::Transform* followed = m_FollowObject.Get();
    // A followed object that is gone asks for no update, so a placement then happens only if one
    // is marked as due.
    return followed && IsWorldPositionInView(followed->Position());
}

void WorldUIBindTransform::OnWorldUIBinding() {
    engine::Transform* followed = m_FollowObject.Get();
    // With nothing to follow no binding is made, and an existing one keeps its earlier values.
    if (!followed) return;
    EnsureBinding().Set(m_TargetUI.Get(), followed, m_UIOffset, m_WorldOffset);
}

}  // namespace fw
