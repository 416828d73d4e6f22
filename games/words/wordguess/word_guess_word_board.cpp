/*
 * Keeps the rows of the guess board in step with one game: Init lays the game out, ShowRow
 * repaints the current row as letters are typed, and Submit rejects or reveals that row.
 * `_curLine` links them; Init sets it and RevealRoutine moves it on once the row's reveal wait is
 * over. The routines carry the token of `m_Cts`, which Init and Refresh cancel and replace, so one
 * left from before stops at its next token check.
 */
#include "games/words/wordguess/word_guess_word_board.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "hub/base/panel_view.h"

namespace games::wordguess {

const engine::TypeInfo& WordGuessWordBoard::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WordGuessWordBoard>("WordGuessWordBoard", &engine::Behaviour::StaticType());
    return info;
}

std::vector<WordGuessWordLine*> WordGuessWordBoard::Lines() {
    std::vector<WordGuessWordLine*> lines;
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        if (auto* line = Owner().Child(i)->GetComponent<WordGuessWordLine>()) lines.push_back(line);
    }
    return lines;
}

void WordGuessWordBoard::Init(const WordGuessGame& game) {
    m_Cts.Cancel();
    m_Cts = engine::CancellationTokenSource();
    _rightWords = WordGuessHelper::SplitWord(game.Answer());
    const std::vector<WordGuessWordLine*> lines = Lines();
    const auto rows = game.Rows();
    if (rows.size() > lines.size()) {
        engine::log::Error("WordGuessWordBoard: {} rows for a board of {}: the last ones are not shown", rows.size(), lines.size());
    }
    // With six rows, a CurrentRow of 6 is held at 5; a board without rows gives -1, which ShowRow
    // and Submit turn away.
    _curLine = std::min(game.CurrentRow(), static_cast<int>(lines.size()) - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->SetLineState(true);  // no verdicts while the letters go in
        lines[i]->Init(_rightWords, i < rows.size() ? rows[i] : Row{});
        if (i < rows.size() && static_cast<int>(i) != game.CurrentRow()) lines[i]->Submit(m_Cts.Token()).Forget();
    }
    // Every row was made active above, so this is a real change for all but the current one and
    // gives their cells their verdicts at once, without waiting for the hops.
    RefreshLine();
}

void WordGuessWordBoard::ShowRow(const WordGuessGame& game) {
    const std::vector<WordGuessWordLine*> lines = Lines();
    if (_curLine < 0 || _curLine >= static_cast<int>(lines.size())) return;
    lines[static_cast<std::size_t>(_curLine)]->Init(_rightWords, game.Rows().back());
}

// `onNext` is dropped for NotFull, NotAWord, Won and Lost, so a caller that takes keys again in it
// needs another way for those.
void WordGuessWordBoard::Submit(const WordGuessGame& game, WordGuessGame::SubmitResult result, std::function<void()> onNext) {
    const std::vector<WordGuessWordLine*> lines = Lines();
    if (_curLine < 0 || _curLine >= static_cast<int>(lines.size())) return;
    WordGuessWordLine& line = *lines[static_cast<std::size_t>(_curLine)];
    switch (result) {
    case WordGuessGame::SubmitResult::NotFull: return;
    case WordGuessGame::SubmitResult::NotAWord: line.ClearWord(m_Cts.Token()).Forget(); return;
    default: break;
    }
    const auto submitted = game.Submitted();
    line.Init(_rightWords, submitted.back());
    RevealRoutine(result, std::move(onNext), m_Cts.Token()).Forget();
}

engine::Task<> WordGuessWordBoard::RevealRoutine(WordGuessGame::SubmitResult result, std::function<void()> onNext,
                                                 engine::CancellationToken token) {
    const std::vector<WordGuessWordLine*> lines = Lines();
    co_await lines[static_cast<std::size_t>(_curLine)]->Submit(token);
    // Init may have put another game on the board during the wait; without this check the old
    // routine would move the new `_curLine` or announce a stale result.
    if (token.IsCancellationRequested()) co_return;
    if (result == WordGuessGame::SubmitResult::Won || result == WordGuessGame::SubmitResult::Lost) {
        hub::Bus().Send(WordGuessEvent::WordGuessShowResult, result == WordGuessGame::SubmitResult::Won);
        co_return;
    }
    if (_curLine + 1 < static_cast<int>(lines.size())) {
        ++_curLine;
        // Turning a row active in RefreshLine repaints nothing, so its cells are made blank and
        // Normal here.
        lines[static_cast<std::size_t>(_curLine)]->Init(_rightWords, Row{});
    }
    RefreshLine();
    if (onNext) onNext();
}

void WordGuessWordBoard::RefreshLine() {
    const std::vector<WordGuessWordLine*> lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i]->SetLineState(static_cast<int>(i) == _curLine);
}

void WordGuessWordBoard::Refresh() {
    m_Cts.Cancel();
    m_Cts = engine::CancellationTokenSource();
    for (WordGuessWordLine* line : Lines()) line->RefreshAllItem();
}

}  // namespace games::wordguess
