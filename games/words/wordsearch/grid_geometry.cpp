/*
 * Sizes the letter grid and turns a point on it into a cell. GetCellWithAndSpacing fits cells and
 * gaps to the width; once the cells are placed, BuildWordPosRanges makes a hit area from each
 * centre, and GetWordPosByLocalPos searches these areas. The search relies on the rows running
 * from top to bottom and the cells from left to right.
 */
#include "games/words/wordsearch/grid_geometry.h"

#include <algorithm>

namespace games::wordsearch {

CellMetrics GetCellWithAndSpacing(float width, int columns) {
    const float c = width / kReferenceWidth * kCellMaxWith;
    const float available = width - kPadding;
    // Returns before the division by `count - 1`, which would be zero for one column.
    if (columns < 2) return {std::min(c, available), kSpacingMin};  // level data hold at least 2 columns
    const float count = static_cast<float>(columns);
    if (c * count < available) {
        // At width 950 the cells may span 820. Five columns of 120 leave 220 for four gaps, so the
        // spacing is 55 and is kept; six leave 100 for five gaps, 20 each, which is too tight.
        const float s = (available - c * count) / (count - 1);
        if (s >= kSpacingMin) return {c, s};
    }
    // Six columns at width 950 give (820 - 250) / 6 = 95. The size stays positive only while the
    // gaps alone take less than width - 130.
    return {(available - (count - 1) * kSpacingMin) / count, kSpacingMin};
}

float LetterFontSize(float cellSize) { return std::clamp(cellSize / kCellMaxWith * 110.0f, 60.0f, 110.0f); }

// The first row and column are tested before the last, so the cells of a single-column grid count
// as left ones.
EdgeType IsEdgeWord(int row, int column, int rows, int columns) {
    const bool first = column == 0, last = column == columns - 1;
    if (row == 0) return first ? EdgeType::leftTop : last ? EdgeType::RightTop : EdgeType::Top;
    if (row == rows - 1) return first ? EdgeType::LeftBom : last ? EdgeType::RightBom : EdgeType::bom;
    return first ? EdgeType::Left : last ? EdgeType::Right : EdgeType::Center;
}

WordPosRange MakeWordPosRange(EdgeType type, engine::Vector2 c, float width, float height, float g) {
    float left = c.x - g, right = c.x + g, bottom = c.y - g, top = c.y + g;
    switch (type) {
    case EdgeType::Top: top = 0; break;
    case EdgeType::bom: bottom = -height; break;
    case EdgeType::Left: left = 0; break;
    case EdgeType::Right: right = width; break;
    case EdgeType::leftTop: left = 0, top = 0; break;
    case EdgeType::RightTop: right = width, top = 0; break;
    case EdgeType::LeftBom: left = 0, bottom = -height; break;
    case EdgeType::RightBom: right = width, bottom = -height; break;
    case EdgeType::Center: break;
    }
    return {c, {left, bottom}, {right, top}};
}

WordPosRanges BuildWordPosRanges(const std::vector<std::vector<engine::Vector2>>& centres, float width, float height,
                                 float spacing) {
    WordPosRanges ranges;
    const int rows = static_cast<int>(centres.size());
    for (int r = 0; r < rows; ++r) {
        const std::vector<engine::Vector2>& row = centres[static_cast<std::size_t>(r)];
        if (row.empty()) continue;
        std::vector<WordPosRange>& out = ranges.emplace_back();
        const int columns = static_cast<int>(row.size());
        for (int c = 0; c < columns; ++c) {
            // The column count is the row's own, so the last cell of a shorter row still reaches
            // the right edge.
            out.push_back(MakeWordPosRange(IsEdgeWord(r, c, rows, columns), row[static_cast<std::size_t>(c)], width, height, spacing));
        }
    }
    return ranges;
}

std::optional<CellHit> GetWordPosByLocalPos(const WordPosRanges& ranges, engine::Vector2 point) {
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const std::vector<WordPosRange>& row = ranges[r];
        if (row.empty() || point.y < row.front().minPos.y) continue;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Only the right bound is tested, so gaps between areas belong to the next column.
            // With centres at x 125 and 300 and spacing 55, the first area ends at 180 and the
            // second starts at 245; a point at 190 hits the second.
            if (point.x > row[c].maxPos.x) continue;
            return CellHit{{static_cast<int>(r), static_cast<int>(c)}, row[c].centerPos};
        }
    }
    return std::nullopt;
}

float BoardRectHeight(float width, int columns, int rows) {
    // Width 950 with 5 columns and 8 rows gives 820 / 5 x 8 + 130 = 1442; `columns` must not be 0.
    return (width - kPadding) / static_cast<float>(columns) * static_cast<float>(rows) + kPadding;
}

}  // namespace games::wordsearch
