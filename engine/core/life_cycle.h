#pragma once
// Internal: the walks that run creation, enable, disable and destruction hooks.

#include <exception>
#include <string_view>

namespace engine {

class Behaviour;
class Component;
class SceneObject;

class LifeCycle {
public:
    // `o` became active in the hierarchy: Awake and OnEnable down its active subtree.
    static void Activate(SceneObject& o);
    // `o` left the active hierarchy: OnDisable down its subtree.
    static void Deactivate(SceneObject& o);
    static void AwakeAndEnable(Component& c);
    static void Enable(Behaviour& b);
    static void Disable(Behaviour& b);
    // OnDestroy of every awake component below and including `o`, marking them destroyed.
    static void RunDestroyHooks(SceneObject& o);
    template <class F>
    static void Call(std::string_view hook, const Component& c, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            Report(hook, c, e.what());
        } catch (...) {
            Report(hook, c, "unknown exception");
        }
    }
    static void Report(std::string_view hook, const Component& c, std::string_view what);
};

}  // namespace engine
