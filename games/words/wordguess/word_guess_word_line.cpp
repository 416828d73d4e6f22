/*
 * Holds one row's letters and the answer, and hands each cell its letter and verdict. Init stores
 * both and shows the letters unjudged; the verdicts come later, either at once when the row turns
 * inactive or cell by cell through Submit. Submit and ClearWord are waits that stop on their token
 * and leave the cells as they are, so a following Init has to reset them.
 */
#include "games/words/wordguess/word_guess_word_line.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"

namespace games::wordguess {

const engine::TypeInfo& WordGuessWordLine::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WordGuessWordLine>("WordGuessWordLine", &engine::Behaviour::StaticType());
    return info;
}

std::vector<WordGuessWordItem*> WordGuessWordLine::Items() {
    std::vector<WordGuessWordItem*> items;
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        if (auto* item = Owner().Child(i)->GetComponent<WordGuessWordItem>()) items.push_back(item);
    }
    return items;
}

void WordGuessWordLine::Init(std::span<const std::string> rightWords, const Row& words) {
    m_RightWords.assign(rightWords.begin(), rightWords.end());
    m_Words = words;
    const std::vector<WordGuessWordItem*> items = Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->ControllerInit();
        items[i]->SetWord(i < m_Words.size() ? std::string_view(m_Words[i]) : std::string_view());
    }
}

// An unchanged flag returns early, so a row that is already inactive is not judged again after
// Init. That is why the board sets its rows active before it fills them and inactive afterwards.
void WordGuessWordLine::SetLineState(bool isActive) {
    if (m_Active == isActive) return;
    m_Active = isActive;
    RefreshItems();
}

void WordGuessWordLine::RefreshItems() {
    if (m_Active) return;
    const std::vector<WordGuessWordItem*> items = Items();
    for (std::size_t i = 0; i < items.size() && i < m_Words.size(); ++i) {
        items[i]->SetState(WordGuessHelper::CheckWord(m_RightWords, static_cast<int>(i), m_Words[i]));
    }
}

void WordGuessWordLine::RefreshAllItem() {
    m_Words = Row{};
    for (WordGuessWordItem* item : Items()) {
        item->SetWord("");
        item->SetState(WordState::Normal);
    }
}

engine::Task<> WordGuessWordLine::Submit(engine::CancellationToken token) {
    const std::vector<WordGuessWordItem*> items = Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // CheckWord receives the answer, the position and this one letter, so a cell's verdict
        // does not depend on the rest of the guess.
        const WordState state = WordGuessHelper::CheckWord(m_RightWords, static_cast<int>(i), items[i]->key);
        items[i]->Submit(state, token).Forget();
        // The wait also follows the last cell: five cells take 5 x 0.08 = 0.4 s. The fifth hop
        // starts at 0.32 s and lasts 0.3 s, so it is still under way when this routine ends.
        co_await engine::Delay(kRevealStep, token);
        if (token.IsCancellationRequested()) co_return;
    }
}

engine::Task<> WordGuessWordLine::ClearWord(engine::CancellationToken token) {
    m_Words = Row{};
    const std::vector<WordGuessWordItem*> items = Items();
    for (WordGuessWordItem* item : items) item->ShakeItem();
    co_await engine::Delay(kClearSeconds, token);
    // After a cancel the cells may already show another game's letters, which the loop below would
    // wipe.
    if (token.IsCancellationRequested()) co_return;
    for (WordGuessWordItem* item : Items()) {
        item->SetWord("");
        item->SetState(WordState::Normal);
    }
}

}  // namespace games::wordguess
