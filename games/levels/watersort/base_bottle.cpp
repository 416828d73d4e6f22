/*
 * Serves the tube's lookup tables and its liquid material to the code that plays the pours.
 * Material makes the copy on demand and both Start and BottleHandle go through it, so it does not
 * matter which of them runs first. Start writes only fixed parameters and the resting rotation;
 * the fill level is left to BottleHandle.
 */
#include "games/levels/watersort/base_bottle.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "games/levels/watersort/liquid_shader.h"

namespace games::watersort {

const engine::TypeInfo& BaseBottle::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<BaseBottle>("BaseBottle", &engine::Behaviour::StaticType())
                                             .Field("bottle", &BaseBottle::bottle)
                                             .Field("bottleMask", &BaseBottle::bottleMask)
                                             .Field("left", &BaseBottle::left)
                                             .Field("right", &BaseBottle::right)
                                             .Field("leftPoint", &BaseBottle::leftPoint)
                                             .Field("rightPoint", &BaseBottle::rightPoint)
                                             .Field("endPoint", &BaseBottle::endPoint)
                                             .Field("fillAmounts", &BaseBottle::fillAmounts)
                                             .Field("pourWaterValues", &BaseBottle::pourWaterValues)
                                             .Field("questionWater", &BaseBottle::questionWater)
                                             .Field("Center", &BaseBottle::Center);
    return info;
}

float BaseBottle::GetFillAmount(int units) const {
    // Out-of-range counts take the nearest entry: with the default five levels, 7 units read entry
    // 4, which is 1, and -1 reads entry 0. An empty table gives 0.
    if (fillAmounts.empty()) return 0;
    const int i = std::clamp(units, 0, static_cast<int>(fillAmounts.size()) - 1);
    return fillAmounts[static_cast<std::size_t>(i)];
}

int BaseBottle::PourWaterValue(int index) const {
    // Clamped like the levels, so a template with fewer angles than slots reuses its last one.
    if (pourWaterValues.empty()) return 0;
    const int i = std::clamp(index, 0, static_cast<int>(pourWaterValues.size()) - 1);
    return pourWaterValues[static_cast<std::size_t>(i)];
}

const engine::MaterialPtr& BaseBottle::Material() {
    if (!m_Material) {
        engine::Image* mask = bottleMask.Get();
        const engine::MaterialPtr shared = mask ? mask->GetMaterial() : nullptr;
        m_Material = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>(kLiquidShader);
        // The copy has to go back onto the image; otherwise later writes would change a material
        // that nothing draws. Without a mask the material still exists, so callers always get a
        // usable pointer.
        if (mask) mask->SetMaterial(m_Material);
    }
    return m_Material;
}

void BaseBottle::Start() {
    engine::Material& m = *Material();
    m.SetVector("_PP", {Center.x, Center.y, 0, 0});
    // The levels of 0 to 3 units give the shader the lower edge of each of the four layers: 0,
    // 0.25, 0.5 and 0.75 with the default table.
    m.SetFloat("_objectPos", GetFillAmount(0));
    m.SetFloat("_Step_01", GetFillAmount(1));
    m.SetFloat("_Step_02", GetFillAmount(2));
    m.SetFloat("_Step_03", GetFillAmount(3));
    m.SetFloat("_Rotation", 0);
}

}  // namespace games::watersort
