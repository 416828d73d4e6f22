/*
 * ModifyMesh takes the graphic's triangle stream, builds four tinted and shifted copies followed
 * by the original, and hands the result back to the vertex helper. Refresh marks the graphic's
 * vertices dirty on enable and disable; since ModifyMesh does nothing while inactive, the rebuild
 * after switching off comes out without the rim.
 */
#include "framework/ui/outline.h"

#include <cstdint>

#include "engine/core/scene_object.h"
#include "framework/ui/widget_field_codecs.h"
#include "framework/util/list_pool.h"

namespace fw {

const engine::TypeInfo& Outline::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<Outline>("Outline", &engine::Behaviour::StaticType())
                                             .Field("effectColor", &Outline::effectColor)
                                             .Field("effectDistance", &Outline::effectDistance)
                                             .Field("useGraphicAlpha", &Outline::useGraphicAlpha);
    return info;
}

void Outline::Refresh() {
    if (auto* graphic = Owner().GetComponent<engine::Graphic>()) graphic->SetVerticesDirty();
}

void Outline::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    std::unique_ptr<std::vector<engine::UIVertex>> list = ListPool<engine::UIVertex>::Allocate();
    std::unique_ptr<std::vector<engine::UIVertex>> out = ListPool<engine::UIVertex>::Allocate();
    *list = vh.GetUIVertexStream();
    if (!list->empty()) {
        out->clear();
        // Four copies plus the original: a quad of 6 stream vertices becomes 30.
        out->reserve(list->size() * 5);
        const float dx = effectDistance.x, dy = effectDistance.y;
        for (const engine::Vector2 shift : {engine::Vector2{dx, dy}, engine::Vector2{dx, -dy},
                                            engine::Vector2{-dx, dy}, engine::Vector2{-dx, -dy}}) {
            // Each vertex is taken by value, so the source list stays unchanged for the next
            // diagonal and for the final append.
            for (engine::UIVertex v : *list) {
                v.position.x += shift.x;
                v.position.y += shift.y;
                // The product is formed in int before the division, so it cannot wrap at 8 bits:
                // effect alpha 128 with vertex alpha 100 gives 12800 / 255 = 50.
                const int alpha = useGraphicAlpha ? effectColor.a * v.color.a / 255 : effectColor.a;
                v.color = {effectColor.r, effectColor.g, effectColor.b, static_cast<std::uint8_t>(alpha)};
                out->push_back(v);
            }
        }
        // The original goes last because later triangles in a UI mesh draw over earlier ones;
        // placed first, it would be covered by its copies.
        out->insert(out->end(), list->begin(), list->end());
        vh.AddUIVertexTriangleStream(*out);
    }
    ListPool<engine::UIVertex>::Recycle(std::move(list));
    ListPool<engine::UIVertex>::Recycle(std::move(out));
}

}  // namespace fw
