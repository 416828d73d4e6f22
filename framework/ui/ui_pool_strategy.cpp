/*
 * Delegates each pool hook to the recursive layer setter in UITools and keeps no state, so
 * repeating an allocate or a recycle just writes the same layer again.
 */
#include "framework/ui/ui_pool_strategy.h"

#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_tools.h"

namespace fw {

void UIPoolStrategy::ProcessContainer(engine::SceneObject& container) {
    UITools::SetSceneObjectLayer(container, UIMgr::kHiddenLayer);
}

void UIPoolStrategy::OnAllocate(engine::SceneObject& obj) { UITools::SetSceneObjectLayer(obj, UIMgr::kShownLayer); }

void UIPoolStrategy::OnRecycle(engine::SceneObject& obj) { UITools::SetSceneObjectLayer(obj, UIMgr::kHiddenLayer); }

}  // namespace fw
