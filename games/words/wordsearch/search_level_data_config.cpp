/*
 * Splits a level's comma-separated strings into words and grid rows and checks that the rows form
 * a rectangle. GridShapeError takes its rows from GetAnswers, so both cut the text the same way.
 */
#include "games/words/wordsearch/search_level_data_config.h"

#include <fmt/format.h>

#include "engine/core/utf16.h"

namespace games::wordsearch {

std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Runs even for empty text, which yields one empty piece; rows.front() in GridShapeError
    // relies on that.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::vector<std::string> SearchLevelDataConfig::GetWords() const { return SplitKeepingEmpty(word, ','); }

std::vector<std::string> SearchLevelDataConfig::GetAnswers() const { return SplitKeepingEmpty(answers, ','); }

std::string GridShapeError(const SearchLevelDataConfig& config) {
    const std::vector<std::string> rows = config.GetAnswers();
    const int columns = engine::Utf16Length(rows.front());
    if (columns < 2) return fmt::format("row 1 has {} cells; a grid needs at least 2 columns", columns);
    // Stops at the first row that differs: "CAT,DO,A" reports row 2 with 2 cells against 3.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const int length = engine::Utf16Length(rows[r]);
        if (length != columns) return fmt::format("row {} has {} cells where row 1 has {}", r + 1, length, columns);
    }
    return {};
}

}  // namespace games::wordsearch
