#pragma once
// EffectMask: clips the particle effects on its object and below it to its own UI rectangle.
// Each frame it writes the rectangle (root-canvas units / 100, that is world units of a canvas of
// 100 units per world unit) into the effects' materials as "_MinX", "_MinY", "_MaxX", "_MaxY";
// the registered shader kClipShader draws an item clipped to those values.
#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace engine {
class Runtime;
}

namespace fw {

class EffectMask : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kClipShader = "UI/EffectClip";

    EffectMask() : engine::Behaviour(engine::kHookUpdate) {}

    // The rectangle last written, in root-canvas units.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

    // Registers kClipShader with the runtime's renderer (once per runtime).
    static void RegisterClipShader(engine::Runtime& runtime);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace fw
