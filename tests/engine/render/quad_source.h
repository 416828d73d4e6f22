#pragma once
// A stand-in RenderSource for tests (a canvas or a world renderer): one coloured square of
// `size` world units centred on its object, at a sorting order.

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_source.h"

namespace enginetest {

class QuadSource : public engine::Behaviour, public engine::RenderSource {
public:
    QuadSource(engine::Color32 colour, float size, int order) : Behaviour(engine::kHookNone), m_Order(order) {
        const float h = size / 2;
        m_Mesh.AddQuad({{-h, -h, 0}, colour, {0, 0}}, {{-h, h, 0}, colour, {0, 1}}, {{h, h, 0}, colour, {1, 1}},
                       {{h, -h, 0}, colour, {1, 0}});
    }
    void Collect(const engine::Camera& camera, engine::DrawList& out) override {
        if (!camera.SeesLayer(Owner().Layer())) return;
        engine::DrawItem item;
        item.key.sortingLayer = sortingLayer;
        item.key.sortingOrder = m_Order;
        item.key.hierarchyOrder = engine::Runtime::Current().Service<engine::RenderRegistry>().HierarchyOrder(Owner());
        item.mesh = &m_Mesh;
        item.localToWorld = GetTransform().LocalToWorld();
        item.texture = texture;
        item.material = material;
        out.Add(std::move(item));
    }
    engine::TexturePtr texture;
    engine::MaterialPtr material;
    int sortingLayer = 0;

protected:
    void OnEnable() override { RegisterSource(); }
    void OnDisable() override { UnregisterSource(); }

private:
    int m_Order;
    engine::Mesh m_Mesh;
};

}  // namespace enginetest
