/*
 * Hangs an effect under a UI object and sorts its renderers relative to the canvas found above
 * that object.
 */
#include "framework/ui/ui_effect_helper.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/ui/renderer_sorting.h"

namespace fw {

int UIEffectHelper::GetLayerOffset(const engine::Transform* transform, int offset) {
    if (!transform) return offset;
    engine::Canvas* canvas = renderer_sorting::CanvasAbove(*transform);
    return canvas ? canvas->SortingOrder() + offset : offset;
}

void UIEffectHelper::AddUIEffect(engine::Transform* parent, engine::SceneObject* effect, int offset) {
    if (!parent || !effect) return;
    const int order = GetLayerOffset(parent, offset);
    effect->SetParent(&parent->Owner(), true);
    // All renderers get the same order, replacing any differences among them: canvas order 10 with
    // offset 5 gives 15 for each.
    for (engine::Behaviour* r : renderer_sorting::RenderersIn(*effect)) renderer_sorting::SetSortingOrder(*r, order);
}

}  // namespace fw
