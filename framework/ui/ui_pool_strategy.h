#pragma once
// The pool strategy of UI copies (list cells, float messages): nothing is deactivated; cached
// copies and the container are parked on the hidden-UI layer 10 and copies handed out move to the
// UI layer 5, subtrees included.

#include "framework/runtime/pools/i_scene_object_pool_strategy.h"
#include "framework/runtime/singleton.h"

namespace fw {

class UIPoolStrategy : public TSingleton<UIPoolStrategy>, public ISceneObjectPoolStrategy {
public:
    void ProcessContainer(engine::SceneObject& container) override;
    void OnAllocate(engine::SceneObject& obj) override;
    void OnRecycle(engine::SceneObject& obj) override;
};

}  // namespace fw
