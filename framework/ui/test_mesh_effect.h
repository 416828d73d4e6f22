#pragma once
// TestMeshEffect: subdivides its image's quad into an m_CountX x m_CountY grid of cells (two
// triangles each, white, texture coordinates spanning the grid) and rebuilds it every frame.
// CurlTurn bends a point around a cone of half-angle `theta` (radians) with its apex at
// (0, Y, 0), for experiments with page curls. The vertex list comes from the list pool and goes
// back to it when the component is destroyed.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace engine {
class Image;
}

namespace fw {

class TestMeshEffect : public engine::Behaviour, public engine::IMeshModifier {
    TOVEX_COMPONENT_TYPE()

public:
    // Grids of more cells than this are refused (logged, no mesh): a template's counts must not
    // make the rebuild allocate without bound.
    static constexpr long long kMaxCells = 65536;

    TestMeshEffect() : engine::Behaviour(engine::kHookUpdate) {}

    engine::Ref<engine::Image> m_Image;  // the same object's image
    float Y = 0;                         // apex height, the graphic's local units
    engine::Vector3 apex;                // (0, Y, 0) once a rebuild ran
    float theta = 0;                     // cone half-angle, radians
    int m_CountX = 10;
    int m_CountY = 10;

    void ModifyMesh(engine::VertexHelper& vh) override;
    // The point bent around the cone. The apex itself, and a cone of angle 0, leave it unbent.
    engine::Vector3 CurlTurn(engine::Vector3 p) const;
    // The triangle list of the last rebuild (three vertices per triangle).
    const std::vector<engine::UIVertex>& vertexList() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<std::vector<engine::UIVertex>> m_VertexList;
};

}  // namespace fw
