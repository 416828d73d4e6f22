#pragma once
// WordGuessWordLine: one guess row of the board, its five cells the cell components of its
// children in order. It shows a row's letters, judges them against the answer when it is not the
// active row, reveals a submitted row cell by cell (a hop every 0.08 s; done 0.4 s after it began)
// and rejects a row that is not a word (the cells shake, and are blank and Normal 0.2 s later).
// Main thread only.

#include <span>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "games/words/wordguess/word_guess_helper.h"
#include "games/words/wordguess/word_guess_word_item.h"

namespace games::wordguess {

class WordGuessWordLine : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kRevealStep = 0.08f;
    static constexpr float kClearSeconds = 0.2f;

    // The row's cells in child order.
    std::vector<WordGuessWordItem*> Items();

    // The answer's letters and the row's letters; the cells show the letters, Normal.
    void Init(std::span<const std::string> rightWords, const Row& words);
    // The inactive row's cells take their verdicts; the active row's stay Normal.
    void SetLineState(bool isActive);
    bool IsActive() const { return m_Active; }
    void RefreshItems();
    // Every cell blank and Normal.
    void RefreshAllItem();

    // The reveal: each cell's hop started 0.08 s after the last; ends 0.4 s after it began.
    engine::Task<> Submit(engine::CancellationToken token);
    // The rejection: every cell shakes; 0.2 s later every cell is blank and Normal.
    engine::Task<> ClearWord(engine::CancellationToken token);

private:
    std::vector<std::string> m_RightWords;
    Row m_Words;
    bool m_Active = false;
};

}  // namespace games::wordguess
