#pragma once
// The geometry of the letter grid, free of the engine's scene: the cell size and spacing that
// fit a grid to its width, the letter size, and the hit areas that turn a point of the stroke
// layer into a cell.
//
// Units are canvas units. The stroke layer's origin is the grid's top-left corner, x grows to the
// right and y upwards, so a grid `width` wide and `height` high covers x 0..width, y -height..0.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "games/words/wordsearch/search_grid.h"

namespace games::wordsearch {

inline constexpr float kCellMaxWith = 120;      // the cell size at the reference width
inline constexpr float kReferenceWidth = 950;  // grid width at which a cell is kCellMaxWith
inline constexpr float kSpacingMin = 50;
inline constexpr float kPadding = 130;  // the grid's width minus the width its cells span

struct CellMetrics {
    float cellSize = 0;
    float spacing = 0;
};

// The cells of a grid `width` wide with `columns` columns (at least 2): cells of width / 950 x 120
// when the spacing left over is at least 50, else spacing 50 and cells shrunk to share the rest;
// either way the cells and gaps span width - 130.
CellMetrics GetCellWithAndSpacing(float width, int columns);

// A cell's letter size: cellSize / 120 x 110, kept within 60 to 110.
float LetterFontSize(float cellSize);

// Where a cell lies in its grid.
enum class EdgeType { Top = 0, bom = 1, Left = 2, Right = 3, leftTop = 4, RightTop = 5, LeftBom = 6, RightBom = 7, Center = 8 };

// Row 0 is the top edge (its middle cells Top, also on a one-row grid), the last row the bottom
// edge, column 0 and the row's last column the sides; a corner takes both.
EdgeType IsEdgeWord(int row, int column, int rows, int columns);

// A cell's centre and the corners of its hit area.
struct WordPosRange {
    engine::Vector2 centerPos;
    engine::Vector2 minPos;
    engine::Vector2 maxPos;
};

// The hit area of a cell centred at `centre` with spacing `spacing`: spacing either way of the
// centre, stretched to the grid's own edge (x 0 or width, y 0 or -height) on the edges it lies on.
WordPosRange MakeWordPosRange(EdgeType type, engine::Vector2 centre, float width, float height, float spacing);

using WordPosRanges = std::vector<std::vector<WordPosRange>>;

// The hit areas of every cell from the cells' centres (rows from the top, each from the left);
// a row without cells is left out.
WordPosRanges BuildWordPosRanges(const std::vector<std::vector<engine::Vector2>>& centres, float width, float height,
                                 float spacing);

struct CellHit {
    WordIndex index;
    engine::Vector2 centre;
};

// The cell under `point`: rows are taken from the top, skipping a row while the point lies below
// its first cell's minPos.y; in a row not skipped the first cell from the left whose maxPos.x is
// not left of the point is the result. So rows split spacing below the upper row's centres and
// columns spacing right of the left column's centres; a point above the grid falls into the top
// row and one left of it into the first column, while a point below -height or right of width
// hits nothing.
std::optional<CellHit> GetWordPosByLocalPos(const WordPosRanges& ranges, engine::Vector2 point);

// The height of the page's board rectangle for a grid of `columns` x `rows` in a rectangle `width`
// wide: (width - 130) / columns x rows + 130.
float BoardRectHeight(float width, int columns, int rows);

}  // namespace games::wordsearch
