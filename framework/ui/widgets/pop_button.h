#pragma once
// PopButton: a light press effect that sets the local scale at once on pointer down and up.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/ui/event_handlers.h"

namespace fw {

class PopButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    TOVEX_COMPONENT_TYPE()

public:
    PopButton() : engine::Behaviour(engine::kHookNone) {}

    engine::Vector3 m_ClickDownScale{0.95f, 0.95f, 0.95f};
    engine::Vector3 m_NormalScale{1, 1, 1};

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace fw
