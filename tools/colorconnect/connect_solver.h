#pragma once
// The colour-connect solver: every way to join each pair of end dots by a path of orthogonal
// neighbours so that the paths share no cell and together cover the board, counted up to a
// limit. Two solutions differ when some cell is linked to another neighbour, as the board's
// links tell them apart (a path may run beside itself without linking).
//
// The search grows paths from both of their ends: at each step it takes the end with the fewest
// ways on (a neighbour that is still free, or the other end of its path when that is a
// neighbour) and tries each. A step is undone when it leaves a free cell that fewer than two free
// cells or path ends could link, an unfinished pair whose ends share no free region and are no
// neighbours, or a free region that no pair could fill (one that both ends of a pair touch).
// Each solution is met once, since every branch fixes one more link of it.

#include <cstddef>
#include <utility>
#include <vector>

#include "games/levels/colorconnect/robotic_data.h"

namespace tools {

using ConnectPath = std::vector<games::colorconnect::CellPoint>;

struct ConnectSolveResult {
    int solutions = 0;                // found, at most the limit asked for
    std::vector<ConnectPath> first;   // the first solution's paths, head to tail, in pair order
    std::size_t steps = 0;            // search steps made: a measure of the level's difficulty
    bool gaveUp = false;              // the step limit ended the search before it was done
};

// The solutions of an n × n board with these pairs (head, tail), up to `upTo`, within
// `stepLimit` steps. Pairs whose end dots share a cell or lie off the board have none.
ConnectSolveResult SolveColorConnect(int n, const std::vector<std::pair<games::colorconnect::CellPoint, games::colorconnect::CellPoint>>& pairs,
                                     int upTo = 2, std::size_t stepLimit = 50'000'000);

}  // namespace tools
