/*
 * Pointer clicks and direct calls both pass through Press, so its active and interactable check
 * guards each onClick; other pointer buttons are dropped before it.
 */
#include "engine/ui/button.h"

namespace engine {

const TypeInfo& Button::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Button>("Button", &Selectable::StaticType());
    return info;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
