/*
 * Recolours a graphic's mesh with a vertical two-colour blend. ModifyMesh copies the vertex stream
 * into a pooled list, finds its lowest and highest vertex, blends every vertex between those
 * heights and passes the list back to the helper.
 */
#include "framework/ui/gradient.h"

#include <algorithm>
#include <cstdint>

#include "framework/ui/widget_field_codecs.h"
#include "framework/util/list_pool.h"

namespace fw {

const engine::TypeInfo& Gradient::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<Gradient>("Gradient", &engine::Behaviour::StaticType())
            .Field("topColor", &Gradient::topColor)
            .Field("bottomColor", &Gradient::bottomColor);
    return info;
}

namespace {

std::uint8_t Blend(std::uint8_t bottom, std::uint8_t top, float t) {
    // The sum is done in float since top may be below bottom, and the cast then drops the
    // fraction: 0 to 255 at t = 0.5 gives 127.5, stored as 127.
    const float v = static_cast<float>(bottom) + t * (static_cast<float>(top) - static_cast<float>(bottom));
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
}

}  // namespace

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    std::unique_ptr<std::vector<engine::UIVertex>> list = ListPool<engine::UIVertex>::Allocate();
    *list = vh.GetUIVertexStream();
    // The height search starts from the first vertex, so an empty stream must skip it; the list
    // still goes back to the pool.
    if (!list->empty()) {
        float top = (*list)[0].position.y, bottom = top;
        for (const engine::UIVertex& v : *list) {
            top = std::max(top, v.position.y);
            bottom = std::min(bottom, v.position.y);
        }
        const float span = top - bottom;
        for (engine::UIVertex& v : *list) {
            const float t = span > 0 ? std::clamp((v.position.y - bottom) / span, 0.0f, 1.0f) : 0.0f;
            // Replaces the vertex's earlier colour, alpha included, rather than tinting it.
            v.color = {Blend(bottomColor.r, topColor.r, t), Blend(bottomColor.g, topColor.g, t),
                       Blend(bottomColor.b, topColor.b, t), Blend(bottomColor.a, topColor.a, t)};
        }
        vh.AddUIVertexTriangleStream(*list);
    }
    ListPool<engine::UIVertex>::Recycle(std::move(list));
}

}  // namespace fw
