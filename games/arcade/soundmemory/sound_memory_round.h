#pragma once
// SoundMemoryRound: the judging of one round's taps, as a value. It holds the steps the player has
// not yet completed, whether a two-tile step has had its first tap and when (wall-clock
// milliseconds). A single step is completed by its tile; a pair by its two tiles, the second less
// than 100 ms after the first. A tile outside the first step, the same tile twice, or a second tap
// 100 ms or more after the first fails the round at that tap; a pair whose second tap never comes
// fails at the pending-pair check 0.2 s after the first (`ExpirePair`). No engine, no clock of its
// own: the board passes the time of each tap.

#include <cstdint>
#include <utility>

#include "games/arcade/soundmemory/sound_memory_helper.h"

namespace games::soundmemory {

enum class TapOutcome {
    StepDone,    // a step is complete and more remain
    RoundDone,   // the last step is complete
    PairOpened,  // the first tile of a pair: the check of the second starts now
    Failed,      // a wrong tile, the same tile twice or a late second tap
    Ignored,     // nothing is left to judge (the round is over)
};

class SoundMemoryRound {
public:
    static constexpr std::int64_t kPairWindowMillis = 100;  // the second tap must come sooner

    SoundMemoryRound() = default;
    explicit SoundMemoryRound(SoundOrder steps) : m_Steps(std::move(steps)) {}

    TapOutcome Tap(int tile, std::int64_t nowMillis);
    // The pending-pair check: true (the round fails) when a pair still awaits its second tap; the
    // pair is no longer pending afterwards.
    bool ExpirePair();

    bool PairPending() const { return m_Double; }
    std::int64_t FirstTapMillis() const { return m_LastClickTime; }
    const SoundOrder& StepsLeft() const { return m_Steps; }
    bool Complete() const { return m_Steps.empty(); }

private:
    TapOutcome RemoveFirstStep();

    SoundOrder m_Steps;
    std::int64_t m_LastClickTime = 0;
    bool m_Double = false;
};

}  // namespace games::soundmemory
