/*
 * Picks the computer's cell in two steps: Collect sorts the empty cells into three overlapping
 * lists, then the difficulty decides in which order and with what chance those lists are tried.
 * Nothing is kept between calls, so the choice depends only on the map, the difficulty and the
 * draws.
 */
#include "games/board/tictactoe/tic_tac_toe_helper.h"

#include "games/board/tictactoe/board_lines.h"

#include <algorithm>

namespace games::tictactoe {

namespace {

constexpr float kEasyBlockChance = 0.6f;
constexpr float kMediumBlockChance = 0.7f;
constexpr float kMediumWinChance = 0.8f;

// A line on which a side has two marks and the third cell empty is completed by that cell.
constexpr int kCompletingCount = 2;

}  // namespace

std::optional<Cell> TicTacToeHelper::GetBotNextMove(const Map& map, hub::GameDifficulty difficulty,
                                                    RandomDraw& random) {
    const Candidates candidates = Collect(map);
    // A full map ends here, so the three policies can rely on candidates.all holding at least one
    // cell.
    if (candidates.all.empty()) return std::nullopt;
    switch (difficulty) {
    case hub::GameDifficulty::Hard:
        return GetHardBotNextMove(candidates, random);
    case hub::GameDifficulty::Medium:
        return GetMediumBotNextMove(candidates, random);
    default:
        return GetEasyBotNextMove(candidates, random);
    }
}

// Empty cells neither count nor block. For the third cell of a row holding red, red, empty, red
// gets 2; with red, blue, empty that row gives both sides 0.
int TicTacToeHelper::GetMaxCount(const Map& map, Cell cell, int side) {
    const int other = OtherSide(side);
    int best = 0;
    for (const BoardLine& line : kBoardLines) {
        if (!Contains(line, cell)) continue;
        int count = 0;
        bool blocked = false;
        for (const Cell& c : line.cells) {
            const int mark = map[c.x][c.y];
            count += mark == side ? 1 : 0;
            blocked = blocked || mark == other;
        }
        best = std::max(best, blocked ? 0 : count);
    }
    return best;
}

TicTacToeHelper::Candidates TicTacToeHelper::Collect(const Map& map) {
    Candidates candidates;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (map[x][y] != TileStateNormal) continue;
            const Cell cell{x, y};
            candidates.all.push_back(cell);
            // One cell may enter both lists: with red on (0,0) and (0,1) and blue on (1,2) and
            // (2,2), cell (0,2) blocks and wins.
            if (GetMaxCount(map, cell, TileStateRed) == kCompletingCount)
                candidates.block.push_back(cell);
            if (GetMaxCount(map, cell, TileStateBlue) == kCompletingCount)
                candidates.win.push_back(cell);
        }
    }
    return candidates;
}

// The list must not be empty, or the upper bound passed to clamp would be -1, below the lower one.
Cell TicTacToeHelper::Pick(const std::vector<Cell>& cells, RandomDraw& random) {
    const int count = static_cast<int>(cells.size());
    // A draw outside [0, count) from a faulty source is held inside the list.
    return cells[std::clamp(random.Range(0, count), 0, count - 1)];
}

// Easy never looks for its own line.
Cell TicTacToeHelper::GetEasyBotNextMove(const Candidates& candidates, RandomDraw& random) {
    // A missed chance can still block, since all includes the block cells: with uniform draws, one
    // block cell among five empty ones is taken in 0.6 + 0.4 / 5 = 0.68 of cases.
    if (!candidates.block.empty() && random.Value() < kEasyBlockChance)
        return Pick(candidates.block, random);
    return Pick(candidates.all, random);
}

// Medium tries to block before it tries to win.
Cell TicTacToeHelper::GetMediumBotNextMove(const Candidates& candidates, RandomDraw& random) {
    if (!candidates.block.empty() && random.Value() < kMediumBlockChance)
        return Pick(candidates.block, random);
    // When both lists have cells, uniform draws take the win here in 0.3 * 0.8 = 0.24 of cases.
    if (!candidates.win.empty() && random.Value() < kMediumWinChance)
        return Pick(candidates.win, random);
    return Pick(candidates.all, random);
}

Cell TicTacToeHelper::GetHardBotNextMove(const Candidates& candidates, RandomDraw& random) {
    // Winning ends the game, so it goes before blocking; no chance is drawn.
    if (!candidates.win.empty()) return Pick(candidates.win, random);
    if (!candidates.block.empty()) return Pick(candidates.block, random);
    return Pick(candidates.all, random);
}

}  // namespace games::tictactoe
