/*
 * Chooses the computer's two cards from the game state and a source of draws, keeping nothing
 * between calls. Choose filters the game's record down to face-down cards, lets KnownPairs match
 * them by face, and falls back to a random pick when no pair is known or the chance fails.
 */
#include "games/versus/memory/memory_bot.h"

#include <algorithm>
#include <map>
#include <set>

#include "games/versus/memory/memory_helper.h"

namespace games::memory {
namespace {

constexpr int kMaxRedraws = 100;

}  // namespace

std::vector<BotChoice> MemoryBot::KnownPairs(const MemoryGame& game, const std::vector<int>& remembered) {
    std::map<int, int> firstSeen;  // face id -> deal index
    std::set<int> paired;          // face ids with a pair already
    std::vector<BotChoice> pairs;
    // One card can be in the record twice after two misses, so a match needs a different index.
    // For cards 4, 9, 2 with faces 3, 1, 3 the result is the pair 2, 4.
    for (const int index : remembered) {
        const int id = game.Id(index);
        const auto seen = firstSeen.find(id);
        if (seen == firstSeen.end()) {
            firstSeen.emplace(id, index);
        } else if (seen->second != index && paired.insert(id).second) {
            pairs.push_back({index, seen->second});  // the later-seen card first
        }
    }
    return pairs;
}

std::optional<BotChoice> MemoryBot::Choose(const MemoryGame& game, RandomDraw& random) {
    std::vector<int> remembered;
    for (const int index : game.Record()) {
        if (!game.IsFaceUp(index)) remembered.push_back(index);
    }
    // KnownPairs lists pairs in the order walked, so the shuffle decides which known pair is at
    // the front and which of its cards is turned first.
    random.Shuffle(remembered);
    const std::vector<BotChoice> pairs = KnownPairs(game, remembered);
    if (!pairs.empty() && random.Value() < MemoryHelper::KnownPairChance(game.Difficulty())) return pairs.front();

    std::vector<int> faceDown;
    for (int index = 0; index < game.Count(); ++index) {
        if (!game.IsFaceUp(index)) faceDown.push_back(index);
    }
    const int n = static_cast<int>(faceDown.size());
    if (n < 2) return std::nullopt;
    // The clamp keeps the position inside faceDown even if the source returns n itself.
    auto pick = [&] { return std::clamp(random.Range(0, n), 0, n - 1); };
    const int first = pick();
    // A fair source ends this at once; a stuck one is bounded and takes the next card.
    int second = pick();
    for (int tries = 1; second == first && tries < kMaxRedraws; ++tries) second = pick();
    // Since n is at least 2, this position always differs from the first: with n = 4 and first = 3
    // it wraps to 0.
    if (second == first) second = (first + 1) % n;
    return BotChoice{faceDown[static_cast<std::size_t>(first)], faceDown[static_cast<std::size_t>(second)]};
}

}  // namespace games::memory
