/*
 * Lets callers read and set sorting orders without knowing the renderer's class, by testing a
 * component against WorldRenderer and then ParticleEmitter. The same pair of casts appears in
 * IsRenderer, SetSortingOrder and GetSortingOrder, so a new kind must be added to all three.
 */
#include "framework/ui/renderer_sorting.h"

#include "engine/anim/particle_emitter.h"
#include "engine/core/scene_object.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/canvas.h"

namespace fw::renderer_sorting {

bool IsRenderer(const engine::Component& component) {
    return dynamic_cast<const engine::WorldRenderer*>(&component) ||
           dynamic_cast<const engine::ParticleEmitter*>(&component);
}

bool SetSortingOrder(engine::Component& component, int order) {
    if (auto* renderer = dynamic_cast<engine::WorldRenderer*>(&component)) {
        renderer->SetSortingOrder(order);
    } else if (auto* particles = dynamic_cast<engine::ParticleEmitter*>(&component)) {
        particles->SetSortingOrder(order);
    } else {
        return false;
    }
    return true;
}

// A renderer may itself have order -1, so use IsRenderer to tell the cases apart.
int GetSortingOrder(const engine::Component& component) {
    if (auto* renderer = dynamic_cast<const engine::WorldRenderer*>(&component)) return renderer->SortingOrder();
    if (auto* particles = dynamic_cast<const engine::ParticleEmitter*>(&component)) return particles->SortingOrder();
    return -1;
}

// Collects through Behaviour, the base that both kinds share, and then filters. The pointers are
// not owned and last only as long as the components.
std::vector<engine::Behaviour*> RenderersIn(const engine::SceneObject& root) {
    std::vector<engine::Behaviour*> out;
    for (engine::Behaviour* b : root.GetComponentsInChildren<engine::Behaviour>(true)) {
        if (IsRenderer(*b)) out.push_back(b);
    }
    return out;
}

engine::Canvas* CanvasAbove(const engine::Transform& transform) {
    return transform.Owner().GetComponentInParent<engine::Canvas>();
}

}  // namespace fw::renderer_sorting
