/*
 * Answers which cells a straight selection covers and where a word lies in the letters. IsLegalEnd
 * and PathBetween work on indexes alone and know no grid bounds, so LettersOf drops cells outside
 * the grid itself. FindWord scans start cells and directions in a fixed order, which decides the
 * result when a word occurs more than once.
 */
#include "games/words/wordsearch/search_grid.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/utf16.h"

namespace games::wordsearch {
namespace {

struct Direction {
    int dx;  // row step
    int dy;  // column step
};
// The order in which a hint tries the directions from a start cell.
constexpr std::array<Direction, 8> kHintDirections{{
    {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1},
}};

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

bool IsLegalEnd(std::optional<WordIndex> start, WordIndex cell) {
    if (!start) return true;
    const int dx = cell.x - start->x, dy = cell.y - start->y;
    // In the start's own row, every cell but the start itself is a legal end.
    if (dx == 0) return dy != 0;
    if (dy == 0) return true;
    return std::abs(dx) == std::abs(dy);
}

std::vector<WordIndex> PathBetween(WordIndex start, WordIndex end) {
    const int dx = end.x - start.x, dy = end.y - start.y;
    if (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy)) return {};
    const int steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<WordIndex> path;
    path.reserve(static_cast<std::size_t>(steps) + 1);
    // Both indexes move by their sign at each step: (0, 3) to (2, 1) gives (0, 3), (1, 2), (2, 1).
    // Equal cells give zero steps and one cell.
    for (int k = 0; k <= steps; ++k) path.push_back({start.x + Sign(dx) * k, start.y + Sign(dy) * k});
    return path;
}

SearchGrid::SearchGrid(const std::vector<std::string>& rows) {
    m_Rows.reserve(rows.size());
    // One UTF-16 unit becomes one cell, so a character that needs a surrogate pair would fill two.
    for (const std::string& row : rows) m_Rows.push_back(engine::ToUtf16(row));
}

bool SearchGrid::Contains(WordIndex cell) const {
    // The row is checked first because RowLength indexes the rows without a bounds check.
    return cell.x >= 0 && cell.x < Rows() && cell.y >= 0 && cell.y < RowLength(cell.x);
}

std::string SearchGrid::Letter(WordIndex cell) const {
    const char16_t unit = Unit(cell);
    return engine::ToUtf8(std::u16string_view(&unit, 1));
}

std::u16string SearchGrid::LettersOf(const std::vector<WordIndex>& cells) const {
    std::u16string letters;
    for (WordIndex cell : cells) {
        if (Contains(cell)) letters.push_back(Unit(cell));
    }
    return letters;
}

std::optional<WordRect> SearchGrid::FindWord(std::u16string_view word) const {
    if (word.empty()) return std::nullopt;
    const int n = static_cast<int>(word.size());
    const int rows = Rows(), columns = Columns();
    for (int x = 0; x < rows; ++x) {
        for (int y = 0; y < RowLength(x); ++y) {
            if (Unit({x, y}) != word.front()) continue;
            for (const Direction d : kHintDirections) {
                const int endX = x + d.dx * (n - 1), endY = y + d.dy * (n - 1);
                // Skips directions the word cannot fit: three letters from (0, 0) going up would
                // end at row -2. `columns` is the first row's length, so Contains below still has
                // to guard against a shorter row.
                if (endX < 0 || endX >= rows || endY < 0 || endY >= columns) continue;
                bool match = true;
                for (int k = 1; k < n && match; ++k) {
                    const WordIndex cell{x + d.dx * k, y + d.dy * k};
                    match = Contains(cell) && Unit(cell) == word[static_cast<std::size_t>(k)];
                }
                // A one-unit word never enters the loop and matches in the first direction, with
                // its end on its start.
                if (match) return WordRect{x, y, endX, endY};
            }
        }
    }
    return std::nullopt;
}

}  // namespace games::wordsearch
