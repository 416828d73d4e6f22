#include "framework/ui/renderer_sorting.h"

#include "engine/anim/particle_emitter.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace fw::renderer_sorting {

bool IsRenderer(const engine::Component& component) {
    return dynamic_cast<const engine::SpriteRenderer*>(&component) ||
           dynamic_cast<const engine::LineRenderer*>(&component) ||
           dynamic_cast<const engine::ParticleEmitter*>(&component);
}

bool SetSortingOrder(engine::Component& component, int order) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&component)) {
        sprite->SetSortingOrder(order);
    } else if (auto* line = dynamic_cast<engine::LineRenderer*>(&component)) {
        line->SetSortingOrder(order);
    } else if (auto* particles = dynamic_cast<engine::ParticleEmitter*>(&component)) {
        particles->SetSortingOrder(order);
    } else {
        return false;
    }
    return true;
}

int GetSortingOrder(const engine::Component& component) {
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&component)) return sprite->SortingOrder();
    if (auto* line = dynamic_cast<const engine::LineRenderer*>(&component)) return line->SortingOrder();
    if (auto* particles = dynamic_cast<const engine::ParticleEmitter*>(&component)) return particles->SortingOrder();
    return -1;
}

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
