#pragma once
// SwitchAnimShaderEffect: the circle-wipe cover. Each frame (and once when it wakes) it writes
// m_Radium into its material's "_Radium" and sets the material on its raw image; 0.46 shows the
// whole screen and -0.1 covers it. The material is the effect's own copy, so copies of one
// template wipe independently.

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace engine {
class RawImage;
}

namespace fw {

class SwitchAnimShaderEffect : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kShowRadium = 0.46f;
    static constexpr float kCoverRadium = -0.1f;

    SwitchAnimShaderEffect() : engine::Behaviour(engine::kHookUpdate) {}

    engine::Ref<engine::RawImage> m_Image;     // the raw image on the same object when unset
    engine::MaterialPtr m_Material;            // a "CircleWipe" material when unset
    float m_FadeInDuration = 1;                // seconds
    float m_FadeOutDuration = 1;               // seconds
    float m_Radium = 0.5f;

    // Radius 0.46 to -0.1 over m_FadeInDuration (default ease), then callBack.
    void FadeIn(std::function<void()> callBack);
    // Radius -0.1 to 0.46 over m_FadeOutDuration (InQuad), then callBack.
    void FadeOut(std::function<void()> callBack);
    // Writes the radius into the material and the material onto the image.
    void Apply();

protected:
    void Awake() override;
    void Update() override { Apply(); }

private:
    void Run(float from, float to, float duration, bool inQuad, std::function<void()> callBack);
    bool m_HasInit = false;
};

}  // namespace fw
