/*
 * Compares typed letters with an answer and keeps no state between calls. CheckWord judges a
 * single cell, while the three set builders scan whole rows for the keyboard. GetIncludeWord runs
 * GetRightWord first and leaves out what it found, which keeps the sets apart. Letters are
 * compared as exact text, so both sides must already agree in case.
 */
#include "games/words/wordguess/word_guess_helper.h"

#include <algorithm>

namespace games::wordguess {
namespace {

bool Holds(const std::vector<std::string>& list, std::string_view letter) {
    return std::find(list.begin(), list.end(), letter) != list.end();
}

}  // namespace

std::vector<std::string> WordGuessHelper::SplitWord(std::string_view word) {
    std::vector<std::string> letters;
    letters.reserve(word.size());
    for (char c : word) letters.emplace_back(1, c);
    return letters;
}

WordState WordGuessHelper::CheckWord(std::span<const std::string> rightWords, int index, std::string_view words) {
    if (rightWords.empty() || words.empty() || index < 0 || static_cast<std::size_t>(index) >= rightWords.size()) {
        return WordState::Normal;
    }
    // Position is tested before presence. With the answer APPLE, a row starting PPP gives Include,
    // Correct, Correct: no P is used up by another.
    if (rightWords[static_cast<std::size_t>(index)] == words) return WordState::Correct;
    if (std::find(rightWords.begin(), rightWords.end(), words) != rightWords.end()) return WordState::Include;
    return WordState::UnInclude;
}

std::vector<Row> WordGuessHelper::GetSubmitWordGuessData(std::span<const Row> data) {
    // Also keeps end() - 1 from being formed on an empty span.
    if (data.size() <= 1) return {};
    return {data.begin(), data.end() - 1};
}

std::vector<std::string> WordGuessHelper::GetRightWord(std::string_view rightWord, std::span<const Row> words) {
    const std::vector<std::string> answer = SplitWord(rightWord);
    std::vector<std::string> found;
    // Going by answer position first puts the result in the answer's order, not in that of the
    // rows.
    for (std::size_t i = 0; i < answer.size(); ++i) {
        for (const Row& row : words) {
            if (i < row.size() && row[i] == answer[i] && !Holds(found, row[i])) found.push_back(row[i]);
        }
    }
    return found;
}

std::vector<std::string> WordGuessHelper::GetIncludeWord(std::string_view rightWord, std::span<const Row> words) {
    const std::vector<std::string> answer = SplitWord(rightWord);
    // Taken over all rows beforehand, so a letter misplaced in row one but placed right in row two
    // is left out here.
    const std::vector<std::string> right = GetRightWord(rightWord, words);
    std::vector<std::string> found;
    for (const Row& row : words) {
        for (const std::string& letter : row) {
            if (!Holds(found, letter) && Holds(answer, letter) && !Holds(right, letter)) found.push_back(letter);
        }
    }
    return found;
}

std::vector<std::string> WordGuessHelper::GetUnIncludeWord(std::string_view rightWord, std::span<const Row> words) {
    const std::vector<std::string> answer = SplitWord(rightWord);
    std::vector<std::string> found;
    for (const Row& row : words) {
        for (const std::string& letter : row) {
            // An empty cell would enter this set as a letter, so the rows are expected to be full.
            if (!Holds(found, letter) && !Holds(answer, letter)) found.push_back(letter);
        }
    }
    return found;
}

std::vector<std::string> WordGuessHelper::ParseAnswerList(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= text.size()) {
        // For "AB\r\nCD" the ends are 2, 3 and 6: AB, an empty piece, CD. Then start is 7, past
        // the size, and the loop stops.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) entries.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::string WordGuessHelper::Join(const Row& row) {
    std::string text;
    for (const std::string& letter : row) text += letter;
    return text;
}

}  // namespace games::wordguess
