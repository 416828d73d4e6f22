/*
 * Shows one letter with its verdict colour and moves the cell for a reveal or a rejection. Both
 * movements use the same transform and are measured from `m_Home`, so ControllerInit and ShakeItem
 * kill running tweens before putting the cell back there. SetState records the verdict with its
 * colours, while the shake's red is laid on the background without touching `m_State`.
 */
#include "games/words/wordguess/word_guess_word_item.h"

#include "engine/async/waits.h"
#include "engine/core/field_table.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace games::wordguess {

const engine::TypeInfo& WordGuessWordItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<WordGuessWordItem>("WordGuessWordItem", &engine::Behaviour::StaticType())
                                             .Field("RightColor", &WordGuessWordItem::RightColor)
                                             .Field("WrongColor", &WordGuessWordItem::WrongColor)
                                             .Field("YellowColor", &WordGuessWordItem::YellowColor)
                                             .Field("NormalColor", &WordGuessWordItem::NormalColor)
                                             .Field("RedColor", &WordGuessWordItem::RedColor);
    return info;
}

void WordGuessWordItem::OnAwake() {
    if (!_text.Get()) _text = Owner().GetComponentInChildren<fw::MyTMP>(true);
    if (!_bg.Get()) _bg = Owner().GetComponent<engine::Image>();
    // Stored once: ControllerInit comes through here again, perhaps in the middle of a hop, and a
    // position read then would shift the cell's home for good.
    if (!m_HomeKnown) {
        m_Home = GetTransform().LocalPosition();
        m_HomeKnown = true;
    }
}

void WordGuessWordItem::ControllerInit() {
    OnAwake();
    engine::Tweens::KillTweensOf(&GetTransform());
    GetTransform().SetLocalPosition(m_Home);
    SetState(WordState::Normal);
}

void WordGuessWordItem::SetState(WordState state) {
    engine::Image* bg = _bg.Get();
    switch (state) {
    case WordState::Normal: if (bg) bg->SetColor(NormalColor); break;
    case WordState::Include: if (bg) bg->SetColor(YellowColor); break;
    case WordState::UnInclude: if (bg) bg->SetColor(WrongColor); break;
    case WordState::Correct: if (bg) bg->SetColor(RightColor); break;
    // An unlisted state leaves the recorded state and the letter's colour as they were.
    default: return;
    }
    m_State = state;
    // A judged cell's white letter reads on its colour; a blank or typed cell's is dark.
    if (fw::MyTMP* text = _text.Get()) {
        text->SetColor(state == WordState::Normal ? engine::Color{0.1f, 0.12f, 0.16f, 1} : engine::Color{1, 1, 1, 1});
    }
}

void WordGuessWordItem::SetWord(std::string_view word) {
    key = std::string(word);
    if (fw::MyTMP* text = _text.Get()) text->SetText(key);
}

engine::Task<> WordGuessWordItem::Submit(WordState state, engine::CancellationToken token) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 home = m_Home;
    co_await engine::DoLocalMove(t, {home.x, home.y + kHopHeight, home.z}, kHopSeconds).AwaitCompletion(token);
    // A cancel during the rise skips both the verdict and the way down; ControllerInit is what
    // returns the cell to its place. Uncancelled, a cell at y 100 reaches 120 at 0.15 s, changes
    // colour there and is back at 0.3 s.
    if (token.IsCancellationRequested()) co_return;
    SetState(state);
    co_await engine::DoLocalMove(t, home, kHopSeconds).AwaitCompletion(token);
}

void WordGuessWordItem::ShakeItem() {
    if (engine::Image* bg = _bg.Get()) bg->SetColor(RedColor);
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(&t);
    t.SetLocalPosition(m_Home);
    // The shake lasts 0.4 s but the row's ClearWord sets the cells Normal after 0.2 s, so the red
    // goes while the cell still moves. The link ends the tween with its owner, as the callback
    // holds a bare `this`.
    engine::DoShakePosition(t, kShakeSeconds, 6, 10, 90, true, true).SetLink(Owner()).OnComplete([this] {
        GetTransform().SetLocalPosition(m_Home);
    });
}

}  // namespace games::wordguess
