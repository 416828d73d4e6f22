#pragma once
// Selectable: the base of interactive widgets. It is interactable when its own flag is on and no
// canvas group above forbids it, and shows its state (normal, highlighted, pressed, selected,
// disabled) on its target graphic by a colour tint that fades over colors.fadeDuration of
// unscaled time. The tint multiplies the graphic's colour when drawn; the mesh is not rebuilt.

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"
#include "engine/core/math_json.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds
    bool operator==(const ColorBlock&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ColorBlock, normalColor, highlightedColor, pressedColor, selectedColor,
                                   disabledColor, colorMultiplier, fadeDuration)

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    TOVEX_COMPONENT_TYPE()

public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Own flag and every canvas group above allow interaction.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    Ref<Graphic> targetGraphic;

    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return m_PointerInside; }
    bool IsPointerDown() const { return m_PointerDown; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    explicit Selectable(unsigned hooks = kHookUpdate) : UIBehaviour(hooks) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCanvasGroupChanged() override { Evaluate(false); }
    // Applies the state's transition (instantly or faded).
    void Evaluate(bool instant);

private:
    bool m_Interactable = true;
    ColorBlock m_Colors;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_Selected = false;
    // Tint fade in progress.
    Color m_FadeFrom, m_FadeTo;
    float m_FadeElapsed = 0, m_FadeLength = 0;
    bool m_Fading = false;
};

}  // namespace engine
