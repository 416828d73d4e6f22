#pragma once
// Reading level files: the text of a file is a JSON array of SearchLevelDataConfig; a
// SearchLevelTable holds one difficulty's levels by number, the first entry of a number winning
// over later ones. Free of the engine: tools check level files through the same reader.

#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "framework/util/insertion_ordered_map.h"
#include "games/words/wordsearch/search_level_data_config.h"

namespace games::wordsearch {

// The levels of a level file, in file order. Fails (naming the fault) when the text is no JSON
// array or an entry does not read as a level.
engine::Result<std::vector<SearchLevelDataConfig>> ParseSearchLevels(std::string_view text);

class SearchLevelTable {
public:
    void Clear() { m_Levels.Clear(); }
    // Adds the levels in order, skipping every level whose number is held already; returns the
    // number skipped.
    int Add(const std::vector<SearchLevelDataConfig>& levels);
    // The level of that number, or null.
    const SearchLevelDataConfig* Find(int level) const;
    std::size_t Size() const { return m_Levels.Count(); }
    bool Empty() const { return m_Levels.Empty(); }

private:
    fw::InsertionOrderedMap<int, SearchLevelDataConfig> m_Levels;
};

}  // namespace games::wordsearch
