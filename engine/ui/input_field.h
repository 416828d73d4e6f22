#pragma once
// InputField: an editable text. A press selects and focuses it; while focused it takes typed text
// (SDL text input, injected by the back end) and editing keys: Backspace, Delete, Left, Right,
// Home, End; Return submits (single line, or multi-line submit) or breaks the line (multi-line
// newline); Escape restores the text it had when focused. Focus ends on submit, Escape or when
// another object is selected, and then onEndEdit runs with the text. characterLimit (0 = none)
// and the caret position count UTF-16 units. The text shows in textComponent (plain, rich text
// off), the placeholder while the text is empty, and a blinking caret while focused.

#include <string>

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
    TOVEX_COMPONENT_TYPE()

public:
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    InputField() : Selectable(kHookUpdate) {}

    ListenerList<const std::string&> onValueChanged;
    ListenerList<const std::string&> onEndEdit;
    ListenerList<const std::string&> onSubmit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    LineType lineType = LineType::SingleLine;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 2;          // canvas units
    Color caretColor{0.2f, 0.2f, 0.2f, 1};

    const std::string& GetText() const { return m_Text; }
    // Sets the text (cut to the limit); onValueChanged runs when it changed.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    bool IsFocused() const { return m_Focused; }
    int CaretPosition() const { return m_Caret; }
    void SetCaretPosition(int index);
    // Focuses the field (as a press would) or ends editing.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyDown(int keyCode) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string text, bool notify);
    void Insert(const std::string& utf8);
    void Refresh();
    void PlaceCaret();
    Image* CaretImage();
    std::string TextField() const { return m_Text; }
    void SetTextField(std::string t) { m_Text = std::move(t); }

    std::string m_Text;
    std::string m_TextAtFocus;
    int m_CharacterLimit = 0;
    int m_Caret = 0;
    bool m_Focused = false;
    float m_BlinkTime = 0;
    Ref<Image> m_CaretImage;
};

}  // namespace engine
