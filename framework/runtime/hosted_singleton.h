#pragma once
// Hosted singletons: a component on a scene object, so that it gets the engine's per-frame and
// life-cycle callbacks.
//
//   class Timer : public THostedSingleton<Timer> {
//   public:
//       static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/Timer"};
//       Timer() : THostedSingleton(engine::kHookUpdate) {}
//   };
//   if (Timer* timer = THostedSingleton<Timer>::S()) ...
//
// S finds an active component of the class in the scene, or adds one on the object at the
// declared path (built when missing, its top-level object kept across scenes), or on a new object
// "Singleton of <class name>" kept across scenes; then OnSingletonInit runs on it and it is stored.
// The scene owns the component: S hands out a non-owning pointer that is null while the
// application quits (and when no runtime exists), so callers that may run during teardown check
// it. A component that was destroyed counts as absent, and the next read makes a new one.
// Main thread only.

#include <concepts>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/singleton.h"

namespace fw {

// The declared scene path of a hosted singleton class: '/'-separated from a top-level object.
// A class declares it as the static member kHostedSingletonName; derived classes inherit it.
class THostedSingletonName {
public:
    constexpr explicit THostedSingletonName(std::string_view relativePath) : m_AbsolutePath(relativePath) {}
    constexpr std::string_view AbsolutePath() const { return m_AbsolutePath; }

private:
    std::string_view m_AbsolutePath;
};

class HostedSingleton : public engine::Behaviour, public ISingleton {
public:
    // True once the application began quitting (and when no runtime exists): from then on no
    // hosted singleton is made.
    static bool isApplicationQuit();

    // Finds or makes the component of class T and runs its OnSingletonInit; nullptr while quitting.
    template <class T>
    static T* CreateHostedSingleton();

    // Adds a new component of class T on the object at `path`, building the missing levels (the
    // top-level one kept across scenes when `dontDestroy` is set); an empty path gives an object
    // "Singleton of <class name>". The component belongs to that object.
    template <class T>
    static T& CreateComponentOnSceneObject(std::string_view path, bool dontDestroy);

    // The class name without namespaces and template arguments' namespaces: "ApplicationMgr".
    static std::string BareTypeName(const std::type_info& type);

protected:
    explicit HostedSingleton(unsigned hooks) : engine::Behaviour(hooks) {}

    static void ReportReentry(const std::type_info& type);

private:
    // The first active component for which `match` is true, in the scene's breadth-first order.
    static engine::Component* FindActiveComponent(bool (*match)(const engine::Component&));
    static engine::SceneObject& CreateOwnObject(const std::type_info& type, bool dontDestroy);
    static engine::SceneObject* FindPathObject(std::string_view path, bool dontDestroy);
};

template <class T>
class THostedSingleton : public HostedSingleton {
public:
    // The component, made on first read; nullptr while quitting, and when read again while it is
    // being made (its creation hooks must not read their own S: that is logged as an error).
    static T* S() {
        if (T* live = s_Instance.Get()) return live;
        std::lock_guard lock(s_Lock);
        if (T* live = s_Instance.Get()) return live;
        if (s_Creating) {
            ReportReentry(typeid(T));
            return nullptr;
        }
        s_Creating = true;
        struct Reset {
            ~Reset() { s_Creating = false; }
        } reset;
        T* created = CreateHostedSingleton<T>();
        s_Instance = created;
        return created;
    }

protected:
    explicit THostedSingleton(unsigned hooks = engine::kHookNone) : HostedSingleton(hooks) {}

private:
    static inline std::recursive_mutex s_Lock;
    static inline engine::Ref<T> s_Instance;  // guarded by s_Lock for writes; main thread only
    static inline bool s_Creating = false;
};

template <class T>
concept DeclaresHostedSingletonName = requires {
    { T::kHostedSingletonName.AbsolutePath() } -> std::convertible_to<std::string_view>;
};

template <class T>
T* HostedSingleton::CreateHostedSingleton() {
    if (isApplicationQuit()) return nullptr;
    T* component = static_cast<T*>(
        FindActiveComponent([](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
    if (!component) {
        if constexpr (DeclaresHostedSingletonName<T>) {
            component = &CreateComponentOnSceneObject<T>(T::kHostedSingletonName.AbsolutePath(), true);
        } else {
            component = &CreateOwnObject(typeid(T), true).template AddComponent<T>();
        }
    }
    engine::Ref<T> alive(component);
    component->OnSingletonInit();
    return alive.Get();
}

template <class T>
T& HostedSingleton::CreateComponentOnSceneObject(std::string_view path, bool dontDestroy) {
    engine::SceneObject* host = FindPathObject(path, dontDestroy);
    if (!host) host = &CreateOwnObject(typeid(T), dontDestroy);
    return host->template AddComponent<T>();
}

}  // namespace fw
