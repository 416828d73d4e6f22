#pragma once
// The computer's choice of a pair of cards in memory, made before it turns the first. It looks
// through the face-down cards of its memory (shuffled) for two of one face; when it knows such a
// pair and a draw is below the difficulty's chance it takes it, the later-seen card first, else
// two distinct face-down cards at random. Found cards stay in the memory but are face up, so they
// are never chosen. Free of the engine.

#include <optional>
#include <vector>

#include "games/common/random_draw.h"
#include "games/versus/memory/memory_game.h"

namespace games::memory {

struct BotChoice {
    int first = -1;   // deal index of the card turned first
    int second = -1;  // and of the second

    friend bool operator==(const BotChoice&, const BotChoice&) = default;
};

class MemoryBot {
public:
    // The pair the computer turns next in `game`. Draws: the shuffle of the remembered face-down
    // cards; one Value() only when it knows a pair; for a random pick Range(0, n) for the first
    // card, then again until the second differs. Nullopt (no draw for the pick) when fewer than
    // two cards are face down.
    static std::optional<BotChoice> Choose(const MemoryGame& game, RandomDraw& random);
    // The known pairs among `remembered` (deal indices, in the order walked): per face the first
    // card seen and the first later card of that face at another index, in the order found.
    static std::vector<BotChoice> KnownPairs(const MemoryGame& game, const std::vector<int>& remembered);
};

}  // namespace games::memory
