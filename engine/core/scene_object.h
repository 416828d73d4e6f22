#pragma once
// SceneObject: a named node of the scene with an own active flag, a layer, a tag, a transform,
// ordered children and components. A parent owns its children and its components; the Scene owns the
// roots. Use Ref<SceneObject> to keep a handle that may outlive the object.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
struct Copier;

class SceneObject final : public Object {
public:
    // Creates an object under `parent` (or as a root of the current scene). With a parent, the new
    // object's local transform is the identity. The object is owned by its parent or scene.
    static SceneObject& Create(std::string name = "New Object", SceneObject* parent = nullptr);
    // The same with a RectTransform in place of the plain transform.
    template <class TTransform>
    static SceneObject& CreateWith(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    // A label that game code compares ("Fruit", "Ground"): kUntagged unless set, by code or by a
    // template's "tag"; copies keep it, children do not inherit it.
    static constexpr std::string_view kUntagged = "Untagged";
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    Transform& GetTransform() const { return *m_Transform; }

    SceneObject* Parent() const { return m_Parent; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    // nullptr makes it a root of its scene. Refused (false) for a parent inside its own subtree.
    bool SetParent(SceneObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    SceneObject* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_Children; }
    bool IsChildOf(const SceneObject& ancestor) const;

    // The descendant at a '/'-separated path of child names ("a/b/c"), inactive ones included;
    // the first child of each name. Empty path: this object.
    SceneObject* Find(std::string_view path) const;
    // The direct child of that name, inactive ones included.
    SceneObject* FindChild(std::string_view name) const;
    // The first descendant with the tag, pre-order, this object included; inactive ones too.
    SceneObject* FindWithTag(std::string_view tag) const;
    // The path from the scene root: "root/child/grandchild".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Takes ownership of a component made elsewhere (templates and copies). A Transform (or a type
    // derived from it) replaces the object's transform, keeping its local position, rotation and
    // scale, as AddComponent<T> does.
    Component& AddComponentInstance(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Keeps this object (moved to the scene's root when it is not a root) across scene loads.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const;
    bool IsDestroyRequested() const { return m_DestroyRequested; }
    Scene& OwnerScene() const { return *m_Scene; }

    // Counts the times this object left the active hierarchy; routines compare it to end when
    // their owner is deactivated.
    std::uint64_t DeactivationCount() const { return m_DeactivationCount; }

private:
    friend class Scene;
    friend class Runtime;
    friend class LifeCycle;
    friend class Transform;
    friend class Behaviour;
    friend struct Copier;
    friend void DestroyImmediate(SceneObject*);
    friend void DestroyImmediate(Component*);
    SceneObject(std::string name, Scene& scene);

    void AttachComponent(Component& c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    template <class T>
    static void CollectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out, bool first);

    std::string m_Name;
    std::string m_Tag{kUntagged};
    Scene* m_Scene;
    SceneObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;  // [0] is the transform
    Transform* m_Transform = nullptr;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_DestroyRequested = false;
    bool m_Destroying = false;
    bool m_Kept = false;
    std::uint64_t m_DeactivationCount = 0;
};

// Destroys an object or a component at the end of the frame (it stays usable until then).
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Destroys at once: disable and destroy hooks run, then the object and its subtree are freed.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);
// A copy of `original` (components copied through their registered field tables) under `parent`.
// With keepWorld the copy keeps the original's world position; otherwise its local transform is the
// original's. The copy's creation hooks run only if it is active in the hierarchy.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool keepWorld = false);

// ---- templates ----

template <class TTransform>
SceneObject& SceneObject::CreateWith(std::string name, SceneObject* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    SceneObject& o = Create(std::move(name), parent);
    o.ReplaceTransform(std::make_unique<TTransform>());
    return o;
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto t = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *t;
        ReplaceTransform(std::move(t));
        return ref;
    } else {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AddComponentInstance(std::move(c));
        return ref;
    }
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : m_Components) {
        if (c->m_Destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_Components) {
        if (c->m_Destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void SceneObject::CollectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out, bool first) {
    if (!includeInactive && !o.m_ActiveInHierarchy) return;
    for (const auto& c : o.m_Components) {
        if (c->m_Destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (first) return;
        }
    }
    for (const auto& child : o.m_Children) {
        CollectInChildren(*child, includeInactive, out, first);
        if (first && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_Parent) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
