#include "framework/ui/ui_pool_strategy.h"

#include "framework/ui/ui_tools.h"

namespace fw {

namespace {
constexpr int kUILayer = 5;       // shown UI
constexpr int kHideUILayer = 10;  // parked UI
}  // namespace

void UIPoolStrategy::ProcessContainer(engine::SceneObject& container) {
    UITools::SetSceneObjectLayer(container, kHideUILayer);
}

void UIPoolStrategy::OnAllocate(engine::SceneObject& obj) { UITools::SetSceneObjectLayer(obj, kUILayer); }

void UIPoolStrategy::OnRecycle(engine::SceneObject& obj) { UITools::SetSceneObjectLayer(obj, kHideUILayer); }

}  // namespace fw
