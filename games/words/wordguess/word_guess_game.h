#pragma once
// WordGuessGame: one game of the five-letter word game as a value: the answer (upper case), the
// rows so far (the submitted guesses, then the row in progress) and the cursor of the row in
// progress. Typing puts a letter at the cursor and moves it on (a letter typed into a full row
// replaces its last letter); DEL takes the last letter entered. Only a full row is submitted: a
// row that is not a word is emptied, a word is judged, and the game ends on the answer or after
// the board's last row. A game is worth saving once a guess is in and it is not over.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/words/wordguess/word_guess_cache.h"
#include "games/words/wordguess/word_guess_helper.h"

namespace games::wordguess {

class WordGuessGame {
public:
    static constexpr int kRows = 6;

    enum class SubmitResult { NotFull, NotAWord, Next, Won, Lost };

    static WordGuessGame New(std::string answer);
    // The saved game, its row in progress keeping its letters with the cursor on its first empty
    // cell; none, with the fault, when the record cannot be played (WordGuessCacheFault).
    static std::optional<WordGuessGame> Restore(const WordGuessCache& cache, std::string* fault = nullptr);

    const std::string& Answer() const { return m_Answer; }
    std::span<const Row> Rows() const { return m_Rows; }
    // The submitted rows (every row but the one in progress; every row once the game is over).
    std::span<const Row> Submitted() const;
    int CurrentRow() const { return static_cast<int>(m_Rows.size()) - 1; }
    int Cursor() const { return m_Cursor; }
    bool Over() const { return m_Over; }
    bool IsWin() const { return m_Won; }

    // A letter A to Z or "DEL"; anything else, or any key once the game is over, changes nothing.
    // True when the row changed.
    bool Type(std::string_view key);
    bool IsCanSubmit() const;
    std::string RowText() const;
    // Submits the row in progress; `isWord` checks its joined text.
    SubmitResult Submit(const std::function<bool(std::string_view)>& isWord);

    bool CanSave() const { return !m_Over && m_Rows.size() > 1; }
    WordGuessCache ToCache() const;

private:
    std::string m_Answer;
    std::vector<Row> m_Rows;
    int m_Cursor = 0;
    bool m_Over = false;
    bool m_Won = false;
};

}  // namespace games::wordguess
