/*
 * Runs the life cycle of objects and components and keeps the tree that owns them. A parent, or
 * the scene for a root, owns its objects; changes of active state go through Activate or
 * Deactivate, which walk down the subtree and call component hooks. A hook may destroy or
 * deactivate the object it runs on, so flags are set before the call and Ref handles are tested
 * after it. Destruction disables first, then runs OnDestroy, then unlinks and frees.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/life_cycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// ---- life cycle ----

void LifeCycle::Report(std::string_view hook, const Component& c, std::string_view what) {
    log::Error("Exception in {} of {}: {}", hook, c.Name(), what);
}

// Awake runs once, even for a disabled behaviour; OnEnable also needs the behaviour enabled, its
// object active and no destruction asked for. The handle is tested because Awake may destroy its
// own component. Calling this again on a live behaviour does nothing.
void LifeCycle::AwakeAndEnable(Component& c) {
    Ref<Component> self(&c);
    if (!c.m_Awake) {
        c.m_Awake = true;
        Call("Awake", c, [&] { c.Awake(); });
        if (!self || c.m_Destroyed) return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->m_Enabled && !b->m_Live && !c.m_DestroyRequested && c.Owner().m_ActiveInHierarchy) Enable(*b);
    }
}

// Marks and registers the behaviour before OnEnable, so an OnEnable that disables it again finds a
// complete state to undo. The serial is assigned on the first enable only, which fixes its place
// among behaviours of equal order.
void LifeCycle::Enable(Behaviour& b) {
    b.m_Live = true;
    if (b.m_EnableSerial == 0) b.m_EnableSerial = Runtime::Current().NextEnableSerial();
    Runtime::Current().OnBehaviourLive(b);
    Call("OnEnable", b, [&] { b.OnEnable(); });
}

void LifeCycle::Disable(Behaviour& b) {
    b.m_Live = false;
    Runtime::Current().OnBehaviourDead(b);
    Call("OnDisable", b, [&] { b.OnDisable(); });
}

// Components come before children, so a parent's hooks run ahead of its child's. The loops go by
// index because hooks may append to either vector; a component added meanwhile was already woken
// by AddComponentInstance, and meeting it again here has no effect.
void LifeCycle::Activate(SceneObject& o) {
    Ref<SceneObject> self(&o);
    o.m_ActiveInHierarchy = true;
    for (std::size_t i = 0; i < o.m_Components.size(); ++i) {
        Component* c = o.m_Components[i].get();
        if (c->m_Destroyed) continue;
        AwakeAndEnable(*c);
        if (!self || !o.m_ActiveInHierarchy) return;  // a hook destroyed or deactivated it
    }
    for (std::size_t i = 0; i < o.m_Children.size(); ++i) {
        SceneObject* child = o.m_Children[i].get();
        if (child->m_ActiveSelf && !child->m_ActiveInHierarchy && !child->m_Destroying) Activate(*child);
        if (!self || !o.m_ActiveInHierarchy) return;
    }
}

// Descendants lose m_ActiveInHierarchy but keep m_ActiveSelf, so a later Activate brings back just
// those that are switched on themselves. The early return keeps m_DeactivationCount to real
// changes.
void LifeCycle::Deactivate(SceneObject& o) {
    if (!o.m_ActiveInHierarchy) return;
    Ref<SceneObject> self(&o);
    o.m_ActiveInHierarchy = false;
    ++o.m_DeactivationCount;
    for (std::size_t i = 0; i < o.m_Components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.m_Components[i].get());
        if (b && b->m_Live) Disable(*b);
        if (!self) return;
    }
    for (std::size_t i = 0; i < o.m_Children.size(); ++i) {
        Deactivate(*o.m_Children[i]);
        if (!self) return;
    }
}

// Covers the whole subtree before DestroyImmediate frees it, so a parent's OnDestroy can still
// reach its children. Setting m_Destroyed first keeps a nested call from repeating the hook; a
// component that was never awake gets no OnDestroy.
void LifeCycle::RunDestroyHooks(SceneObject& o) {
    o.m_Destroying = true;
    for (std::size_t i = 0; i < o.m_Components.size(); ++i) {
        Component* c = o.m_Components[i].get();
        if (c->m_Destroyed) continue;
        c->m_Destroyed = true;
        if (c->m_Awake) Call("OnDestroy", *c, [&] { c->OnDestroy(); });
    }
    for (std::size_t i = 0; i < o.m_Children.size(); ++i) RunDestroyHooks(*o.m_Children[i]);
}

// ---- SceneObject ----

SceneObject::SceneObject(std::string name, Scene& scene) : m_Name(std::move(name)), m_Scene(&scene) {
    // The transform takes slot 0 of m_Components; ReplaceTransform relies on finding it there.
    auto t = std::make_unique<Transform>();
    m_Transform = t.get();
    t->m_Owner = this;
    m_Components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, so a child's destructor never sees a half-freed parent.
    m_Children.clear();
    m_Components.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    Scene& scene = parent ? *parent->m_Scene : Runtime::Current().ActiveScene();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), scene));
    SceneObject& o = *owned;
    o.m_Parent = parent;
    if (parent) {
        o.m_Layer = parent->m_Layer;
        parent->m_Children.push_back(std::move(owned));
    } else {
        scene.m_Roots.push_back(std::move(owned));
    }
    // Activation comes after linking, so hooks see the object in its place in the tree. Under an
    // inactive parent it is left inactive, and activating that parent picks it up later.
    const bool parentActive = !parent || parent->m_ActiveInHierarchy;
    if (parentActive) LifeCycle::Activate(o);
    return o;
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    // During destruction only the flag is stored; activating now would wake components that are
    // about to go.
    if (m_Destroying) return;
    const bool parentActive = !m_Parent || m_Parent->m_ActiveInHierarchy;
    if (active && parentActive && !m_ActiveInHierarchy) LifeCycle::Activate(*this);
    else if (!active && m_ActiveInHierarchy) LifeCycle::Deactivate(*this);
    m_Transform->OnSiblingsChanged();
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_Children[static_cast<std::size_t>(index)].get();
}

int SceneObject::SiblingIndex() const {
    const auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    const int from = SiblingIndex();
    if (from < 0) return;
    // The index is the final position, counted with the object taken out: in A, B, C, D, moving A
    // to 2 gives B, C, A, D. Values outside the list are clamped, so 9 means 3 here.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    m_Transform->MarkChanged();
    m_Transform->OnSiblingsChanged();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = m_Parent; p; p = p->m_Parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == m_Parent) return true;
    // A cycle would cut the subtree off from the scene and make the upward walks over m_Parent
    // endless.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        log::Error("Cannot make {} a child of itself or of its own descendant", m_Name);
        return false;
    }
    if (parent && parent->m_Scene != m_Scene) {
        log::Error("Cannot move {} into another scene", m_Name);
        return false;
    }
    Transform& t = *m_Transform;
    const Vector3 worldPos = t.Position();
    const Quaternion worldRot = t.Rotation();
    const Vector3 worldScale = t.LossyScale();

    auto& from = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    m_Parent = parent;
    auto& to = parent ? parent->m_Children : m_Scene->m_Roots;
    to.push_back(std::move(owned));
    // Keeping is read from the root, so a mark left on a child would count again if it later
    // became a root.
    if (parent) m_Kept = false;

    if (worldPositionStays) {
        if (parent) {
            const Transform& pt = parent->GetTransform();
            t.m_LocalPosition = pt.InverseTransformPoint(worldPos);
            t.m_LocalRotation = pt.Rotation().Inverse() * worldRot;
            const Vector3 ps = pt.LossyScale();
            // A world scale of 3 under a parent scale of 2 needs a local 1.5. A parent scale of 0
            // cannot be undone, so that axis gets 0 instead of a division by zero.
            auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
            t.m_LocalScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            t.m_LocalPosition = worldPos;
            t.m_LocalRotation = worldRot;
            t.m_LocalScale = worldScale;
        }
    }
    t.MarkChanged();

    if (m_Destroying) return true;
    const bool shouldBeActive = m_ActiveSelf && (!parent || parent->m_ActiveInHierarchy);
    if (shouldBeActive && !m_ActiveInHierarchy) LifeCycle::Activate(*this);
    else if (!shouldBeActive && m_ActiveInHierarchy) LifeCycle::Deactivate(*this);
    return true;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : m_Children) {
        if (c->m_Name == name && !c->m_Destroying) return c.get();
    }
    return nullptr;
}

// Depth-first, starting with the object itself and including inactive ones, unlike the scene's
// search of the same name.
SceneObject* SceneObject::FindWithTag(std::string_view tag) const {
    if (CompareTag(tag)) return const_cast<SceneObject*>(this);
    for (const auto& c : m_Children) {
        if (SceneObject* found = c->FindWithTag(tag)) return found;
    }
    return nullptr;
}

// Each part names a direct child, so "a/b" is child b of child a. An empty path gives the object
// itself, a trailing slash changes nothing, and a leading one looks for a child with an empty
// name.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        cur = cur->FindChild(part);
        if (!cur) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
    std::string path = m_Name;
    for (const SceneObject* p = m_Parent; p; p = p->m_Parent) path = p->m_Name + "/" + path;
    return path;
}

Component& SceneObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) {
        std::unique_ptr<Transform> t(static_cast<Transform*>(component.release()));
        Transform& ref = *t;
        ReplaceTransform(std::move(t));
        return ref;
    }
    Component& c = *component;
    c.m_Owner = this;
    m_Components.push_back(std::move(component));
    if (m_ActiveInHierarchy && !m_Destroying) LifeCycle::AwakeAndEnable(c);
    return c;
}

// Takes over the local values, so the object does not move. m_Transform is switched before slot 0
// is overwritten, because that assignment frees the old transform; references to it are invalid
// from there on, and its OnDestroy is not called.
void SceneObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform& old = *m_Transform;
    t->m_LocalPosition = old.m_LocalPosition;
    t->m_LocalRotation = old.m_LocalRotation;
    t->m_LocalScale = old.m_LocalScale;
    t->m_Owner = this;
    m_Transform = t.get();
    m_Components[0] = std::move(t);
    m_Transform->MarkChanged();
    if (m_ActiveInHierarchy && !m_Destroying) LifeCycle::AwakeAndEnable(*m_Transform);
}

// The mark sits on the root, so calling this on a child keeps the whole tree it belongs to.
void SceneObject::KeepAcrossScenes() {
    if (m_Parent) {
        SceneObject* root = this;
        while (root->m_Parent) root = root->m_Parent;
        root->m_Kept = true;
        return;
    }
    m_Kept = true;
}

bool SceneObject::IsKeptAcrossScenes() const {
    const SceneObject* root = this;
    while (root->m_Parent) root = root->m_Parent;
    return root->m_Kept;
}

// ---- destruction ----

void Destroy(SceneObject* object) {
    if (!object || object->IsDestroyRequested()) return;
    Runtime::Current().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->IsDestroyRequested()) return;
    Runtime::Current().QueueDestroy(component);
}

// For an active parent and child the hooks run as parent OnDisable, child OnDisable, parent
// OnDestroy, child OnDestroy. Setting m_Destroying up front makes a nested call on the same object
// return.
void DestroyImmediate(SceneObject* object) {
    if (!object || object->m_Destroying) return;
    Ref<SceneObject> self(object);
    object->m_Destroying = true;
    object->m_DestroyRequested = true;
    if (object->m_ActiveInHierarchy) LifeCycle::Deactivate(*object);
    if (!self) return;
    LifeCycle::RunDestroyHooks(*object);
    if (!self) return;
    // The list is looked up after the hooks, since they may have moved the object to another
    // parent.
    auto& list = object->m_Parent ? object->m_Parent->m_Children : object->m_Scene->m_Roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    if (it == list.end()) return;
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    list.erase(it);
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
    doomed.reset();
}

void DestroyImmediate(Component* component) {
    if (!component || component->m_Destroyed) return;
    SceneObject& owner = component->Owner();
    if (component == &owner.GetTransform()) {
        log::Error("The transform of {} cannot be destroyed on its own", owner.Name());
        return;
    }
    Ref<Component> self(component);
    // Set before OnDisable runs, so that AwakeAndEnable will not enable the behaviour again.
    component->m_DestroyRequested = true;
    if (auto* b = dynamic_cast<Behaviour*>(component); b && b->m_Live) LifeCycle::Disable(*b);
    if (!self) return;
    component->m_Destroyed = true;
    if (component->m_Awake) LifeCycle::Call("OnDestroy", *component, [&] { component->OnDestroy(); });
    if (!self) return;
    auto& list = owner.m_Components;
    // Searched only now because the hooks may have added or removed components and shifted
    // positions.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

}  // namespace engine
