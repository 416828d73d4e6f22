/*
 * Turns presses on the digit buttons into one digit event and switches how each button looks. A
 * press runs from the button through SudukuNumber::OnClick, which drops it when the button is off,
 * to SudukuInput::OnNumber and the OnInputNumberClick listeners. The pad remembers no mode: each
 * of its three Update calls sets every button afresh, so the last call decides, and one must
 * follow whenever the digits on offer change.
 */
#include "games/logic/sudoku/suduku_input.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"

namespace games::sudoku {

const engine::TypeInfo& SudukuNumber::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SudukuNumber>("SudukuNumber", &engine::UIBehaviour::StaticType())
                                             .Field("number", &SudukuNumber::number)
                                             .Field("canvas", &SudukuNumber::canvas)
                                             .Field("button", &SudukuNumber::button)
                                             .Field("background", &SudukuNumber::background)
                                             .Field("text", &SudukuNumber::text)
                                             .Field("normal", &SudukuNumber::normal)
                                             .Field("note", &SudukuNumber::note)
                                             .Field("normalColor", &SudukuNumber::normalColor)
                                             .Field("noteColor", &SudukuNumber::noteColor);
    return info;
}

void SudukuNumber::Awake() {
    engine::UIBehaviour::Awake();
    if (fw::MyButton* b = button.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SudukuNumber::OnClick));
}

void SudukuNumber::OnClick() {
    if (Enabled()) OnSudukuNumberClick.Invoke(number);
}

// A button whose MyButton is absent counts as off.
bool SudukuNumber::Enabled() const {
    const fw::MyButton* b = button.Get();
    return b && b->IsInteractable();
}

// Sets all the parts together so that nothing of the earlier look remains; the exception is a null
// sprite, which leaves the present image in place.
void SudukuNumber::Look(const engine::SpritePtr& sprite, engine::Color color, float alpha, bool on) {
    if (engine::CanvasGroup* group = canvas.Get()) group->SetAlpha(alpha);
    if (fw::MyButton* b = button.Get()) b->SetInteractable(on);
    if (engine::Image* bg = background.Get(); bg && sprite) bg->SetSprite(sprite);
    if (fw::MyTMP* label = text.Get()) label->SetColor(color);
}

void SudukuNumber::UpdateInputMode(bool enabled) { Look(normal, normalColor, enabled ? 1.0f : kOffAlpha, enabled); }

void SudukuNumber::UpdateNoteMode() { Look(note, noteColor, 1.0f, true); }

const engine::TypeInfo& SudukuInput::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SudukuInput>("SudukuInput", &engine::UIBehaviour::StaticType())
                                             .Field("numbers", &SudukuInput::numbers);
    return info;
}

void SudukuInput::Awake() {
    engine::UIBehaviour::Awake();
    for (const auto& ref : numbers) {
        if (SudukuNumber* n = ref.Get()) n->OnSudukuNumberClick.AddUnique(engine::BindDelegate<void(int)>(this, &SudukuInput::OnNumber));
    }
}

void SudukuInput::OnNumber(int digit) { OnInputNumberClick.Invoke(digit); }

SudukuNumber* SudukuInput::Number(int digit) const {
    // Matched by the digit each button carries, not by its place, so the list may be in any order.
    for (const auto& ref : numbers) {
        if (SudukuNumber* n = ref.Get(); n && n->number == digit) return n;
    }
    return nullptr;
}

void SudukuInput::UpdateInputMode(const std::map<int, int>& left) {
    for (const auto& ref : numbers) {
        SudukuNumber* n = ref.Get();
        if (!n) continue;
        // A digit absent from the map counts as used up: with {5: 2, 7: 0}, 5 is on while 7 and 3
        // are off.
        const auto it = left.find(n->number);
        n->UpdateInputMode(it != left.end() && it->second > 0);
    }
}

void SudukuInput::UpdateNoteMode(const std::vector<int>& digits) {
    for (const auto& ref : numbers) {
        SudukuNumber* n = ref.Get();
        if (!n) continue;
        // With {2, 9} those two take the note look and the others go back to the normal look,
        // switched off, even if they showed the note look before. An empty list turns every button
        // off.
        if (std::find(digits.begin(), digits.end(), n->number) != digits.end()) n->UpdateNoteMode();
        else n->UpdateInputMode(false);
    }
}

void SudukuInput::UpdateCantInput() {
    for (const auto& ref : numbers) {
        if (SudukuNumber* n = ref.Get()) n->UpdateInputMode(false);
    }
}

}  // namespace games::sudoku
