/*
 * Builds the list of allowed guesses and tests a guess against it. The vector keeps the order, the
 * set answers Contains, and both hold views, so the texts must outlive the list.
 */
#include "games/words/wordguess/valid_guess_list.h"

#include <array>

#include "games/words/dictionary/all_word_data_config.h"

namespace games::wordguess {
namespace {

// Longer than every dictionary key: a longer guess cannot be one.
constexpr std::size_t kLongestGuess = 32;

}  // namespace

ValidGuessList ValidGuessList::FromDictionary() {
    // May die with this function, as the keys view constant texts and not the map.
    dictionary::AllWordDataConfig dictionary;
    std::vector<std::string_view> words;
    words.reserve(dictionary.data().Count());
    for (const auto& [key, record] : dictionary.data()) words.push_back(key);
    return FromWords(std::move(words));
}

ValidGuessList ValidGuessList::FromWords(std::vector<std::string_view> words) {
    ValidGuessList list;
    list.m_Set.reserve(words.size());
    // Must come before the move below, which takes the words away.
    list.m_Set.insert(words.begin(), words.end());
    list.m_Words = std::move(words);
    return list;
}

bool ValidGuessList::Contains(std::string_view guess) const {
    // Also keeps the copy below within its 32 characters.
    if (guess.size() > kLongestGuess) return false;
    std::array<char, kLongestGuess> lower{};
    for (std::size_t i = 0; i < guess.size(); ++i) {
        const char c = guess[i];
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Limited to the guess's length, leaving the buffer's zero padding out of the comparison.
    return m_Set.contains(std::string_view(lower.data(), guess.size()));
}

}  // namespace games::wordguess
