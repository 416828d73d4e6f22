#pragma once
// The computer's aim in sea battle, free of the engine. `count` is the number of shots the
// computer fired before this one since its panel opened, so a second game goes on from the first
// one's count.
//
// Easy: a ship cell with probability p, else a water cell (it never looks at its hits). Medium and
// Hard: first the unshot neighbours of its last hit, (x, y + 1), (x + 1, y), (x, y - 1), (x - 1, y),
// uniformly; when none is left, a ship cell with probability p, else water. p is 0.1, 0.2 or 0.3
// (Easy, Medium or any other, Hard) while count is at most 20, and 0.2, 0.3, 0.4 after.
// Every pick from a list is uniform; draws go through the given RandomDraw.

#include <vector>

#include "games/common/random_draw.h"
#include "games/versus/seabattle/sea_battle_geometry.h"
#include "hub/game_difficulty.h"

namespace games::seabattle {

inline constexpr int kLowOddsShots = 20;  // shots 0 .. 20 use the lower odds

float ShipOdds(hub::GameDifficulty difficulty, int count);

// The next cell to fire at on `map` (the target board's map); kNoCell when no cell is unshot.
GridCell GetBotNextItemPoint(hub::GameDifficulty difficulty, const BoardMap& map, int count, GridCell lastPoint,
                             RandomDraw& random);
GridCell GetEasyBotNextItemPoint(const std::vector<GridCell>& water, const std::vector<GridCell>& ships, int count,
                                 RandomDraw& random);
GridCell GetBotNextItemPoint(hub::GameDifficulty difficulty, const std::vector<GridCell>& water,
                             const std::vector<GridCell>& ships, int count, GridCell lastPoint, RandomDraw& random);

}  // namespace games::seabattle
