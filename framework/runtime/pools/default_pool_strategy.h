#pragma once
// The pools' default strategy: the container is inactive, so every cached copy is inactive (its
// behaviours get no updates) until the caller moves it out of the container.

#include "framework/runtime/pools/i_scene_object_pool_strategy.h"
#include "framework/runtime/singleton.h"

namespace fw {

class DefaultPoolStrategy : public TSingleton<DefaultPoolStrategy>, public ISceneObjectPoolStrategy {
public:
    void ProcessContainer(engine::SceneObject& container) override;
    void OnAllocate(engine::SceneObject&) override {}
    void OnRecycle(engine::SceneObject&) override {}
};

}  // namespace fw
