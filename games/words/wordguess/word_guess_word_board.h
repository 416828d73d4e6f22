#pragma once
// WordGuessWordBoard: the board of guess rows, the row components of its children in order (their
// number is the number of guesses a game allows). It shows a game: the submitted rows revealed, the
// row in progress active with its letters, the rest blank. A submitted row is revealed (0.4 s)
// before the board moves on, announces a win or the loss on the last row on the event bus
// (WordGuessEvent::WordGuessShowResult with the win flag), or shakes and empties a row that is not
// a word. Its routines are its own tasks, ended by a new game or the panel's close. Main thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "games/words/wordguess/word_guess_game.h"
#include "games/words/wordguess/word_guess_word_line.h"

namespace games::wordguess {

class WordGuessWordBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    std::vector<WordGuessWordLine*> Lines();
    int RowCount() { return static_cast<int>(Lines().size()); }
    int curLineIndex() const { return _curLine; }

    // Shows `game`: its submitted rows revealed, its row in progress the current row. Ends the
    // routines of the game shown before.
    void Init(const WordGuessGame& game);
    // The current row's letters after typing.
    void ShowRow(const WordGuessGame& game);
    // After the game's Submit: a row that was not a word shakes and empties; a judged row is
    // revealed, then the result goes out (Won, Lost) or the next row becomes current and
    // `onNext` runs.
    void Submit(const WordGuessGame& game, WordGuessGame::SubmitResult result, std::function<void()> onNext);
    // Every row blank and Normal.
    void Refresh();

private:
    void RefreshLine();
    engine::Task<> RevealRoutine(WordGuessGame::SubmitResult result, std::function<void()> onNext, engine::CancellationToken token);

    int _curLine = 0;
    std::vector<std::string> _rightWords;
    engine::CancellationTokenSource m_Cts;
};

}  // namespace games::wordguess
