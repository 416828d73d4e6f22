/*
 * Parses a level file's text and gathers the faults of all its levels as strings, so one run
 * reports as many as it can. CheckSearchLevels stops at a parse error, otherwise passes the first
 * entry of each level number to CheckLevel and counts entries to find repeats and gaps. CheckLevel
 * appends to the same list, going from text to grid shape to words, since the word search needs a
 * well-formed grid.
 */
#include "tools/wordsearch/level_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/utf16.h"
#include "framework/util/text_case.h"
#include "games/words/wordsearch/search_grid.h"
#include "games/words/wordsearch/search_level_table.h"

namespace tools {
namespace {

using games::wordsearch::SearchGrid;
using games::wordsearch::SearchLevelDataConfig;
using games::wordsearch::WordIndex;

// Combining diacritical marks: a letter written as a base and a mark takes two cells.
bool HasCombiningMark(std::string_view text) {
    const std::u16string units = engine::ToUtf16(text);
    return std::any_of(units.begin(), units.end(), [](char16_t u) { return u >= 0x0300 && u <= 0x036F; });
}

// A lower-case letter of ASCII or Latin-1 (the levels' languages): what upper-casing must leave
// none of.
bool HasLowerCaseLetter(std::string_view text) {
    // Only lower-case letters count, so digits, spaces and punctuation pass.
    const std::u16string units = engine::ToUtf16(text);
    return std::any_of(units.begin(), units.end(), [](char16_t u) {
        // U+00DF to U+00FF is the lower-case half of Latin-1, except U+00F7, the division sign.
        return (u >= u'a' && u <= u'z') || (u >= 0x00DF && u <= 0x00FF && u != 0x00F7);
    });
}

// Occurrences of `word` on straight lines of the grid, each direction counted apart.
int Occurrences(const SearchGrid& grid, const std::u16string& word) {
    // Length is in UTF-16 units, one per cell. The word must not be empty: at length 0 the match
    // below succeeds without comparing anything.
    const int length = static_cast<int>(word.size());
    int count = 0;
    for (int x = 0; x < grid.Rows(); ++x) {
        for (int y = 0; y < grid.RowLength(x); ++y) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    // Testing the far end is enough when rows have one length: a straight line
                    // between two inside cells stays inside, so the loop below needs no bounds
                    // check. For 5 letters from (0, 1) with dy = 1, the end is (0, 5).
                    if (!grid.Contains({x + dx * (length - 1), y + dy * (length - 1)})) continue;
                    int i = 0;
                    while (i < length && grid.Unit({x + dx * i, y + dy * i}) == word[static_cast<std::size_t>(i)]) ++i;
                    if (i == length) ++count;
                }
            }
        }
    }
    return count;
}

void CheckLevel(const SearchLevelDataConfig& level, const games::wordsearch::WordMeasure& measure,
                std::vector<std::string>& faults) {
    const std::string where = "level " + std::to_string(level.level) + ": ";
    const auto fault = [&](const std::string& text) { faults.push_back(where + text); };

    if (level.title.empty()) fault("the title is empty");
    // Mixed case is accepted in the file; only what upper-casing leaves behind is a fault.
    if (HasLowerCaseLetter(fw::ToUpperText(level.title))) fault("the title \"" + level.title + "\" keeps a lower-case letter");
    for (const std::string* text : {&level.title, &level.word, &level.answers}) {
        if (HasCombiningMark(*text)) fault("a combining mark in \"" + *text + "\" (letters must be precomposed)");
    }
    // A bad shape ends the check of this level, but the title and mark faults found above are
    // kept.
    const std::string shape = games::wordsearch::GridShapeError(level);
    if (!shape.empty()) {
        fault(shape);
        return;
    }
    const std::vector<std::string> rows = level.GetAnswers();
    if (std::any_of(rows.begin(), rows.end(), [](const std::string& row) { return row.empty(); })) {
        fault("an empty row");
        return;
    }
    const SearchGrid grid(rows);
    const std::vector<std::string> words = level.GetWords();
    std::set<std::u16string> seen;
    for (const std::string& word : words) {
        if (word.empty()) {
            fault("an empty word in \"" + level.word + "\"");
            continue;
        }
        const std::u16string units = engine::ToUtf16(word);
        // A repeated word still goes through the checks below, so its other faults appear once per
        // listing.
        if (!seen.insert(units).second) fault("\"" + word + "\" is listed twice");
        if (fw::ToUpperText(word) != word) fault("\"" + word + "\" is not in upper case");
        const std::u16string reversed(units.rbegin(), units.rend());
        // A palindrome would find itself here, hence the first condition. The whole list is
        // searched, so ROMA and AMOR give two faults, one each.
        if (reversed != units && std::find(words.begin(), words.end(), engine::ToUtf8(reversed)) != words.end()) {
            fault("\"" + word + "\" is another word reversed");
        }
        const int found = Occurrences(grid, units);
        if (found == 0) fault("\"" + word + "\" is not in the grid");
        if (found > 1) fault("\"" + word + "\" is in the grid " + std::to_string(found) + " times");
        // A width equal to the list's is already a fault.
        if (measure(word, games::wordsearch::kMaxFontSize) >= kSearchListWidth) fault("\"" + word + "\" is wider than the list");
    }
    if (std::none_of(words.begin(), words.end(), [](const std::string& w) { return w.empty(); })) {
        const games::wordsearch::WordListLayout layout = games::wordsearch::FitWordList(words, kSearchListWidth, measure);
        if (!layout.fits || layout.fontSize < kSearchReadableSize) {
            fault("the word list needs size " + std::to_string(static_cast<int>(layout.fontSize)) + ", below " +
                  std::to_string(static_cast<int>(kSearchReadableSize)));
        }
    }
}

}  // namespace

std::vector<std::string> CheckSearchLevels(std::string_view text, int count, const games::wordsearch::WordMeasure& measure) {
    std::vector<std::string> faults;
    const auto levels = games::wordsearch::ParseSearchLevels(text);
    if (!levels.Ok()) return {levels.Error()};
    std::map<int, int> entries;
    for (const SearchLevelDataConfig& level : levels.Value()) {
        // Later entries with the same number are only counted, their contents left unchecked.
        if (++entries[level.level] == 1) CheckLevel(level, measure, faults);
        if (level.level < 1 || level.level > count) {
            faults.push_back("level " + std::to_string(level.level) + ": outside 1 to " + std::to_string(count));
        }
    }
    for (const auto& [number, times] : entries) {
        if (times > 1) faults.push_back("level " + std::to_string(number) + ": listed " + std::to_string(times) + " times");
    }
    // With count 3 and entries 1, 1, 4, the faults are 4 outside, 1 listed 2 times, then 2 and 3
    // missing.
    for (int number = 1; number <= count; ++number) {
        if (!entries.contains(number)) faults.push_back("level " + std::to_string(number) + ": missing");
    }
    return faults;
}

}  // namespace tools
