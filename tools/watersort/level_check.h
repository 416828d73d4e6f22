#pragma once
// Water-sort level content: the solver, the checker of the shipped table and the generator's
// draws, all moving water by the game's own pour rule (games/levels/watersort/water_sort_tube.h).
//
// The solver searches canonical positions (the order of the tubes ignored) depth first, trying
// pours that finish a tube or join a run before pours onto an empty tube, and never pours a
// tube's whole content into an empty tube (that changes nothing). Partial pours are moves, as in
// the game. It gives a solution (not always a shortest one) or none once every position reachable
// is seen; past `limit` positions it gives up.
// The checker proves a level solvable by replaying its committed solution (or, without one, by
// the solver), so it runs in well under a second over everything shipped.
//
// The checker's faults name the level: an id the table lacks or holds twice; tubes that are not
// four slots each, a character other than 0-9 and a-c, an empty slot below water; a colour of
// other than four units; too few or too many colours for the difficulty (Easy 3-5, Medium 6-8,
// Hard 9-12) or other than two empty tubes; a tube complete at the start or the level solved; a
// level without a solution; colours falling within a difficulty.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/levels/watersort/water_sort_levels.h"

namespace tools {

using Pour = std::pair<int, int>;  // from, to

struct WaterSortSolveResult {
    std::optional<std::vector<Pour>> solution;
    std::size_t positions = 0;  // positions seen
    bool gaveUp = false;
};

WaterSortSolveResult SolveWaterSort(const std::vector<games::watersort::Tube>& tubes, std::size_t limit = 2'000'000);

// The colour ids of a level's tube text, or why it is no level.
int ColorCount(std::string_view d);

struct DifficultyRange {
    hub::GameDifficulty difficulty;
    int minColors, maxColors;
    int emptyTubes = 2;  // below 0: any number
};
inline constexpr DifficultyRange kWaterSortRanges[] = {
    {hub::GameDifficulty::Easy, 3, 5}, {hub::GameDifficulty::Medium, 6, 8}, {hub::GameDifficulty::Hard, 9, 12}};

struct DifficultyFigures {
    hub::GameDifficulty difficulty;
    int levels = 0;
    int minColors = 0, maxColors = 0;
    int minMoves = 0, maxMoves = 0;
    double meanMoves = 0;
};

struct WaterSortCheck {
    std::vector<std::string> faults;
    std::vector<DifficultyFigures> figures;
};

// Solutions by level id, as the generator writes them: one line per level, the id and then its
// pours "from-to"; lines starting with "#" are comments.
using WaterSortSolutions = std::map<int, std::vector<Pour>>;
WaterSortSolutions ParseWaterSortSolutions(std::string_view text);

// The faults of the table text for `count` levels per difficulty, and each difficulty's figures.
// A level is proven solvable by replaying its solution through the pour rule; one without a
// solution, or whose solution fails, is searched by the solver.
WaterSortCheck CheckWaterSortLevels(std::string_view text, int count, const WaterSortSolutions& solutions = {});
// The faults of one level (its id names it), and the length of the solution that solved it.
std::vector<std::string> CheckWaterSortLevel(int id, std::string_view d, const DifficultyRange& range, const std::vector<Pour>* solution,
                                             int* moves = nullptr);

// A deterministic draw for the generator (the same numbers on every platform).
class LevelRandom {
public:
    explicit LevelRandom(std::uint64_t seed) : m_State(seed * 2 + 1) {}
    std::uint32_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint64_t m_State;
};

// A level of `colors` colours and two empty tubes: four units of each colour dealt at random,
// no tube complete. Its tube text.
std::string DealWaterSortLevel(int colors, LevelRandom& random);

}  // namespace tools
