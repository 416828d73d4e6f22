/*
 * Switches the container off once, so cached copies need no per-copy work.
 */
#include "framework/runtime/pools/default_pool_strategy.h"

#include "engine/core/scene_object.h"

namespace fw {

void DefaultPoolStrategy::ProcessContainer(engine::SceneObject& container) { container.SetActive(false); }

}  // namespace fw
