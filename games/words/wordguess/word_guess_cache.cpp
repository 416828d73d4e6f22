/*
 * Checks a saved game before it is restored: the answer first, then the row count, then each row,
 * returning the first fault found as text.
 */
#include "games/words/wordguess/word_guess_cache.h"

#include <algorithm>

#include "games/words/wordguess/word_guess_helper.h"

namespace games::wordguess {
namespace {

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::optional<std::string> WordGuessCacheFault(const WordGuessCache& cache, std::size_t rows) {
    if (cache.word.size() != kRowLength || !std::all_of(cache.word.begin(), cache.word.end(), IsLetter)) {
        return "the answer \"" + cache.word + "\" is not five letters A to Z";
    }
    // At least one row is needed, because the last one becomes the row in progress.
    if (cache.wordData.empty() || cache.wordData.size() > rows) {
        return std::to_string(cache.wordData.size()) + " rows on a board of " + std::to_string(rows);
    }
    for (std::size_t r = 0; r < cache.wordData.size(); ++r) {
        const auto& row = cache.wordData[r];
        // Every row but the last is submitted: of three rows, the first two must be full and the
        // third may have gaps.
        const bool submitted = r + 1 < cache.wordData.size();
        const bool cells = row.size() == kRowLength && std::all_of(row.begin(), row.end(), [&](const std::string& cell) {
                               // The size test comes before the character is read.
                               return cell.empty() ? !submitted : cell.size() == 1 && IsLetter(cell[0]);
                           });
        if (!cells) return "row " + std::to_string(r + 1) + " is not five letters A to Z";
    }
    return std::nullopt;
}

}  // namespace games::wordguess
