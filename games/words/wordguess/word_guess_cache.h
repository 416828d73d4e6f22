#pragma once
// WordGuessCache: an unfinished word-guess game as the preference store keeps it (JSON through
// hub::SaveData, one per difficulty and language group): "word", the answer in upper case, then
// "wordData", every row so far (the submitted guesses, then the row in progress), each five
// one-letter texts, "" for an empty cell.

#include <optional>
#include <string>
#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::wordguess {

struct WordGuessCache {
    std::string word;
    std::vector<std::vector<std::string>> wordData;

    static void DescribeJson(fw::JsonFields<WordGuessCache>& f) {
        f.Add("word", &WordGuessCache::word).Add("wordData", &WordGuessCache::wordData);
    }
};

// What makes a saved game unplayable on a board of `rows` rows, or none: an answer that is not
// five letters A to Z, no rows or more than the board has, a row that is not five cells of one
// letter A to Z or empty, a submitted row with an empty cell.
std::optional<std::string> WordGuessCacheFault(const WordGuessCache& cache, std::size_t rows);

}  // namespace games::wordguess
