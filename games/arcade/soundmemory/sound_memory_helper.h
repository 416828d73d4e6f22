#pragma once
// The rules of sound memory that need no engine: the steps a round plays, the sound of each tile,
// the debug text of a sequence and the raising of the bests from the last score.
//
// A step is one tile index, or on Hard sometimes two different indices played at once. Each round
// draws its whole sequence afresh through a games::RandomDraw (the board passes the engine's
// source): Easy (and any difficulty but Medium and Hard) repeats the previous step's tile with
// chance 0.2, Medium with 0.1, otherwise it draws until the tile differs; Hard opens with a pair
// with chance 0.36, follows a single tile with a pair with chance 0.6 and a pair always with one
// tile that is neither of the pair's. Every "draw until" keeps its exact rejection form, so a
// seeded run makes the draws the game always made.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::soundmemory {

using SoundStep = std::vector<int>;       // one tile index, or two different ones
using SoundOrder = std::vector<SoundStep>;  // the steps of a round, in playing order

struct SoundMemoryHelper {
    SoundMemoryHelper() = delete;

    static constexpr float kEasyRepeatChance = 0.2f;
    static constexpr float kMediumRepeatChance = 0.1f;
    static constexpr float kHardFirstSingleChance = 0.64f;  // below it the first step is one tile
    static constexpr float kHardSingleAfterSingle = 0.4f;   // below it a single tile follows a single
    // The fewest tiles the generators can draw from without drawing forever.
    static constexpr int kMinTiles = 3;

    // `count` steps for a layout of `sounds` tiles: step 1 from no previous step, step k from
    // step k - 1. Throws std::invalid_argument when sounds is below kMinTiles.
    static SoundOrder GetSoundOrderList(hub::GameDifficulty difficulty, int sounds, int count, RandomDraw& draw);
    // One step after `lastOrder` (nullptr or an empty step: the first of a round).
    static SoundStep GetNextSoundOrder(hub::GameDifficulty difficulty, int sounds, const SoundStep* lastOrder,
                                       RandomDraw& draw);
    static SoundStep GetEasyNextSoundOrder(int sounds, const SoundStep* lastOrder, RandomDraw& draw);
    static SoundStep GetMediumNextSoundOrder(int sounds, const SoundStep* lastOrder, RandomDraw& draw);
    static SoundStep GetHardNextSoundOrder(int sounds, const SoundStep* lastOrder, RandomDraw& draw);

    // The clip of tile `index`: Easy's three tiles are blue, green, red; the four tiles of the
    // other difficulties blue, green, yellow, red. Empty for an index without a tile.
    static std::string_view TileSound(hub::GameDifficulty difficulty, int index);

    // The debug text of a sequence: each index followed by a blank, a comma after each step
    // ([2], [0, 3] gives "2 ,0 3 ,").
    static std::string FormatSoundOrder(const SoundOrder& order);

    // Raises the day's, week's and all-time bests of the difficulty to the stored last score
    // where they are below it (the score page calls it before it reads them).
    static void UpdateScore(hub::GameDifficulty difficulty);
};

}  // namespace games::soundmemory
