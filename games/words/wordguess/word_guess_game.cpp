/*
 * Runs one word game from typing to result. New and Restore both leave at least one row, and the
 * other methods rely on that, taking the last row as the one in progress. Type edits that row at
 * the cursor, and Submit judges it, then either empties it, ends the game or appends the next row.
 */
#include "games/words/wordguess/word_guess_game.h"

#include <algorithm>

namespace games::wordguess {
namespace {

bool IsLetterKey(std::string_view key) { return key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z'; }

int FirstEmpty(const Row& row) {
    const auto at = std::find_if(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
    // A full row gives its last cell, where the next letter typed replaces the old one.
    return at == row.end() ? kRowLength - 1 : static_cast<int>(at - row.begin());
}

}  // namespace

WordGuessGame WordGuessGame::New(std::string answer) {
    WordGuessGame game;
    game.m_Answer = std::move(answer);
    game.m_Rows.emplace_back();
    return game;
}

std::optional<WordGuessGame> WordGuessGame::Restore(const WordGuessCache& cache, std::string* fault) {
    // Must come first: it guarantees a last row and five cells in each, so the copy below fits.
    if (const auto problem = WordGuessCacheFault(cache, kRows)) {
        if (fault) *fault = *problem;
        return std::nullopt;
    }
    WordGuessGame game;
    game.m_Answer = cache.word;
    for (const auto& saved : cache.wordData) {
        Row& row = game.m_Rows.emplace_back();
        std::copy(saved.begin(), saved.end(), row.begin());
    }
    game.m_Cursor = FirstEmpty(game.m_Rows.back());
    return game;
}

std::span<const Row> WordGuessGame::Submitted() const {
    // Once the game is over no new row is added, so the last row is itself a submitted guess.
    return m_Over ? std::span<const Row>(m_Rows) : std::span<const Row>(m_Rows).first(m_Rows.size() - 1);
}

bool WordGuessGame::Type(std::string_view key) {
    if (m_Over) return false;
    Row& row = m_Rows.back();
    if (IsLetterKey(key)) {
        row[static_cast<std::size_t>(m_Cursor)] = std::string(key);
        // Stops at index 4, so the cursor there may stand on an empty or a filled cell; DEL has to
        // tell them apart.
        m_Cursor = std::min(m_Cursor + 1, kRowLength - 1);
        return true;
    }
    if (key != "DEL") return false;
    // An empty cell sends DEL back to the nearest filled one, past any gaps of a restored row.
    // With C and R typed the cursor is at 2, moves to 1 and clears R there. In a full row it
    // clears index 4 and stays.
    if (row[static_cast<std::size_t>(m_Cursor)].empty()) {
        if (m_Cursor > 0) --m_Cursor;
        while (m_Cursor > 0 && row[static_cast<std::size_t>(m_Cursor)].empty()) --m_Cursor;
    }
    // False only when nothing was left to delete up to the first cell.
    const bool changed = !row[static_cast<std::size_t>(m_Cursor)].empty();
    row[static_cast<std::size_t>(m_Cursor)].clear();
    return changed;
}

bool WordGuessGame::IsCanSubmit() const {
    const Row& row = m_Rows.back();
    return !m_Over && std::none_of(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
}

std::string WordGuessGame::RowText() const { return WordGuessHelper::Join(m_Rows.back()); }

WordGuessGame::SubmitResult WordGuessGame::Submit(const std::function<bool(std::string_view)>& isWord) {
    if (!IsCanSubmit()) return SubmitResult::NotFull;
    const std::string text = RowText();
    if (!isWord(text)) {
        // The row is emptied but not used up, so the player keeps the attempt.
        m_Rows.back() = Row{};
        m_Cursor = 0;
        return SubmitResult::NotAWord;
    }
    // Typed letters are upper case, so the answer must be too. Tested before the row count, so a
    // right sixth guess wins.
    if (text == m_Answer) {
        m_Over = m_Won = true;
        return SubmitResult::Won;
    }
    if (static_cast<int>(m_Rows.size()) >= kRows) {
        m_Over = true;
        return SubmitResult::Lost;
    }
    m_Rows.emplace_back();
    m_Cursor = 0;
    return SubmitResult::Next;
}

WordGuessCache WordGuessGame::ToCache() const {
    WordGuessCache cache;
    cache.word = m_Answer;
    // Includes the row in progress, its empty cells as empty texts, as Restore expects.
    for (const Row& row : m_Rows) cache.wordData.emplace_back(row.begin(), row.end());
    return cache;
}

}  // namespace games::wordguess
