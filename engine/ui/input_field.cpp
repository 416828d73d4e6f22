/*
 * Keeps an edited UTF-8 string in step with its text component, placeholder and caret. Typed text
 * and editing keys build a changed copy and hand it to Set, which filters it, stores it, refreshes
 * the display and then tells listeners. Focus follows the event system's selection: activating
 * selects the object, OnSelect starts editing and OnDeselect ends it, so submit and Escape merely
 * clear the selection. The caret is held in UTF-16 units and turned into a byte offset whenever
 * the string is cut.
 */
#include "engine/ui/input_field.h"

#include <SDL_keycode.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/utf16.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// The "text" property goes through SetTextField, which writes m_Text alone: no cut, no refresh, no
// event. OnEnable catches up with the limit, the caret and the display.
const TypeInfo& InputField::StaticType() {
    static const TypeInfo info = TypeInfo::Make<InputField>("InputField", &Selectable::StaticType())
                                     .Property("text", &InputField::TextField, &InputField::SetTextField)
                                     .Field("characterLimit", &InputField::m_CharacterLimit)
                                     .Field("textComponent", &InputField::textComponent)
                                     .Field("placeholder", &InputField::placeholder)
                                     .Field("lineType", &InputField::lineType)
                                     .Field("caretBlinkRate", &InputField::caretBlinkRate)
                                     .Field("caretWidth", &InputField::caretWidth)
                                     .Field("caretColor", &InputField::caretColor);
    return info;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    if (m_CharacterLimit > 0) m_Text = Utf16Truncate(m_Text, m_CharacterLimit);
    m_Caret = std::min(m_Caret, Utf16Length(m_Text));
    Refresh();
}

void InputField::OnDisable() {
    if (m_Focused) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = std::max(0, limit);
    // A limit of 0 leaves the text as it is. A lower limit than before can shorten the text, and
    // listeners are then told.
    if (m_CharacterLimit > 0) Set(Utf16Truncate(m_Text, m_CharacterLimit), true);
}

void InputField::Set(std::string text, bool notify) {
    // Line breaks go first so that they do not use up the character limit.
    if (lineType == LineType::SingleLine) std::erase(text, '\n');
    if (m_CharacterLimit > 0) text = Utf16Truncate(text, m_CharacterLimit);
    // Equal text ends here, so onValueChanged runs only for a real change, judged after filtering
    // and cutting.
    if (text == m_Text) return;
    m_Text = std::move(text);
    m_Caret = std::min(m_Caret, Utf16Length(m_Text));
    Refresh();
    if (notify) onValueChanged.Invoke(m_Text);
}

void InputField::SetCaretPosition(int index) {
    m_Caret = std::clamp(index, 0, Utf16Length(m_Text));
    // Never between the halves of a pair.
    const std::size_t byte = Utf16IndexToByteOffset(m_Text, m_Caret);
    // Counting the units of the prefix turns the byte offset back into an index that lies on a
    // character boundary.
    m_Caret = Utf16Length(std::string_view(m_Text).substr(0, byte));
    // Restarts the blink in its visible half, so the caret shows while it is being moved.
    m_BlinkTime = 0;
    PlaceCaret();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (EventSystem::Get().SelectedGameObject() != &Owner()) {
        EventSystem::Get().SetSelectedGameObject(&Owner());
        return;  // OnSelect focuses
    }
    if (m_Focused) return;
    m_Focused = true;
    // Kept for Escape, so it must be taken before the first edit.
    m_TextAtFocus = m_Text;
    m_BlinkTime = 0;
    SetCaretPosition(Utf16Length(m_Text));
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the listeners run: a listener that deselects or deactivates the field again
    // returns at the top, and onEndEdit runs once per focus.
    m_Focused = false;
    Refresh();
    onEndEdit.Invoke(m_Text);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::Insert(const std::string& utf8) {
    std::string add;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, pos);
        // Typed breaks are dropped in both submitting line types. Set strips them for SingleLine
        // only, so text given from code may still hold them in MultiLineSubmit.
        if ((c == U'\n' || c == U'\r') && lineType != LineType::MultiLineNewline) continue;
        if (c < 0x20 && c != U'\n') continue;
        AppendUtf8(add, c == U'\r' ? U'\n' : c);
    }
    if (add.empty()) return;
    if (m_CharacterLimit > 0) {
        // The addition is cut, not the result, so the text after the caret survives. With a limit
        // of 10 and 8 units present, room is 2 and a pasted "hello" adds "he".
        const int room = m_CharacterLimit - Utf16Length(m_Text);
        if (room <= 0) return;
        add = Utf16Truncate(add, room);
    }
    const std::size_t at = Utf16IndexToByteOffset(m_Text, m_Caret);
    std::string next = m_Text;
    next.insert(at, add);
    // Worked out before Set, whose listeners may move m_Caret.
    const int caret = m_Caret + Utf16Length(add);
    Set(std::move(next), true);
    SetCaretPosition(caret);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!m_Focused || !IsInteractable()) return;
    Insert(utf8);
}

