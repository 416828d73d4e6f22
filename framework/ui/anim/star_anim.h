#pragma once
// Twinkling stars: images whose alpha fades out and in at random pace.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
}

namespace fw {

class StarAnim : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    StarAnim() : engine::Behaviour(engine::kHookNone) {}

    // The stars; every image under this object when empty.
    std::vector<engine::Ref<engine::Image>> m_Stars;
    // Each star twinkles for ever from creation: alpha to 0 over 1-2 s, back to 1 over 0.5-2 s,
    // after a start delay of 1-4 s.
    bool m_IsAutoPlay = true;

    // Each star: its tweens killed; after 1 s alpha to 1 over 0.2-0.5 s and to 0 over 0.5-1 s.
    void ShowOnce();
    // Endless passes, 1.8 s apart: each star killed, then after 0.8 s alpha to 1 over 0.2-0.3 s
    // and to 0 over 0.5-0.6 s.
    void ShowLoop();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pass(float wait, float inMin, float inMax, float outMin, float outMax);

    engine::Tween m_Loop;
};

}  // namespace fw
