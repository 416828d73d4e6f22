#pragma once
// One memory game as a value: the face ids in deal order, which cards are face up and which are
// found, the cards turned in the current turn, the side to move, the pairs of each side and the
// computer's memory of the cards it saw last. A state is never changed in place: Open and Settle
// return the next state, so the board component keeps one value and turns it into timed steps.
//
// A turn is two cards. Open turns one face up; after the second, Settle records both cards in the
// computer's memory and then either finds the pair (one point for the side to move, which plays
// again) or turns both back and passes the turn. Red begins; the game is over once every pair is
// found, and red wins with more pairs (a layout of an odd number of pairs never ends level).
// Free of the engine.

#include <optional>
#include <vector>

#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::memory {

class MemoryGame {
public:
    enum class Outcome {
        None,  // no turn settled yet
        Pair,  // the two cards matched: found, scored, the same side plays again
        Miss,  // they did not: both face down again, the turn passed
    };

    // An empty game (no cards).
    MemoryGame() = default;

    // A new game on `map` (cards per row): ids 1, 1, 2, 2, ... shuffled through `random`.
    static MemoryGame Deal(std::vector<int> map, hub::GameDifficulty difficulty, RandomDraw& random);
    // A game with the given ids in deal order; nullopt unless they fill the map and are the ids
    // 1 .. n / 2 twice each.
    static std::optional<MemoryGame> FromIds(std::vector<int> map, std::vector<int> ids, hub::GameDifficulty difficulty);

    // The state after the side to move turns card `index` face up. Refused (nullopt) for an index
    // off the deal, a card face up, a third card (two are open until Settle) or a finished game.
    std::optional<MemoryGame> Open(int index) const;
    // The state after the turn's two cards are judged (above). Refused unless two are open.
    std::optional<MemoryGame> Settle() const;

    const std::vector<int>& Map() const { return m_Map; }
    const std::vector<int>& Ids() const { return m_Ids; }
    int Count() const { return static_cast<int>(m_Ids.size()); }
    int Id(int index) const { return m_Ids.at(static_cast<std::size_t>(index)); }
    bool IsFaceUp(int index) const { return m_FaceUp.at(static_cast<std::size_t>(index)); }
    bool IsFound(int index) const { return m_Found.at(static_cast<std::size_t>(index)); }
    hub::GameDifficulty Difficulty() const { return m_Difficulty; }

    // The first card of the current turn, and the second once it is open.
    std::optional<int> FirstCard() const { return m_First; }
    std::optional<int> SecondCard() const { return m_Second; }
    // The two cards the last Settle judged.
    std::optional<int> SettledFirst() const { return m_SettledFirst; }
    std::optional<int> SettledSecond() const { return m_SettledSecond; }
    Outcome LastOutcome() const { return m_Outcome; }

    bool IsRedTurn() const { return m_RedTurn; }
    int Red() const { return m_Red; }
    int Blue() const { return m_Blue; }
    // Cards found so far (two a pair).
    int FindCount() const { return m_FindCount; }
    bool IsOver() const { return !m_Ids.empty() && m_FindCount == Count(); }
    bool RedWins() const { return m_Red > m_Blue; }

    // The computer's memory: the deal indices of the cards turned in the last pairs of turns,
    // oldest first, found ones included (MemoryHelper::MemoryLength cards at most).
    const std::vector<int>& Record() const { return m_Record; }

private:
    MemoryGame(std::vector<int> map, std::vector<int> ids, hub::GameDifficulty difficulty);

    std::vector<int> m_Map;
    std::vector<int> m_Ids;
    std::vector<bool> m_FaceUp;
    std::vector<bool> m_Found;
    std::vector<int> m_Record;
    hub::GameDifficulty m_Difficulty = hub::GameDifficulty::None;
    std::optional<int> m_First, m_Second;
    std::optional<int> m_SettledFirst, m_SettledSecond;
    Outcome m_Outcome = Outcome::None;
    bool m_RedTurn = true;
    int m_Red = 0, m_Blue = 0;
    int m_FindCount = 0;
};

}  // namespace games::memory
