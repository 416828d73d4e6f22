#pragma once
// Values that the ad mediation stand-in passes to its callers.

#include <string>
#include <string_view>

namespace engine::vendor {

enum class AdFormat { Interstitial, Rewarded, Banner };

std::string_view AdFormatName(AdFormat format);  // "interstitial", "rewarded", "banner"

// What the SDK tells about a loaded or shown ad.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    double revenue = 0;     // USD of one impression
    std::string revenuePrecision;
};

struct AdError {
    int code = 0;
    std::string message;
};

// Error codes of the stand-in.
namespace ad_error {
inline constexpr int kNoFill = 1;
inline constexpr int kScriptedLoadFailure = 2;
inline constexpr int kNotInitialized = 3;
inline constexpr int kNotReady = 4;
inline constexpr int kAlreadyShowing = 5;
inline constexpr int kScriptedDisplayFailure = 6;
}  // namespace ad_error

struct AdReward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

enum class BannerPosition { TopCenter, BottomCenter };

// 0..1 per channel.
struct AdColor {
    float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace engine::vendor
