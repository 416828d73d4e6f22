#pragma once
// MemoryHelper: the static rules of the memory layout. The cards per row for a difficulty and
// mode, the size of the card grid and the card scale that fits it into the board, each card's
// place on the board, and the distance a found pair travels to leave the screen. Every layout
// holds an odd number of pairs, so a game never ends level. Free of the engine; all lengths are
// layout units.

#include <vector>

#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace games::memory {

struct CardPlace {
    float x = 0;
    float y = 0;

    friend bool operator==(const CardPlace&, const CardPlace&) = default;
};

class MemoryHelper {
public:
    static constexpr float CellSize = 205;    // side of a card
    static constexpr float CellPadding = 30;  // gap between two cards

    // Cards per row, top row first: Friend (any difficulty) and Medium 3, 4, 4, 4, 4, 3; Hard
    // against the computer 3, 4, 4, 4, 4, 4, 4, 3; any other difficulty against the computer
    // 3, 4, 4, 3.
    static std::vector<int> GetCardMap(hub::GameDifficulty difficulty, hub::GameModel mode);

    // The grid's width and height at scale 1: n cards and n - 1 gaps each way (0 for no rows).
    static CardPlace GridSize(const std::vector<int>& map);
    // 1, or the smaller of width / grid width and height / grid height when the grid does not fit
    // a board of that size.
    static float CardScale(const std::vector<int>& map, float width, float height);
    // The centre of the card at deal index `index` relative to the board's centre (y up): rows
    // from the top, each row left to right, every row centred. A step is a card and a gap,
    // times `scale`. An index outside the map gives the centre.
    static CardPlace CardPosition(const std::vector<int>& map, int index, float scale);

    // How far a found pair travels up or down to leave a screen of that size: 1080 / width x
    // height x 0.65 (in the 1080-wide reference; 0 for an empty screen).
    static float PairExitDistance(float screenWidth, float screenHeight);

    // How many cards the computer remembers (10 on Hard, 8 on Medium, 6 otherwise) and the
    // chance it takes a pair it knows (0.8, 0.6, 0.5).
    static int MemoryLength(hub::GameDifficulty difficulty);
    static float KnownPairChance(hub::GameDifficulty difficulty);
};

}  // namespace games::memory
