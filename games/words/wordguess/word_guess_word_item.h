#pragma once
// WordGuessWordItem: one letter cell of the word game's board: its letter label (the first text
// label among its children) and its own background image, coloured by its verdict. The reveal hop
// rises 20 units in 0.15 s, takes its colour and comes down in 0.15 s; the rejection shake turns the
// cell red and shakes it 0.4 s. Tweens are the cell's and stop with it. Main thread only.

#include <string>
#include <string_view>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/words/wordguess/word_guess_helper.h"

namespace games::wordguess {

class WordGuessWordItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kHopSeconds = 0.15f;
    static constexpr float kHopHeight = 20;
    static constexpr float kShakeSeconds = 0.4f;

    std::string key;  // the letter shown; empty when blank
    engine::Ref<fw::MyTMP> _text;
    engine::Ref<engine::Image> _bg;
    // The background colours of the verdicts and of a rejected row (set in the template).
    engine::Color RightColor{0.42f, 0.67f, 0.39f, 1};
    engine::Color WrongColor{0.47f, 0.49f, 0.5f, 1};
    engine::Color YellowColor{0.79f, 0.71f, 0.35f, 1};
    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color RedColor{0.9f, 0.3f, 0.3f, 1};

    // Binds the label and the background when not bound yet; remembers the cell's place.
    void OnAwake();
    // OnAwake, any hop or shake stopped with the cell back in its place, then Normal.
    void ControllerInit();
    void SetState(WordState state);
    WordState State() const { return m_State; }
    void SetWord(std::string_view word);
    // The reveal hop, ending when the cell is down again (or at once when `token` is cancelled).
    engine::Task<> Submit(WordState state, engine::CancellationToken token);
    // The rejection shake, back to the cell's place when it ends.
    void ShakeItem();

protected:
    void Awake() override { OnAwake(); }

private:
    WordState m_State = WordState::Normal;
    engine::Vector3 m_Home;
    bool m_HomeKnown = false;
};

}  // namespace games::wordguess
