/*
 * Activates the app with the social SDK and logs name-only events to it. Init activates once and
 * then registers a pause listener that activates again on each resume.
 */
#include "sdk/events/facebook_event_adapter.h"

#include <fmt/format.h>

#include "engine/vendor/vendor_sdks.h"
#include "framework/runtime/loop_behaviour.h"
#include "sdk/events/event_report_mgr.h"
#include "sdk/sdk_redaction.h"

namespace sdk {

void FacebookEventAdapter::Init(EventPlatform plat, std::string_view appId) {
    if (inited()) return;
    SetInited();
    SetPlatform(plat);
    ApplySdkRedaction();
    ActivateApp();
    if (fw::LoopBehaviour* loop = fw::LoopBehaviour::S()) {
        // The listener captures nothing and calls a static method, so it does not depend on this
        // adapter's lifetime.
        loop->AddAppPauseListener([](bool paused) {
            if (!paused) ActivateApp();
        });
    }
    EventReportMgr::Log(fmt::format("init {}:{}", fw::EnumToString(plat), LoggedSecret(appId)));
}

void FacebookEventAdapter::ActivateApp() {
    engine::vendor::SocialSdk& social = engine::vendor::Sdks().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([] {
        // Looks the SDKs up again when initialisation completes, instead of keeping the reference
        // from above, and does nothing if none are installed by then.
        if (engine::vendor::VendorSdks* sdks = engine::vendor::InstalledSdks()) sdks->Social().ActivateApp();
    });
}

void FacebookEventAdapter::ReportEvent(std::string_view eventName) {
    engine::vendor::Sdks().Social().LogAppEvent(eventName);
    EventReportMgr::Log(fmt::format("{}:{}", fw::EnumToString(platform()), eventName));
}

}  // namespace sdk
