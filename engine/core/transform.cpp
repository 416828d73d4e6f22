/*
 * Keeps a node's local position, rotation and scale and derives its world values on demand. A
 * local setter stores the value, then marks the cached world matrix of this node and its
 * descendants stale; LocalToWorld rebuilds a stale matrix when it is next read. World setters
 * convert into the parent's space and pass through the local setters. Hierarchy calls go to the
 * owning SceneObject.
 */
#include "engine/core/transform.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

const TypeInfo& Transform::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Transform>("Transform")
                                     .Field("localPosition", &Transform::m_LocalPosition)
                                     .Field("localRotation", &Transform::m_LocalRotation)
                                     .Field("localScale", &Transform::m_LocalScale);
    return info;
}

void Transform::MarkWorldStale() {
    ++m_Version;
    m_WorldDirty = true;
    // Descendants' world matrices follow; a dirty child's subtree is dirty already.
    struct Walk {
        static void Down(const SceneObject& o) {
            for (const auto& child : o.Children()) {
                Transform& t = child->GetTransform();
                // Holds because LocalToWorld cleans the parent before the child, so a clean node
                // does not sit below a stale one.
                if (t.m_WorldDirty) continue;
                t.m_WorldDirty = true;
                ++t.m_Version;
                Down(*child);
            }
        }
    };
    Walk::Down(Owner());
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

void Transform::MarkChanged() {
    MarkWorldStale();
    // Runs after the marking, so an override that reads world values gets them rebuilt from the
    // new local ones.
    OnTransformChanged();
}

void Transform::SetLocalPositionQuiet(Vector3 p) {
    // An equal value leaves the version alone and asks for no redraw.
    if (p == m_LocalPosition) return;
    m_LocalPosition = p;
    MarkWorldStale();
}

void Transform::SetLocalPosition(Vector3 p) {
    if (p == m_LocalPosition) return;
    m_LocalPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    if (q == m_LocalRotation) return;
    m_LocalRotation = q;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    if (s == m_LocalScale) return;
    m_LocalScale = s;
    MarkChanged();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (m_WorldDirty) {
        const Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        const Transform* parent = Parent();
        // Recurses up to the first clean ancestor. A parent at x = 10 with scale 2 puts a child at
        // local x = 1 at world x = 12.
        m_World = parent ? parent->LocalToWorld() * local : local;
        m_WorldDirty = false;
    }
    return m_World;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Quaternion q = m_LocalRotation;
    for (const Transform* p = Parent(); p; p = p->Parent()) q = p->m_LocalRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    // Rotation() is parent * local, so the parent's inverse on the left leaves the local part.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = m_LocalScale;
    // Multiplies per axis and ignores rotations, so skew from a rotated child under uneven scale
    // is not represented.
    for (const Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->m_LocalScale);
    return s;
}

Transform* Transform::Parent() const {
    SceneObject* p = Owner().Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Owner().SetParent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return Owner().ChildCount(); }

Transform* Transform::GetChild(int index) const {
    SceneObject* c = Owner().Child(index);
    return c ? &c->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const { return Owner().SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { Owner().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { Owner().SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { Owner().SetSiblingIndex(0); }

}  // namespace engine
