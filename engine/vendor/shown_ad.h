#pragma once
// One full-screen ad on display: a countdown in seconds and a close button. The ad mediation
// stand-in creates it at show, ticks it once per frame and ends the display when it is closed; the
// presenter (ad_presenter.h) draws it and presses Close for the player. A rewarded ad grants its
// reward only when its countdown ran out while it was open. Safe from any thread.

#include "engine/vendor/ad_types.h"

#include <mutex>
#include <string>

namespace engine::vendor {

class ShownAd {
public:
    ShownAd(AdFormat format, std::string adUnitId, double countdownSeconds);

    AdFormat Format() const { return m_Format; }
    const std::string& AdUnitId() const { return m_AdUnitId; }

    // Seconds left on the countdown, 0 once it ran out.
    double Remaining() const;
    bool CountdownFinished() const;
    // Rewarded ads only: the countdown ran out before the close.
    bool RewardEarned() const;
    bool Closed() const;

    // Advances the countdown by dt seconds (negative dt counts as 0); nothing once closed.
    void Tick(double dt);
    // The close button; a second press does nothing.
    void Close();

private:
    mutable std::mutex m_Mutex;
    const AdFormat m_Format;
    const std::string m_AdUnitId;
    double m_Remaining;
    bool m_Closed = false;
};

}  // namespace engine::vendor
