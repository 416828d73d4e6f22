#pragma once
// The overlay that shows a full-screen ad. The UI implements it; the ad mediation stand-in calls
// Present when an ad is displayed and Dismiss once the ad was closed, both on the thread of the
// stand-ins' Tick (the frame loop) or of the show call. Without a presenter (headless runs) an ad
// closes itself when its countdown runs out, as a player who waits and then closes it.

#include "engine/vendor/shown_ad.h"

#include <memory>

namespace engine::vendor {

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Draws `ad` over everything until Dismiss; calls ad->Close() when the close button is pressed.
    // The presenter may keep the pointer after Dismiss; the ad then stays closed.
    virtual void Present(std::shared_ptr<ShownAd> ad) = 0;
    virtual void Dismiss(const ShownAd& ad) = 0;
};

}  // namespace engine::vendor
