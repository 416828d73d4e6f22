#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent. Every scene
// object has exactly one (RectTransform derives from it). The hierarchy itself lives in
// SceneObject; these accessors forward to it.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"

namespace engine {

struct Copier;

class Transform : public Component {
    TOVEX_COMPONENT_TYPE()

public:
    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation().Rotate(local); }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Increases whenever this transform or an ancestor moves; renderers compare it to skip work.
    std::uint64_t Version() const { return m_Version; }

protected:
    // Called after the local values or the parent changed (RectTransform recomputes its rect).
    virtual void OnTransformChanged() {}
    // Called after the object's own active flag or its place among its siblings changed (layout
    // groups of the parent re-flow their children).
    virtual void OnSiblingsChanged() {}
    void MarkChanged();
    // Sets the local position without the change hook, for a derived transform that computes it
    // inside OnTransformChanged; it marks the world matrices stale.
    void SetLocalPositionQuiet(Vector3 p);

private:
    friend class SceneObject;
    friend struct Copier;
    void MarkWorldStale();
    Vector3 m_LocalPosition{};
    Quaternion m_LocalRotation{};
    Vector3 m_LocalScale{1, 1, 1};
    mutable Matrix4x4 m_World;
    mutable bool m_WorldDirty = true;
    std::uint64_t m_Version = 1;
};

}  // namespace engine
