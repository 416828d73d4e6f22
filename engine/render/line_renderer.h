#pragma once
// LineRenderer: a polyline through its positions (world space by default, else the object's
// local space), with a width and a colour that run from start to end along its length, mitred
// joins, drawn in the shared order (sorting layer by name, sorting order, hierarchy).

#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/render/material.h"
#include "engine/render/world_renderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
    TOVEX_COMPONENT_TYPE()

public:
    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    // Out-of-range indices are ignored.
    void SetPosition(int index, Vector3 position);
    std::vector<Vector3> Positions() const { return m_Positions; }
    void SetPositions(std::vector<Vector3> positions);

    bool UseWorldSpace() const { return m_WorldSpace; }
    void SetUseWorldSpace(bool world);
    float StartWidth() const { return m_StartWidth; }
    void SetStartWidth(float width);
    float EndWidth() const { return m_EndWidth; }
    void SetEndWidth(float width);
    // Sets both widths.
    void SetWidth(float width);
    Color StartColor() const { return m_StartColor; }
    void SetStartColor(Color color);
    Color EndColor() const { return m_EndColor; }
    void SetEndColor(Color color);
    MaterialPtr SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(MaterialPtr material);

    void Collect(const Camera& camera, DrawList& out) override;

private:
    void Rebuild() override;

    std::vector<Vector3> m_Positions;
    bool m_WorldSpace = true;
    float m_StartWidth = 0.1f, m_EndWidth = 0.1f;
    Color m_StartColor = Color::White(), m_EndColor = Color::White();
    MaterialPtr m_Material;
};

}  // namespace engine
