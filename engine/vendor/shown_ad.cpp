/*
 * Keeps one ad's countdown and closed flag under a mutex: ticks lower the countdown to zero at
 * most, and the reward is worked out from what is left.
 */
#include "engine/vendor/shown_ad.h"

#include <algorithm>

namespace engine::vendor {

ShownAd::ShownAd(AdFormat format, std::string adUnitId, double countdownSeconds)
    : m_Format(format), m_AdUnitId(std::move(adUnitId)), m_Remaining(std::max(0.0, countdownSeconds)) {}

double ShownAd::Remaining() const {
    std::lock_guard lock(m_Mutex);
    return m_Remaining;
}

bool ShownAd::CountdownFinished() const {
    std::lock_guard lock(m_Mutex);
    return m_Remaining <= 0.0;
}

bool ShownAd::RewardEarned() const {
    std::lock_guard lock(m_Mutex);
    return m_Format == AdFormat::Rewarded && m_Remaining <= 0.0;
}

bool ShownAd::Closed() const {
    std::lock_guard lock(m_Mutex);
    return m_Closed;
}

void ShownAd::Tick(double dt) {
    std::lock_guard lock(m_Mutex);
    // The test is written as a negation so that a NaN dt is refused too. Closing freezes the
    // countdown, and with it the reward answer.
    if (m_Closed || !(dt > 0.0)) return;
    m_Remaining = std::max(0.0, m_Remaining - dt);
}

void ShownAd::Close() {
    std::lock_guard lock(m_Mutex);
    m_Closed = true;
}

}  // namespace engine::vendor
