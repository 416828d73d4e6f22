/*
 * Holds the rules as functions that build a new state from a copy. Deal or FromIds makes the first
 * state, then two calls of Open and one of Settle make up a turn. Open only marks cards; scores,
 * the side to move and the computer's record change in Settle alone.
 */
#include "games/versus/memory/memory_game.h"

#include <algorithm>
#include <numeric>

#include "games/versus/memory/memory_helper.h"

namespace games::memory {

// The flag lists take their size from m_Ids, which is declared before them and so already filled;
// the parameter ids has been moved from by then.
MemoryGame::MemoryGame(std::vector<int> map, std::vector<int> ids, hub::GameDifficulty difficulty)
    : m_Map(std::move(map)),
      m_Ids(std::move(ids)),
      m_FaceUp(m_Ids.size(), false),
      m_Found(m_Ids.size(), false),
      m_Difficulty(difficulty) {}

MemoryGame MemoryGame::Deal(std::vector<int> map, hub::GameDifficulty difficulty, RandomDraw& random) {
    const int count = std::max(0, std::accumulate(map.begin(), map.end(), 0));
    std::vector<int> ids(static_cast<std::size_t>(count));
    // Integer division gives neighbours the same face: k = 4 and k = 5 both get 3.
    for (int k = 0; k < count; ++k) ids[static_cast<std::size_t>(k)] = k / 2 + 1;
    random.Shuffle(ids);
    return MemoryGame(std::move(map), std::move(ids), difficulty);
}

std::optional<MemoryGame> MemoryGame::FromIds(std::vector<int> map, std::vector<int> ids, hub::GameDifficulty difficulty) {
    const int count = std::accumulate(map.begin(), map.end(), 0);
    if (count != static_cast<int>(ids.size()) || count % 2 != 0) return std::nullopt;
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // Sorted ids must read 1, 1, 2, 2 and so on. For 1, 2, 2, 2 the check fails at k = 1, where 1
    // is expected.
    for (int k = 0; k < count; ++k) {
        if (sorted[static_cast<std::size_t>(k)] != k / 2 + 1) return std::nullopt;
    }
    return MemoryGame(std::move(map), std::move(ids), difficulty);
}

std::optional<MemoryGame> MemoryGame::Open(int index) const {
    // The range tests come before IsFaceUp, whose at() throws for a bad index. Found cards stay
    // face up, so they are refused here too.
    if (index < 0 || index >= Count() || IsOver() || m_Second || IsFaceUp(index)) return std::nullopt;
    MemoryGame next = *this;
    next.m_FaceUp[static_cast<std::size_t>(index)] = true;
    (m_First ? next.m_Second : next.m_First) = index;
    return next;
}

std::optional<MemoryGame> MemoryGame::Settle() const {
    if (!m_First || !m_Second) return std::nullopt;
    MemoryGame next = *this;
    const int a = *m_First, b = *m_Second;
    // The computer sees every second card, whichever side turned it.
    if (static_cast<int>(next.m_Record.size()) >= MemoryHelper::MemoryLength(m_Difficulty)) {
        // Each turn adds two entries, so removing two drops the oldest turn. With a length of 4
        // the record grows to 2, then 4, and stays at 4.
        next.m_Record.erase(next.m_Record.begin(), next.m_Record.begin() + 2);
    }
    next.m_Record.push_back(a);
    next.m_Record.push_back(b);
    if (Id(a) == Id(b)) {
        // The face-up flags are left set, which keeps found cards out of later turns.
        next.m_Found[static_cast<std::size_t>(a)] = next.m_Found[static_cast<std::size_t>(b)] = true;
        next.m_FindCount += 2;
        (m_RedTurn ? next.m_Red : next.m_Blue) += 1;
        next.m_Outcome = Outcome::Pair;
    } else {
        next.m_FaceUp[static_cast<std::size_t>(a)] = next.m_FaceUp[static_cast<std::size_t>(b)] = false;
        next.m_RedTurn = !m_RedTurn;
        next.m_Outcome = Outcome::Miss;
    }
    // Kept apart from the open cards, which are cleared next so that Open accepts a new first card
    // while the caller can still see which two were judged.
    next.m_SettledFirst = a;
    next.m_SettledSecond = b;
    next.m_First.reset();
    next.m_Second.reset();
    return next;
}

}  // namespace games::memory
