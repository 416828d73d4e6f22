#pragma once
// How a scene-object pool treats its container, the copies it hands out and the copies it takes
// back. Strategies are stateless singletons: pools keep non-owning pointers to them.

namespace engine {
class SceneObject;
}

namespace fw {

class ISceneObjectPoolStrategy {
public:
    virtual ~ISceneObjectPoolStrategy() = default;
    // Once, when the pool makes its container.
    virtual void ProcessContainer(engine::SceneObject& container) = 0;
    // Each copy handed out, still a child of the container.
    virtual void OnAllocate(engine::SceneObject& obj) = 0;
    // Each copy taken back, already a child of the container, before it is cached.
    virtual void OnRecycle(engine::SceneObject& obj) = 0;
};

}  // namespace fw
