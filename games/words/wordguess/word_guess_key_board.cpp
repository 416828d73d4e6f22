/*
 * Finds the key objects below the keyboard, passes their presses to listeners and paints them from
 * the submitted rows. InitKey comes first: it gives each key its link to the keyboard and fills
 * the table that lookups by name use. A press then travels from the key through OnClickKey to the
 * listeners, while colours travel back through RefreshItem, SetItemState and SetState. rightWord
 * must hold the current answer before RefreshItem, since the letter sets are worked out against
 * it.
 */
#include "games/words/wordguess/word_guess_key_board.h"

#include "engine/core/field_table.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/i18n_mgr.h"

namespace games::wordguess {

// The fields named here are the ones the template sets; the button and the label are looked up at
// run time instead.
const engine::TypeInfo& WordGuessKeyBoardItem::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WordGuessKeyBoardItem>("WordGuessKeyBoardItem", &engine::Behaviour::StaticType())
            .Field("key", &WordGuessKeyBoardItem::key)
            .Field("right", &WordGuessKeyBoardItem::right)
            .Field("wrong", &WordGuessKeyBoardItem::wrong)
            .Field("yellow", &WordGuessKeyBoardItem::yellow)
            .Field("normal", &WordGuessKeyBoardItem::normal);
    return info;
}

const engine::TypeInfo& WordGuessKeyBoard::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WordGuessKeyBoard>("WordGuessKeyBoard", &engine::Behaviour::StaticType());
    return info;
}

void WordGuessKeyBoardItem::Awake() {
    _button = Owner().GetComponent<fw::MyButton>();
    if (fw::MyButton* button = _button.Get()) {
        // Added here and not in Init, so running InitKey again does not make one press count
        // twice.
        button->onClick.Add([this] { OnClick(); });
    }
}

void WordGuessKeyBoardItem::Init(WordGuessKeyBoard& keyBoard) {
    // The keyboard's Awake calls Init and may run before this key's own Awake, so the button may
    // still be missing.
    if (!_button.Get()) _button = Owner().GetComponent<fw::MyButton>();
    if (!myTMP.Get()) myTMP = Owner().GetComponentInChildren<fw::MyTMP>(true);
    _keyBoard = keyBoard;
    SetState(KeyState::Normal);
}

void WordGuessKeyBoardItem::SetState(KeyState state) {
    // The two command keys keep their template colours, and their State() stays Normal.
    if (key == "OK" || key == "DEL") return;
    fw::MyButton* button = _button.Get();
    engine::Image* image = Owner().GetComponent<engine::Image>();
    const auto paint = [&](engine::Color color) {
        // Painting a state also enables the button, which undoes an earlier Disable.
        if (button) button->SetInteractable(true);
        if (image) image->SetColor(color);
        m_State = state;
    };
    switch (state) {
    case KeyState::Normal: paint(normal); break;
    case KeyState::Include: paint(yellow); break;
    case KeyState::UnInclude: paint(wrong); break;
    case KeyState::Correct: paint(right); break;
    // Disable only blocks the button: it returns before the label code, so background and letter
    // keep the colours of the state before.
    case KeyState::Disable:
        if (button) button->SetInteractable(false);
        m_State = state;
        return;
    default: return;
    }
    // White letters on the judged colours, dark ones on the plain key.
    if (fw::MyTMP* label = myTMP.Get()) {
        label->SetColor(state == KeyState::Normal ? engine::Color{0.1f, 0.12f, 0.16f, 1} : engine::Color{1, 1, 1, 1});
    }
}

void WordGuessKeyBoardItem::OnClick() {
    WordGuessKeyBoard* keyBoard = _keyBoard.Get();
    if (keyBoard && keyBoard->HasListeners()) keyBoard->OnClickKey(key);
}

void WordGuessKeyBoard::InitKey() {
    // Emptied first so that a second call rebuilds the list instead of doubling it.
    keyItems.clear();
    itemDic.clear();
    std::vector<engine::SceneObject*> pending{&Owner()};
    // Tree order: each object before its children, children in order.
    while (!pending.empty()) {
        engine::SceneObject* object = pending.back();
        pending.pop_back();
        if (auto* item = object->GetComponent<WordGuessKeyBoardItem>()) {
            item->Init(*this);
            // The size is read before push_back, so it is the index this item is about to get. A
            // later key of the same name still joins keyItems, where Refresh reaches it but Item
            // does not.
            itemDic.emplace(item->key, keyItems.size());  // the first key of a name wins
            keyItems.push_back(item);
        }
        // The stack returns the newest entry first, so children A, B, C are pushed as C, B, A and
        // A is visited first.
        for (int i = object->ChildCount() - 1; i >= 0; --i) pending.push_back(object->Child(i));
    }
}

WordGuessKeyBoardItem* WordGuessKeyBoard::Item(std::string_view name) const {
    const auto at = itemDic.find(name);
    return at == itemDic.end() ? nullptr : keyItems[at->second];
}

void WordGuessKeyBoard::OnClickKey(const std::string& key) {
    const auto listeners = _onClickKeyAction;  // a listener may change the list
    for (const auto& listener : listeners) listener(key);
}

void WordGuessKeyBoard::SetItemState(std::string_view key, WordGuessKeyBoardItem::KeyState state) {
    // A letter without a key is skipped.
    if (WordGuessKeyBoardItem* item = Item(key)) item->SetState(state);
}

// Paints only letters found in the rows and leaves the other keys as they are, so a new game needs
// Refresh first to drop the old colours. The order of the three loops is free, as no letter is in
// two sets.
void WordGuessKeyBoard::RefreshItem(std::span<const Row> submitted) {
    using State = WordGuessKeyBoardItem::KeyState;
    for (const std::string& letter : WordGuessHelper::GetRightWord(rightWord, submitted)) SetItemState(letter, State::Correct);
    for (const std::string& letter : WordGuessHelper::GetIncludeWord(rightWord, submitted)) SetItemState(letter, State::Include);
    for (const std::string& letter : WordGuessHelper::GetUnIncludeWord(rightWord, submitted)) SetItemState(letter, State::UnInclude);
}

void WordGuessKeyBoard::SetSubmitBtn(bool isActive, bool isWord) {
    WordGuessKeyBoardItem* ok = Item("OK");
    if (!ok) return;
    fw::MyTMP* label = ok->myTMP.Get();
    // An unfinished row comes here even when it is not a word, so the wrong label waits for the
    // last letter.
    if (isWord || !isActive) {
        if (label) label->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_WordGuess_Text_1));
        Play(isActive ? kActiveAnim : kDefaultAnim);
    } else {
        if (label) label->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_WordGuess_Text_2));
        Play(kWrongAnim);
    }
}

// Changes the animation alone; the label stays as the last SetSubmitBtn left it.
void WordGuessKeyBoard::WrongSubmitBtn() { Play(kDefaultAnim); }

void WordGuessKeyBoard::SetKeyBoardInteractable(bool interactable) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(interactable);
}

void WordGuessKeyBoard::Refresh() {
    for (WordGuessKeyBoardItem* item : keyItems) item->SetState(WordGuessKeyBoardItem::KeyState::Normal);
}

void WordGuessKeyBoard::Play(std::string_view clip) {
    // Looked up only when the owner of the keyboard has not assigned one.
    if (!anim.Get()) anim = Owner().GetComponent<engine::Animator>();
    if (engine::Animator* player = anim.Get()) player->Play(clip);
}

}  // namespace games::wordguess
