#pragma once
// SearchLevelDataConfig: one word-search level as a level file holds it. The member names are
// also the JSON member names, in this order. `word` lists the words to find, comma-separated, in
// the order the word list shows them; `answers` is the letter grid, one comma-separated entry per
// row, top row first, each UTF-16 unit of an entry one cell. Letters are compared exactly (case
// included), so level files hold precomposed letters (one unit for "Ñ", "Ç", "Ã").
//
// Plain data, free of the engine: tools read level files through it too.

#include <string>
#include <string_view>
#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::wordsearch {

struct SearchLevelDataConfig {
    int level = 0;  // counted from 1 within one difficulty
    std::string title;
    std::string word;
    std::string answers;

    // `word` split at every comma; empty pieces stay ("CAT,DOG," gives three words).
    std::vector<std::string> GetWords() const;
    // `answers` split at every comma; empty pieces stay.
    std::vector<std::string> GetAnswers() const;

    static void DescribeJson(fw::JsonFields<SearchLevelDataConfig>& f) {
        f.Add("level", &SearchLevelDataConfig::level)
            .Add("title", &SearchLevelDataConfig::title)
            .Add("word", &SearchLevelDataConfig::word)
            .Add("answers", &SearchLevelDataConfig::answers);
    }
};

// `text` split at every `separator`; n separators give n + 1 pieces, empty ones included.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator);

// Why the level's grid cannot be played, or empty when it can: a grid needs at least one row,
// at least two columns (the cell spacing divides by columns - 1) and rows of one length.
std::string GridShapeError(const SearchLevelDataConfig& config);

}  // namespace games::wordsearch
