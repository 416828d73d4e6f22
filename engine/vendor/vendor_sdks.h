#pragma once
// The SDK stand-ins of one run, with their shared event log and callback delivery. The application
// creates one at start-up (data folder known, configuration read) and installs it; the adapters
// reach it through Sdks(). The frame loop calls Tick once per frame.

#include "engine/vendor/ad_mediation_sdk.h"
#include "engine/vendor/analytics_sdk.h"
#include "engine/vendor/attribution_sdk.h"
#include "engine/vendor/callback_dispatcher.h"
#include "engine/vendor/crash_log.h"
#include "engine/vendor/event_log.h"
#include "engine/vendor/social_sdk.h"
#include "engine/vendor/vendor_config.h"

#include <filesystem>
#include <memory>

namespace engine::vendor {

class VendorSdks {
public:
    // The event log goes to dataFolder/vendor_events.jsonl (no file for an empty folder).
    VendorSdks(const std::filesystem::path& dataFolder, const VendorConfig& config,
               WallClock clock = SystemWallClockMs);
    // Stops callback delivery first (undelivered callbacks are dropped), then ends the SDKs. Not
    // from inside a callback.
    ~VendorSdks();
    VendorSdks(const VendorSdks&) = delete;
    VendorSdks& operator=(const VendorSdks&) = delete;

    AdMediationSdk& Ads() { return m_Ads; }
    AnalyticsSdk& Analytics() { return m_Analytics; }
    CrashLog& Crash() { return m_Crash; }
    AttributionSdk& Attribution() { return m_Attribution; }
    SocialSdk& Social() { return m_Social; }

    // The adapters hand in their redaction list when they initialise the SDKs.
    void SetRedaction(Redaction redaction) { m_Log.SetRedaction(std::move(redaction)); }

    // Once per frame, dt in unscaled seconds; in Caller mode the due callbacks run here.
    void Tick(double dt);
    // Returns when every callback posted so far has been delivered (tests).
    void WaitIdle() { m_Dispatcher.WaitIdle(); }

private:
    EventLog m_Log;
    CallbackDispatcher m_Dispatcher;
    AdMediationSdk m_Ads;
    AnalyticsSdk m_Analytics;
    CrashLog m_Crash;
    AttributionSdk m_Attribution;
    SocialSdk m_Social;
};

// Makes `sdks` the process-wide stand-ins, ending the ones installed before (null uninstalls).
// Call from the main thread while no other thread uses them.
void InstallSdks(std::unique_ptr<VendorSdks> sdks);
// The installed stand-ins. Without any, a default set without an event log file is installed and
// a warning logged.
VendorSdks& Sdks();
// The installed stand-ins, or null when none are (installs nothing).
VendorSdks* InstalledSdks();

}  // namespace engine::vendor
