/*
 * Keeps the colour tint of a widget in step with its interaction state. Pointer, selection and
 * interactable changes store a flag and call Evaluate, which asks CurrentSelectionState what the
 * flags add up to and either tints the target graphic at once or records a fade. Update then
 * advances that fade frame by frame. Enabling applies the state without a fade, while disabling
 * clears the pointer and selection flags and returns the tint to white.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

const TypeInfo& Selectable::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Selectable>("Selectable", &Behaviour::StaticType())
                                     .Field("interactable", &Selectable::m_Interactable)
                                     .Field("transition", &Selectable::transition)
                                     .Field("colors", &Selectable::m_Colors)
                                     .Field("targetGraphic", &Selectable::targetGraphic);
    return info;
}

void Selectable::Awake() {
    UIBehaviour::Awake();
    if (!targetGraphic) targetGraphic = Owner().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (value == m_Interactable) return;
    m_Interactable = value;
    // The flag is already stored, so a state read while the deselection runs gives Disabled.
    if (!value && EventSystem::Get().SelectedGameObject() == &Owner()) EventSystem::Get().SetSelectedGameObject(nullptr);
    Evaluate(false);
}

void Selectable::SetColors(const ColorBlock& colors) {
    if (colors == m_Colors) return;
    m_Colors = colors;
    Evaluate(true);
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(Owner()); }

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the priority. A selected widget under the pointer shows Selected,
    // not Highlighted, and a press dragged off the widget stops showing Pressed until the pointer
    // comes back.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown && m_PointerInside) return SelectionState::Pressed;
    if (m_Selected) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Evaluate(bool instant) {
    if (!IsActiveAndEnabled() || transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = m_Colors.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal: c = m_Colors.normalColor; break;
        case SelectionState::Highlighted: c = m_Colors.highlightedColor; break;
        case SelectionState::Pressed: c = m_Colors.pressedColor; break;
        case SelectionState::Selected: c = m_Colors.selectedColor; break;
        case SelectionState::Disabled: c = m_Colors.disabledColor; break;
    }
    c = c * m_Colors.colorMultiplier;
    if (instant || m_Colors.fadeDuration <= 0) {
        m_Fading = false;
        g->SetTint(c);
        return;
    }
    // Starting from the tint on screen, not from the old state's colour, lets an interrupted fade
    // turn without a jump.
    m_FadeFrom = g->Tint();
    m_FadeTo = c;
    m_FadeElapsed = 0;
    m_FadeLength = m_Colors.fadeDuration;
    m_Fading = m_FadeFrom != m_FadeTo;
}

void Selectable::Update() {
    if (!m_Fading) return;
    Graphic* g = targetGraphic.Get();
    if (!g) {
        m_Fading = false;
        return;
    }
    m_FadeElapsed += Time::UnscaledDeltaTime();
    // With a length of 0.1 and 0.025 seconds elapsed, t is 0.25. Clamping keeps a long frame from
    // overshooting the target colour.
    const float t = m_FadeLength > 0 ? Clamp01(m_FadeElapsed / m_FadeLength) : 1.0f;
    g->SetTint(Color::Lerp(m_FadeFrom, m_FadeTo, t));
    if (t >= 1) m_Fading = false;
}

void Selectable::OnEnable() { Evaluate(true); }

void Selectable::OnDisable() {
    // Cleared here so that OnEnable does not bring back a press or hover from before.
    m_PointerDown = m_PointerInside = m_Selected = false;
    m_Fading = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(Color::White());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) EventSystem::Get().SetSelectedGameObject(&Owner());
    // Recorded even when not interactable; the Disabled test comes first, so the press stays
    // hidden.
    m_PointerDown = true;
    Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    m_PointerDown = false;
    Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    Evaluate(false);
}

void Selectable::OnSelect() {
    m_Selected = true;
    Evaluate(false);
}

void Selectable::OnDeselect() {
    m_Selected = false;
    Evaluate(false);
}

}  // namespace engine
