#pragma once
// AdOverlay: the presenter of shown full-screen ads, drawn with the UI toolkit. While an ad is up
// it is a full-screen overlay canvas (screen-space overlay, 1080x1920 reference, the highest
// sorting order) with a backdrop that takes every pointer over the screen, so nothing below it
// is touched; on it the ad's kind, its countdown and a "Close" button that closes the ad. A
// rewarded ad reads "Reward in N" until its countdown runs out; the ShownAd decides the reward.
//
// A runtime service: start-up asks for it once (runtime.Service<vendor::AdOverlay>()) after the
// SDK stand-ins are installed, and it presents their ads from then on. Present may come from any
// thread; the overlay's objects are made, updated and destroyed only on the frame loop (its
// Update hook), are kept across scene loads, and go with the runtime's scene. When the service
// goes it hands the ads back to the SDK (which then closes them at the end of their countdown).
//
// Object names, for scripted taps: AdOverlay/Panel/Close, AdOverlay/Panel/Kind,
// AdOverlay/Panel/Countdown.

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/vendor/shown_ad.h"

#include <memory>
#include <string>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace engine::vendor {

class AdOverlay : public RuntimeService {
public:
    static constexpr int kSortingOrder = 32767;  // the highest canvas sorting order

    explicit AdOverlay(Runtime& runtime);
    ~AdOverlay() override;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // The overlay's root while an ad is on screen, else null.
    SceneObject* Root() const { return m_Root.Get(); }

    // The countdown line for an ad with `remaining` seconds left ("Reward in 3", ...).
    static std::string CountdownText(AdFormat format, double remaining);

private:
    class Inbox;

    // Brings the overlay in line with the presented ad (the Update hook).
    void Sync();
    void Build();
    void Refresh();
    void Teardown();

    Runtime& m_Runtime;
    std::shared_ptr<Inbox> m_Inbox;  // shared with the ad SDK, which holds it as its presenter
    int m_Hook = 0;
    std::shared_ptr<ShownAd> m_Ad;   // the ad the overlay shows, null when none
    Ref<SceneObject> m_Root;
    Ref<Text> m_Countdown;
};

}  // namespace engine::vendor
