#pragma once
// WordGuessKeyBoard and its keys: the word game's on-screen keyboard. Each key is named in the
// template ("A" to "Z", "OK", "DEL"); a press calls the keyboard's listeners with the name. The
// letter keys take the colours of the submitted rows' letter sets (Correct, Include, UnInclude);
// of two keys of one name only the first is coloured. The OK key's label and the keyboard's
// animations ("WordGuessKeyBoardActiveAnim", "...DefaultAnim", "...WongAnim") follow the row: a full
// row that is not a word shows Gamepage_WordGuess_Text_2. Main thread only.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/words/wordguess/word_guess_helper.h"

namespace games::wordguess {

class WordGuessKeyBoard;

class WordGuessKeyBoardItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    enum class KeyState { Normal = 0, Include = 1, UnInclude = 2, Correct = 3, Disable = 4 };

    std::string key;  // the key's name (set in the template)
    // The key's background colours per state (set in the template).
    engine::Color right{0.42f, 0.67f, 0.39f, 1};
    engine::Color wrong{0.47f, 0.49f, 0.5f, 1};
    engine::Color yellow{0.79f, 0.71f, 0.35f, 1};
    engine::Color normal{0.83f, 0.84f, 0.86f, 1};
    engine::Ref<fw::MyButton> _button;
    engine::Ref<fw::MyTMP> myTMP;

    void Init(WordGuessKeyBoard& keyBoard);
    void SetState(KeyState state);
    KeyState State() const { return m_State; }
    void OnClick();

protected:
    void Awake() override;

private:
    engine::Ref<WordGuessKeyBoard> _keyBoard;
    KeyState m_State = KeyState::Normal;
};

class WordGuessKeyBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kActiveAnim = "WordGuessKeyBoardActiveAnim";
    static constexpr const char* kDefaultAnim = "WordGuessKeyBoardDefaultAnim";
    static constexpr const char* kWrongAnim = "WordGuessKeyBoardWongAnim";

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::string rightWord;

    // Every key below the keyboard, in tree order; a name's first key is its entry.
    void InitKey();
    const std::vector<WordGuessKeyBoardItem*>& KeyItems() const { return keyItems; }
    WordGuessKeyBoardItem* Item(std::string_view name) const;

    void AddOnClickKeyAction(std::function<void(const std::string&)> action) { _onClickKeyAction.push_back(std::move(action)); }
    void ClearOnClickKeyActions() { _onClickKeyAction.clear(); }
    bool HasListeners() const { return !_onClickKeyAction.empty(); }
    void OnClickKey(const std::string& key);

    void SetItemState(std::string_view key, WordGuessKeyBoardItem::KeyState state);
    // The letter keys from the submitted rows.
    void RefreshItem(std::span<const Row> submitted);
    // The OK key: Gamepage_WordGuess_Text_2 and the wrong animation for a full row that is not a
    // word; otherwise Gamepage_WordGuess_Text_1 and the active (full row) or default animation.
    void SetSubmitBtn(bool isActive, bool isWord);
    void WrongSubmitBtn();
    void SetKeyBoardInteractable(bool interactable);
    // Every key Normal.
    void Refresh();

protected:
    void Awake() override { InitKey(); }

private:
    void Play(std::string_view clip);

    std::vector<std::function<void(const std::string&)>> _onClickKeyAction;
    std::map<std::string, std::size_t, std::less<>> itemDic;
    std::vector<WordGuessKeyBoardItem*> keyItems;
};

}  // namespace games::wordguess
