#pragma once
// Button: a selectable that calls onClick when clicked with the primary button while active and
// interactable. Derived buttons may override the pointer handlers and call these first.

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    Button() = default;
    ListenerList<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks as a pointer would (when active and interactable).
    void Press();
};

}  // namespace engine
