#pragma once
// Components live on scene objects, which own them. Component has the creation and destruction
// hooks; Behaviour adds the enabled flag and the per-frame hooks.
//
// Life cycle (see docs/architecture.md, "Frame loop"):
//  - Awake runs once, synchronously, when the owner first is active in the hierarchy (at once when
//    the component is added to an active object; a copy made under an inactive parent stays
//    dormant until activated).
//  - OnEnable follows Awake, and runs whenever an enabled behaviour's owner becomes active or the
//    behaviour is enabled; OnDisable is its mirror.
//  - Start runs once, at the beginning of the first frame after the behaviour was first enabled,
//    before its first FixedUpdate/Update.
//  - Update, LateUpdate and FixedUpdate run for enabled behaviours on active objects, in update
//    order: ExecutionOrder() first, then the order in which they were first enabled.
//  - OnDestroy runs once for components that were awake, when they are destroyed.

#include <string>

#include "engine/core/object.h"

namespace engine {

struct Copier;

class SceneObject;
class Transform;
class TypeInfo;
class Runtime;
class Component;
void DestroyImmediate(Component*);

class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *m_Owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    bool IsAwake() const { return m_Awake; }
    bool IsDestroyRequested() const { return m_DestroyRequested; }

    // The registered type of this component (field table for templates and copies), or nullptr
    // for types that are never copied or loaded.
    virtual const TypeInfo* Type() const { return nullptr; }

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class LifeCycle;
    friend void DestroyImmediate(Component*);
    friend struct Copier;
    SceneObject* m_Owner = nullptr;
    bool m_Awake = false;
    bool m_DestroyRequested = false;
    bool m_Destroyed = false;
};

// Which per-frame hooks a behaviour takes part in; those it does not want cost nothing per frame.
enum BehaviourHooks : unsigned {
    kHookNone = 0,
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
    kHookAll = 7,
};

class Behaviour : public Component {
public:
    // Type information for the enabled flag, the base of every behaviour's table.
    static const TypeInfo& StaticType();

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_Started; }

    // Lower runs earlier in each per-frame pass.
    virtual int ExecutionOrder() const { return 0; }

protected:
    explicit Behaviour(unsigned hooks = kHookAll) : m_Hooks(hooks) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class LifeCycle;
    friend void DestroyImmediate(Component*);
    unsigned m_Hooks;
    bool m_Enabled = true;
    bool m_Started = false;
    bool m_Live = false;  // OnEnable ran and OnDisable has not: counted in the update lists
    std::int64_t m_EnableSerial = 0;
    int m_Slot[3] = {-1, -1, -1};
};

}  // namespace engine
