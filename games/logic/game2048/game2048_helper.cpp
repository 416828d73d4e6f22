/*
 * Works out a 2048 move in two passes over plain number maps. GetMovedMap turns rows or columns
 * into lines whose index 0 is the wall and lets MoveLine count how far the tiles travel; Replay
 * then applies those counts to a copy of the board and yields the glides, the points and the
 * resulting values. The two passes must handle tiles in the same order, from the wall outwards, or
 * a tile would land on a cell that is not yet free. New tiles come from GetNextNumber, which
 * leaves the choice of cell to GetNextCell. No state is kept between calls.
 */
#include "games/logic/game2048/game2048_helper.h"

#include <algorithm>

#include "hub/save_data.h"

namespace games::game2048 {
namespace {

// The cell `steps` cells from `from` towards the wall of `direction`.
Cell Towards(Cell from, int direction, int steps) {
    // x is the row and y the column, and row 0 is the bottom one, so moving up adds to x. The
    // result may lie off the board; Replay tests it.
    switch (direction) {
    case MOVE_UP: return {from.x + steps, from.y};
    case MOVE_DOWN: return {from.x - steps, from.y};
    case MOVE_LEFT: return {from.x, from.y - steps};
    case MOVE_RIGHT: return {from.x, from.y + steps};
    default: return from;
    }
}

// The cells of a replay in visiting order: from the wall outwards.
std::vector<Cell> VisitOrder(int direction) {
    // The order along the axis of travel is what matters: a tile must have left or merged before
    // the tile behind it is looked at. Down and left use the plain ascending order.
    std::vector<Cell> cells;
    cells.reserve(kSize * kSize);
    for (int i = 0; i < kSize; ++i) {
        const int row = direction == MOVE_UP ? kSize - 1 - i : i;
        for (int j = 0; j < kSize; ++j) {
            const int column = direction == MOVE_RIGHT ? kSize - 1 - j : j;
            cells.push_back({row, column});
        }
    }
    return cells;
}

// The list must not be empty, since the upper bound n - 1 would then be -1. The reference points
// into the list, so callers copy the cell out before a local list ends.
template <class T>
const T& Pick(const std::vector<T>& items, RandomDraw& random) {
    const int n = static_cast<int>(items.size());
    // A faulty draw is clamped into the list.
    return items[static_cast<std::size_t>(std::clamp(random.Range(0, n), 0, n - 1))];
}

}  // namespace

// For example, [2, 0, 2, 2] becomes [4, 2, 0, 0] with steps {0, 0, 2, 2} and 4 points: index 2
// slides once and merges, index 3 slides twice and stops at the 4. In [2, 2, 4, 8] the merges
// chain, giving steps {0, 1, 2, 3} and 4 + 8 + 16 = 28 points.
int Game2048Helper::MoveLine(Line& line, Line& steps) {
    int points = 0;
    steps = Line{};
    for (int i = 1; i < kSize; ++i) {
        const int v = line[i];
        if (v == 0) continue;
        int at = i;
        int travelled = 0;
        while (at > 0) {
            int& next = line[at - 1];
            if (next == 0) {
                next = v;
                line[at] = 0;
                --at;
                ++travelled;
            } else if (next == v) {
                // The doubled value is left unmarked in the line, so a later i can merge into it.
                // The loop ends here, which keeps v valid as the value of the moving tile.
                next = 2 * v;
                line[at] = 0;
                points += 2 * v;
                ++travelled;
                break;
            } else {
                break;
            }
        }
        steps[i] = travelled;
    }
    return points;
}

// The same index mapping is used for reading and writing, so each count is stored at the cell its
// tile starts from. Moving up with 2 in rows 0 and 3, the line is [2, 0, 0, 2] and row 0 gets 3
// steps.
void Game2048Helper::SlideAndCombineColumn(const NumberMap& map, int column, NumberMap& moved, bool up) {
    Line line{}, steps{};
    for (int i = 0; i < kSize; ++i) line[i] = map[up ? kSize - 1 - i : i][column];
    MoveLine(line, steps);
    for (int i = 0; i < kSize; ++i) moved[up ? kSize - 1 - i : i][column] = steps[i];
}

void Game2048Helper::SlideAndCombineRow(const NumberMap& map, int row, NumberMap& moved, bool right) {
    Line line{}, steps{};
    for (int i = 0; i < kSize; ++i) line[i] = map[row][right ? kSize - 1 - i : i];
    MoveLine(line, steps);
    for (int i = 0; i < kSize; ++i) moved[row][right ? kSize - 1 - i : i] = steps[i];
}

// A result of all zeros also means that the board cannot move in this direction.
NumberMap Game2048Helper::GetMovedMap(const NumberMap& map, int direction) {
    NumberMap moved{};
    for (int i = 0; i < kSize; ++i) {
        switch (direction) {
        case MOVE_UP: SlideAndCombineColumn(map, i, moved, true); break;
        case MOVE_DOWN: SlideAndCombineColumn(map, i, moved, false); break;
        case MOVE_LEFT: SlideAndCombineRow(map, i, moved, false); break;
        case MOVE_RIGHT: SlideAndCombineRow(map, i, moved, true); break;
        default: return moved;
        }
    }
    return moved;
}

MoveReplay Game2048Helper::Replay(const NumberMap& map, const NumberMap& moved, int direction) {
    MoveReplay replay;
    replay.after = map;
    for (const Cell from : VisitOrder(direction)) {
        const int steps = moved[from.x][from.y];
        // Read from the board being replayed, not from map: earlier tiles have already moved. With
        // a matching step map this is still the tile's own value, because nothing lands on a cell
        // before it is visited.
        const int value = replay.after[from.x][from.y];
        if (steps <= 0 || value == 0) continue;
        const Cell to = Towards(from, direction, steps);
        if (!OnBoard(to.x, to.y)) continue;
        int& target = replay.after[to.x][to.y];
        Glide glide{from, to, steps, value, false};
        if (target == 0) {
            target = value;
        } else if (target == value) {
            // In a chain the target already holds an earlier merge. For [2, 2, 4, 8] moving left,
            // column 0 goes 4, 8, 16 over three glides, each carrying the value shown once it
            // lands.
            target = 2 * value;
            glide.value = target;
            glide.merged = true;
            replay.points += target;
            replay.merged = true;
        } else {
            continue;  // a step map that does not belong to this board: the tile stays
        }
        replay.after[from.x][from.y] = 0;
        replay.maxSteps = std::max(replay.maxSteps, steps);
        replay.glides.push_back(glide);
    }
    return replay;
}

std::vector<Cell> Game2048Helper::GetGameStartCell(hub::GameDifficulty difficulty, RandomDraw& random) {
    switch (difficulty) {
    case hub::GameDifficulty::Easy: {
        const float v = random.Value();
        const int a = random.Range(0, kSize);
        const int b = random.Range(0, kSize);
        int c = random.Range(0, kSize);
        while (c == b) c = random.Range(0, kSize);
        // Both tiles share a row or a column, so the two equal Easy tiles can merge with the first
        // swipe along it.
        if (v < 0.5f) return {{a, b}, {a, c}};
        return {{b, a}, {c, a}};
    }
    case hub::GameDifficulty::Medium:
    case hub::GameDifficulty::Hard: {
        const int a = random.Range(0, kSize);
        const int b = random.Range(0, kSize);
        int c = random.Range(0, kSize);
        int d = random.Range(0, kSize);
        while (c == a) c = random.Range(0, kSize);
        while (d == b) d = random.Range(0, kSize);
        // The cells differ in both row and column, so the first swipe cannot merge the two tiles.
        return {{a, b}, {c, d}};
    }
    default: return {};
    }
}

std::pair<int, int> Game2048Helper::GetGameStartValues(hub::GameDifficulty difficulty) {
    return difficulty == hub::GameDifficulty::Hard ? std::pair{2, 4} : std::pair{2, 2};
}

std::optional<std::pair<Cell, int>> Game2048Helper::GetNextNumber(hub::GameDifficulty difficulty,
                                                                  const std::vector<Cell>& emptyCells, int largest,
                                                                  RandomDraw& random) {
    // Tested before any draw, so a full board uses up no random number.
    if (emptyCells.empty()) return std::nullopt;
    const float p = largest <= 127 ? 0.25f : 0.5f;
    // The value is drawn before the cell, an order that a scripted source depends on. A draw of
    // 0.3 gives 2 while the largest tile is 64, but 4 once it is 128.
    const int value = random.Value() < p ? 4 : 2;
    return std::pair{GetNextCell(difficulty, emptyCells, random), value};
}

Cell Game2048Helper::GetNextCell(hub::GameDifficulty difficulty, const std::vector<Cell>& emptyCells,
                                 RandomDraw& random) {
    if (emptyCells.empty()) return hub::kNoCell;
    std::vector<Cell> inner, edge;
    for (const Cell cell : emptyCells) (IsInnerCell(cell) ? inner : edge).push_back(cell);
    switch (difficulty) {
    case hub::GameDifficulty::Easy: return Pick(edge.empty() ? emptyCells : edge, random);
    case hub::GameDifficulty::Medium:
    case hub::GameDifficulty::Hard: {
        const float chance = difficulty == hub::GameDifficulty::Medium ? 0.3f : 0.6f;
        // The chance is drawn only when an inner cell is empty, so the number of draws depends on
        // the board.
        if (!inner.empty() && random.Value() < chance) return Pick(inner, random);
        return Pick(edge.empty() ? emptyCells : edge, random);
    }
    default: return Pick(emptyCells, random);
    }
}

std::vector<Cell> Game2048Helper::GetEmptyCells(const NumberMap& map) {
    std::vector<Cell> cells;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            if (map[row][column] == 0) cells.push_back({row, column});
        }
    }
    return cells;
}

