/*
 * Judges taps by consuming the sequence: finished steps leave the front of m_Steps, and an empty
 * list means the round is done. Tap and ExpirePair share m_Double, which marks a half-tapped pair.
 */
#include "games/arcade/soundmemory/sound_memory_round.h"

#include <algorithm>

namespace games::soundmemory {

TapOutcome SoundMemoryRound::RemoveFirstStep() {
    m_Steps.erase(m_Steps.begin());
    return m_Steps.empty() ? TapOutcome::RoundDone : TapOutcome::StepDone;
}

TapOutcome SoundMemoryRound::Tap(int tile, std::int64_t nowMillis) {
    if (m_Steps.empty()) {
        m_Double = false;
        return TapOutcome::Ignored;
    }
    SoundStep& step = m_Steps.front();
    const auto at = std::find(step.begin(), step.end(), tile);
    if (m_Double) {
        // The second tap of a pair: only the pair's other tile, in time.
        m_Double = false;
        // A gap of 99 ms passes and 100 ms fails.
        if (nowMillis - m_LastClickTime < kPairWindowMillis && at != step.end()) return RemoveFirstStep();
        return TapOutcome::Failed;
    }
    if (at == step.end()) return TapOutcome::Failed;
    if (step.size() == 1) return RemoveFirstStep();
    // Leaves just the partner in the step, so tapping the same tile again is not found and fails.
    step.erase(at);
    m_Double = true;
    m_LastClickTime = nowMillis;
    return TapOutcome::PairOpened;
}

bool SoundMemoryRound::ExpirePair() {
    const bool failed = m_Double;
    m_Double = false;
    return failed;
}

}  // namespace games::soundmemory
