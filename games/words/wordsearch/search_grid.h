#pragma once
// The rules of a word-search grid, free of the engine: cells by (row, column), the straight
// selections a drag may make from a start cell, the cells and letters along a selection, and the
// search a hint makes for a word.
//
// A grid holds rows of UTF-16 units, top row first; each unit is one cell. Its column count is the
// first row's length (level data hold rows of one length: GridShapeError).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games::wordsearch {

// A cell: x the row (0 at the top), y the column (0 at the left).
struct WordIndex {
    int x = 0;
    int y = 0;
    friend bool operator==(WordIndex, WordIndex) = default;
};

// The first and last cell of a span: (startX, startY) to (endX, endY) as rows and columns.
struct WordRect {
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;

    WordIndex StartIndex() const { return {startX, startY}; }
    WordIndex EndIndex() const { return {endX, endY}; }
    void SetIndexs(WordIndex start, WordIndex end) { SetStartIndex(start.x, start.y), SetEndIndex(end.x, end.y); }
    void SetStartIndex(int i, int j) { startX = i, startY = j; }
    void SetEndIndex(int i, int j) { endX = i, endY = j; }
    friend bool operator==(const WordRect&, const WordRect&) = default;
};

// Whether `cell` may end a selection begun at `start`: any cell while there is no start; else a
// cell on one of the eight lines through the start (its row, its column, its two diagonals),
// the start itself excluded. Nothing is rounded onto a line.
bool IsLegalEnd(std::optional<WordIndex> start, WordIndex cell);

// The cells from `start` to `end` in that order along a row, a column or a diagonal; the one
// cell when they are equal; empty when the two lie on no common line.
std::vector<WordIndex> PathBetween(WordIndex start, WordIndex end);

class SearchGrid {
public:
    SearchGrid() = default;
    // Rows as UTF-8 texts, top row first.
    explicit SearchGrid(const std::vector<std::string>& rows);

    int Rows() const { return static_cast<int>(m_Rows.size()); }
    // Cells of the first row (0 for a grid without rows).
    int Columns() const { return m_Rows.empty() ? 0 : static_cast<int>(m_Rows.front().size()); }
    // Cells of row `row`'s own length.
    int RowLength(int row) const { return static_cast<int>(m_Rows[static_cast<std::size_t>(row)].size()); }
    bool Contains(WordIndex cell) const;
    // The cell's unit; requires Contains(cell).
    char16_t Unit(WordIndex cell) const { return m_Rows[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)]; }
    // The cell's letter as UTF-8 text; requires Contains(cell).
    std::string Letter(WordIndex cell) const;
    // The letters of the cells in order (cells outside the grid are left out).
    std::u16string LettersOf(const std::vector<WordIndex>& cells) const;

    // Where `word` lies in the grid, as a hint finds it: start cells are the cells holding the
    // word's first unit in reading order (rows from the top, each from the left); from each, the
    // directions up, down, left, right, up-left, up-right, down-left, down-right are tried in this
    // order wherever the whole word fits inside the grid's rows and columns; the first direction
    // in which every unit matches gives the span (a one-unit word starts and ends on its cell).
    // None when the word is empty or lies nowhere.
    std::optional<WordRect> FindWord(std::u16string_view word) const;

private:
    std::vector<std::u16string> m_Rows;
};

}  // namespace games::wordsearch