int Game2048Helper::GetLargest(const NumberMap& map) {
    int largest = 0;
    for (const auto& row : map) largest = std::max(largest, *std::max_element(row.begin(), row.end()));
    return largest;
}

bool Game2048Helper::CheckCanMove(const NumberMap& map, int value, int row, int column) {
    constexpr int kDx[] = {1, -1, 0, 0};
    constexpr int kDy[] = {0, 0, -1, 1};
    for (int k = 0; k < 4; ++k) {
        const int r = row + kDx[k], c = column + kDy[k];
        if (!OnBoard(r, c)) continue;
        // An empty neighbour is enough, whatever the value.
        if (map[r][c] == 0 || map[r][c] == value) return true;
    }
    return false;
}

// Empty cells need no test of their own: on a board with tiles and gaps, some tile borders a gap
// and CheckCanMove finds it. A board without tiles counts as finished.
bool Game2048Helper::GetGameFinished(const NumberMap& map) {
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const int value = map[row][column];
            if (value != 0 && CheckCanMove(map, value, row, column)) return false;
        }
    }
    return true;
}

void Game2048Helper::UpdateScore(hub::GameDifficulty difficulty) { hub::SaveData::UpdateGame2048BestScores(difficulty); }

void Game2048Helper::RefreshScore(hub::GameDifficulty difficulty, int score) {
    hub::SaveData::UpdateGame2048MaxScoreInToday(difficulty, score);
    hub::SaveData::UpdateGame2048MaxScoreInWeek(difficulty, score);
    hub::SaveData::UpdateGame2048MaxScoreInAllTime(difficulty, score);
}

}  // namespace games::game2048
