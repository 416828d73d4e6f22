#pragma once
// BaseBottle: the look of one water-sort tube, part of the tube's template: the glass, the liquid
// image whose material the liquid shader draws, the anchors beside the glass where a pouring tube
// goes (left, right), the spouts at the lips, the height a stream falls to, the liquid levels for
// 0 to 4 units, the surface angles of a pour, and the markers shown over hidden slots. Before its
// first frame it hands the shader the fixed parameters. Main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace games::watersort {

class BaseBottle : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    BaseBottle() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Image> bottle;      // the glass, drawn over the liquid
    engine::Ref<engine::Image> bottleMask;  // the liquid (its material is the tube's own copy)
    engine::Ref<engine::RectTransform> left, right;            // where a tube pouring into this one goes
    engine::Ref<engine::RectTransform> leftPoint, rightPoint;  // the spouts at the left and right lip
    engine::Ref<engine::RectTransform> endPoint;               // where a stream into this tube ends
    std::vector<float> fillAmounts{0, 0.25f, 0.5f, 0.75f, 1};  // liquid level for 0 to 4 units
    std::vector<int> pourWaterValues{60, 60, 60, 60};          // surface angle of a pour, by 3 - units left
    std::vector<engine::Ref<engine::SceneObject>> questionWater;  // per slot, shown over a hidden slot
    engine::Vector2 Center{0, 0};

    float GetFillAmount(int units) const;
    int PourWaterValue(int index) const;
    // The liquid's own material (made at first use from the template's, so tubes never share one).
    const engine::MaterialPtr& Material();

protected:
    void Start() override;

private:
    engine::MaterialPtr m_Material;
};

}  // namespace games::watersort
