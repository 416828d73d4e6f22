#pragma once
// How the SDK stand-ins behave: ad fill, load delay, scripted failures, revenue, countdowns, the
// analytics readiness answer, and the thread callbacks arrive on. Read from vendor_config.json in
// the data folder (or a file named by a flag), or set by code.
//
// {
//   "callbackThread": "caller" | "worker",
//   "ads": {"fillRate": 1.0, "loadDelay": 0.5, "initDelay": 0.0, "loadFailures": 0,
//           "displayFailures": 0, "revenue": 0.01, "revenuePrecision": "exact",
//           "networkName": "Test Network", "interstitialCountdown": 5, "rewardedCountdown": 15,
//           "bannerRefresh": 30, "rewardLabel": "reward", "rewardAmount": 1, "seed": 1},
//   "analytics": {"dependencyStatus": "Available", "eventFailures": 0},
//   "social": {"initDelay": 0.0}
// }
// Every key is optional. A value of the wrong type or out of range is logged and keeps its default;
// so does a number too large for a double, logged with its line.

#include "engine/core/result.h"
#include "engine/vendor/callback_dispatcher.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::vendor {

struct AdSimulation {
    double fillRate = 1.0;            // chance in [0, 1] that a load succeeds
    double loadDelay = 0.5;           // seconds from a load request to its answer
    double initDelay = 0.0;           // seconds from initialise to the initialised callback
    int loadFailures = 0;             // the next N loads fail whatever the fill rate
    int displayFailures = 0;          // the next N shows fail to display
    double revenue = 0.01;            // USD paid per impression (may be negative, to test refusals)
    std::string revenuePrecision = "exact";
    std::string networkName = "Test Network";
    double interstitialCountdown = 5.0;  // seconds shown on an interstitial
    double rewardedCountdown = 15.0;     // seconds a rewarded ad must stay open to grant
    double bannerRefresh = 30.0;         // seconds between reloads of a visible, auto-refreshing banner
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
    std::uint32_t seed = 1;  // of the fill draws
};

enum class DependencyStatus {
    Available,
    Disabled,
    Missing,
    UpdateRequired,
    Unavailable,  // any other reason
};

std::string_view DependencyStatusName(DependencyStatus status);

struct AnalyticsSimulation {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    int eventFailures = 0;  // the next N log-event calls throw SdkError
};

struct SocialSimulation {
    double initDelay = 0.0;  // seconds from initialise to its completion callback
};

struct VendorConfig {
    static constexpr const char* kFileName = "vendor_config.json";

    CallbackThread callbackThread = CallbackThread::Caller;
    AdSimulation ads;
    AnalyticsSimulation analytics;
    SocialSimulation social;
};

// Parses the JSON text; bad text is logged and gives the defaults.
VendorConfig ParseVendorConfig(std::string_view text);
// Reads a file: a missing file gives the defaults silently, bad text with errors logged; a file
// that is there but cannot be read is an error.
Result<VendorConfig> ReadVendorConfig(const std::filesystem::path& file);
// ReadVendorConfig with an unreadable file logged and read as the defaults.
VendorConfig LoadVendorConfig(const std::filesystem::path& file);

}  // namespace engine::vendor
