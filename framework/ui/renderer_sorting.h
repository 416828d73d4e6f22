#pragma once
// The engine's world renderers that take a sorting order (sprite and line renderers, particle
// emitters), seen as one kind for the UI's effect ordering.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Canvas;
class SceneObject;
class Transform;
}  // namespace engine

namespace fw::renderer_sorting {

// True when `component` is one of those renderers.
bool IsRenderer(const engine::Component& component);
// Sets the renderer's sorting order; false (and nothing) for another component.
bool SetSortingOrder(engine::Component& component, int order);
// -1 for a component that is not a renderer.
int GetSortingOrder(const engine::Component& component);
// Every renderer on `root` and below it, inactive ones included, in hierarchy order.
std::vector<engine::Behaviour*> RenderersIn(const engine::SceneObject& root);
// The canvas on or above `transform`'s object; nullptr when there is none.
engine::Canvas* CanvasAbove(const engine::Transform& transform);

}  // namespace fw::renderer_sorting
