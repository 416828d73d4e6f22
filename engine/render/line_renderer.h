#pragma once
// LineRenderer: a polyline through its positions (world space by default, else the object's
// local space), with a width and a colour that run from start to end along its length, mitred
// joins, drawn in the shared order (sorting layer by name, sorting order, hierarchy).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_source.h"

namespace engine {

class LineRenderer : public Behaviour, public RenderSource {
    TOVEX_COMPONENT_TYPE()

public:
    LineRenderer() : Behaviour(kHookNone) {}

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
    std::string SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    MaterialPtr SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(MaterialPtr material);

    void Collect(const Camera& camera, DrawList& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    void Rebuild();

    std::vector<Vector3> m_Positions;
    bool m_WorldSpace = true;
    float m_StartWidth = 0.1f, m_EndWidth = 0.1f;
    Color m_StartColor = Color::White(), m_EndColor = Color::White();
    std::string m_SortingLayer = "Default";
    int m_SortingOrder = 0;
    MaterialPtr m_Material;
    Mesh m_Mesh;
    bool m_Dirty = true;
};

}  // namespace engine
