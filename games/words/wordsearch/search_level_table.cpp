/*
 * Turns level-file text into a list of levels and stores such lists by level number.
 * ParseSearchLevels is all or nothing: one unreadable entry fails the whole text and drops the
 * entries read before it. Standard exceptions raised while reading come back as failed results.
 */
#include "games/words/wordsearch/search_level_table.h"

#include <exception>
#include <string>

#include "framework/runtime/json_value.h"

namespace games::wordsearch {

engine::Result<std::vector<SearchLevelDataConfig>> ParseSearchLevels(std::string_view text) {
    try {
        const fw::JsonValue json = fw::JsonValue::parse(text);
        if (!json.is_array()) return engine::Fail("the text is no JSON array of levels");
        std::vector<SearchLevelDataConfig> levels;
        levels.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            SearchLevelDataConfig level;
            // A try of its own lets the message name the entry, counted from 1: json[0] is "entry
            // 1".
            try {
                fw::ReadJson(json[i], level);
            } catch (const std::exception& e) {
                return engine::Fail("entry " + std::to_string(i + 1) + " is no level: " + e.what());
            }
            levels.push_back(std::move(level));
        }
        return levels;
    } catch (const std::exception& e) {
        return engine::Fail(std::string("the text is no JSON: ") + e.what());
    }
}

int SearchLevelTable::Add(const std::vector<SearchLevelDataConfig>& levels) {
    int skipped = 0;
    for (const SearchLevelDataConfig& level : levels) {
        // A repeated number counts as skipped whether its first holder came from this call or an
        // earlier one.
        if (!m_Levels.TryAdd(level.level, level)) ++skipped;
    }
    return skipped;
}

const SearchLevelDataConfig* SearchLevelTable::Find(int level) const {
    return m_Levels.Find(level);
}

}  // namespace games::wordsearch