void InputField::OnKeyDown(int key) {
    if (!m_Focused) return;
    const int length = Utf16Length(m_Text);
    // The unit index of the character before / after the caret.
    auto prevChar = [&] {
        // Relies on an index inside a surrogate pair giving the byte where the pair starts;
        // otherwise Backspace could not remove the whole character.
        const std::size_t byte = Utf16IndexToByteOffset(m_Text, m_Caret - 1);
        return Utf16Length(std::string_view(m_Text).substr(0, byte));
    };
    auto nextChar = [&] {
        std::size_t pos = Utf16IndexToByteOffset(m_Text, m_Caret);
        if (pos >= m_Text.size()) return length;
        // Moves pos past one whole code point. With the caret after "a" and a four-byte emoji
        // next, pos goes from 1 to 5 and the result is 3 units.
        DecodeUtf8(m_Text, pos);
        return Utf16Length(std::string_view(m_Text).substr(0, pos));
    };
    auto erase = [&](int from, int to) {
        const std::size_t a = Utf16IndexToByteOffset(m_Text, from), b = Utf16IndexToByteOffset(m_Text, to);
        std::string next = m_Text;
        next.erase(a, b - a);
        Set(std::move(next), true);
        // Listeners have already run inside Set, so this clamps to whatever text they left.
        SetCaretPosition(from);
    };
    switch (key) {
        case SDLK_BACKSPACE:
            if (m_Caret > 0) erase(prevChar(), m_Caret);
            break;
        case SDLK_DELETE:
            if (m_Caret < length) erase(m_Caret, nextChar());
            break;
        case SDLK_LEFT: SetCaretPosition(m_Caret > 0 ? prevChar() : 0); break;
        case SDLK_RIGHT: SetCaretPosition(nextChar()); break;
        case SDLK_HOME: SetCaretPosition(0); break;
        case SDLK_END: SetCaretPosition(length); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (lineType == LineType::MultiLineNewline) {
                Insert("\n");
            } else {
                // A submit listener may destroy this field; the reference tells whether it is
                // still there before the deselection, which leads to onEndEdit.
                const Ref<InputField> self(this);
                onSubmit.Invoke(m_Text);
                if (self) EventSystem::Get().SetSelectedGameObject(nullptr);
            }
            break;
        case SDLK_ESCAPE:
            // Restored before deselecting, so onEndEdit receives the old text.
            Set(m_TextAtFocus, true);
            EventSystem::Get().SetSelectedGameObject(nullptr);
            break;
        default: break;
    }
}

// Creates the caret on first need, as a child of the text object so that it shares the text's
// space. caretColor is read only at that moment. Without a text component there is no caret.
Image* InputField::CaretImage() {
    if (Image* img = m_CaretImage.Get()) return img;
    Text* text = textComponent.Get();
    if (!text) return nullptr;
    SceneObject& o = SceneObject::CreateWith<RectTransform>("Caret", &text->Owner());
    Image& img = o.AddComponent<Image>();
    img.raycastTarget = false;
    img.SetColor(caretColor);
    m_CaretImage = &img;
    return &img;
}

void InputField::PlaceCaret() {
    Text* text = textComponent.Get();
    // An unfocused field does not create a caret, it only switches off one that exists.
    Image* caret = m_Focused ? CaretImage() : m_CaretImage.Get();
    if (!caret) return;
    caret->SetEnabled(m_Focused);
    if (!m_Focused || !text) return;
    const Vector3 at = text->CaretPosition(m_Caret);  // x, line bottom, line top
    auto& rt = static_cast<RectTransform&>(caret->GetRectTransform());
    // The height is line top minus line bottom: a bottom of -10 and a top of 14 give 24.
    rt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {at.x, at.y}, {caretWidth, at.z - at.y});
}

void InputField::Refresh() {
    if (Text* text = textComponent.Get()) {
        text->SetRichText(false);
        text->SetText(m_Text);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(m_Text.empty());
    // Comes after SetText because the caret position is asked of the text component.
    PlaceCaret();
}

void InputField::Update() {
    Selectable::Update();
    if (!m_Focused || caretBlinkRate <= 0) return;
    Image* caret = m_CaretImage.Get();
    if (!caret) return;
    // Unscaled time keeps the caret blinking while game time is slowed or stopped.
    m_BlinkTime += Time::UnscaledDeltaTime();
    // Visible for the first half of each blink period.
    const float period = 1 / caretBlinkRate;
    // At the default rate of 0.85 a period is about 1.18 s, so the caret shows for 0.59 s and
    // hides for 0.59 s.
    const bool visible = std::fmod(m_BlinkTime, period) < period / 2;
    Color tint = caret->Tint();
    tint.a = visible ? 1.0f : 0.0f;
    caret->SetTint(tint);
}

}  // namespace engine
