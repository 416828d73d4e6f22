/*
 * Holds the rules and the computer's choice of column as functions over a map, none of which
 * changes the map it is given. GetDropIndex finds where a disc lands, and GetMapLinePoint finds a
 * finished four. For the computer, GetBotStepIndex tries each open column through GetLinePossibly,
 * which drops a disc on a copy and counts the discs in the open windows through it. Chance enters
 * only through the RandomDraw passed in.
 */
#include "games/board/fourinrow/in_row_helper.h"

#include <algorithm>

namespace games::fourinrow {
namespace {

struct Step {
    int dc;
    int dr;
};

// The directions the line scan tries at each cell, in order: up, right, up-right, down-right.
constexpr Step kLineSteps[] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
// The directions of open windows: up, then to the right (right, up-right, down-right), then to the
// left (up-left, down-left).
constexpr Step kWindowSteps[] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Testing the far end is enough, because the start is on the map and the map is a rectangle. From
// column 4 a step to the right would end at 4 + 3 = 7, beyond the last column 6.
constexpr bool Fits(int column, int row, Step s) {
    return OnMap(column + s.dc * (kLineLength - 1), row + s.dr * (kLineLength - 1));
}

constexpr float kEasyBlockChance = 0.3f;
constexpr float kMediumBlockChance = 0.6f;

// The list must not be empty, or there would be no valid index to hold the draw to;
// GetBotStepIndex checks this before each call.
int Pick(const std::vector<int>& columns, RandomDraw& random) {
    const int count = static_cast<int>(columns.size());
    // A draw outside [0, count) from a faulty source is held inside the list.
    return columns[static_cast<std::size_t>(std::clamp(random.Range(0, count), 0, count - 1))];
}

}  // namespace

bool InRowHelper::CheckMapFulled(const InRowMap& map) {
    for (const auto& column : map)
        for (int cell : column)
            if (cell == InRotDotEmpty) return false;
    return true;
}

bool InRowHelper::CheckLineFull(const InRowMap& map, int column) { return GetDropIndex(map, column) < 0; }

int InRowHelper::GetDropIndex(const InRowMap& map, int column) {
    if (column < 0 || column >= kColumns) return -1;
    // Row 0 is the bottom, so the first empty cell going up is where the disc comes to rest. A
    // full column and a column off the map both give -1.
    for (int row = 0; row < kRows; ++row)
        if (map[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] == InRotDotEmpty) return row;
    return -1;
}

std::vector<InRowCell> InRowHelper::GetMapLinePoint(const InRowMap& map, int side) {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (map[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] != side) continue;
            // Four directions suffice, since a line is met first at its left end, or at its lowest
            // cell if upright. The falling diagonal (2,3), (3,2), (4,1), (5,0) is found at (2,3)
            // with step (1,-1) and returned as (2,3) and (5,0).
            for (Step s : kLineSteps) {
                if (!Fits(c, r, s)) continue;
                bool all = true;
                for (int k = 1; k < kLineLength && all; ++k)
                    all = map[static_cast<std::size_t>(c + s.dc * k)][static_cast<std::size_t>(r + s.dr * k)] == side;
                if (all) return {{c, r}, {c + s.dc * (kLineLength - 1), r + s.dr * (kLineLength - 1)}};
            }
        }
    }
    return {};
}

std::vector<InRowWindow> InRowHelper::GetMapCanLinePoints(const InRowMap& map, int side) {
    std::vector<InRowWindow> windows;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            // A window has to begin at one of the side's own discs, so an empty map yields none.
            if (map[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] != side) continue;
            for (Step s : kWindowSteps) {
                if (!Fits(c, r, s)) continue;
                InRowWindow window;
                bool open = true;
                for (int k = 0; k < kLineLength; ++k) {
                    const int cc = c + s.dc * k, rr = r + s.dr * k;
                    const int value = map[static_cast<std::size_t>(cc)][static_cast<std::size_t>(rr)];
                    // One disc of the other side closes the window, as it can no longer become a
                    // four.
                    open = open && (value == side || value == InRotDotEmpty);
                    window[static_cast<std::size_t>(k)] = {cc, rr, value};
                }
                // The same four cells can be listed twice, once from each end of a diagonal;
                // callers that only ask whether a window exists are not affected.
                if (open) windows.push_back(window);
            }
        }
    }
    return windows;
}

bool InRowHelper::CheckLineFullCount(const InRowMap& map, int column, int row, int side, int count) {
    for (const InRowWindow& window : GetMapCanLinePoints(map, side)) {
        bool holds = false;
        int own = 0;
        for (const InRowPoint& p : window) {
            holds = holds || (p.column == column && p.row == row);
            own += p.value == side ? 1 : 0;
        }
        // The count must match exactly: a window with three own discs and one empty cell answers
        // to 3, not to 2.
        if (holds && own == count) return true;
    }
    return false;
}

bool InRowHelper::GetLinePossibly(const InRowMap& map, int column, int side, int count) {
    // The row is needed afterwards too, so that only windows through the new disc count and not
    // older ones elsewhere.
    const int row = GetDropIndex(map, column);
    if (row < 0) return false;
    InRowMap copy = CopyMap(map);
    copy[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = side;
    return CheckLineFullCount(copy, column, row, side, count);
}

float InRowHelper::BlockChance(hub::GameDifficulty difficulty) {
    switch (difficulty) {
    case hub::GameDifficulty::Hard: return 1.0f;
    case hub::GameDifficulty::Medium: return kMediumBlockChance;
    default: return kEasyBlockChance;
    }
}

// Blue is the computer. It prefers a winning column, then blocking red, then making three, then
// two, then any open column. A column may stand in several lists, and the first list used decides.
// A full map gives -1.
int InRowHelper::GetBotStepIndex(hub::GameDifficulty difficulty, const InRowMap& map, RandomDraw& random) {
    std::vector<int> all, twos, threes, wins, blocks;
    for (int column = 0; column < kColumns; ++column) {
        if (CheckLineFull(map, column)) continue;
        all.push_back(column);
        if (GetLinePossibly(map, column, InRotDotBlue, 2)) twos.push_back(column);
        if (GetLinePossibly(map, column, InRotDotBlue, 3)) threes.push_back(column);
        if (GetLinePossibly(map, column, InRotDotBlue, 4)) wins.push_back(column);
        // Tries red's disc in the same cell blue would take, so a hit means that blue's drop there
        // blocks a four.
        if (GetLinePossibly(map, column, InRotDotRed, 4)) blocks.push_back(column);
    }
    if (all.empty()) return -1;
    if (!wins.empty()) return Pick(wins, random);
    if (!blocks.empty()) {
        // Hard blocks without a draw: a draw of exactly 1 would otherwise let red through.
        const float chance = BlockChance(difficulty);
        // On Medium a draw of 0.45 is below 0.6 and blocks, while 0.7 moves on to the threes. Hard
        // skips this draw, so a scripted source must supply one value fewer there.
        if (chance >= 1.0f || random.Value() < chance) return Pick(blocks, random);
    }
    if (!threes.empty()) return Pick(threes, random);
    if (!twos.empty()) return Pick(twos, random);
    return Pick(all, random);
}

}  // namespace games::fourinrow
