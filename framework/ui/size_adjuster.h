#pragma once
// SizeAdjuster: each frame gives its own rect the target rect's size plus an offset (canvas units).
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace fw {

class SizeAdjuster : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    SizeAdjuster() : engine::Behaviour(engine::kHookUpdate) {}

    engine::Ref<engine::RectTransform> m_Target;
    engine::Vector2 m_Offset;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> m_SelfTransform;
};

}  // namespace fw
