/*
 * Keeps the name texts and the enumeration values of ad entries in step. The constructors go from
 * values to names; OnLoaded goes from names to values, and a loaded entry holds default values
 * until it has run.
 */
#include "sdk/ads/ad_config.h"

#include "engine/core/log.h"

namespace sdk {
namespace {

// On failure `out` is left as it was.
template <class E>
bool ParseName(const std::string& text, std::string_view what, E& out) {
    const auto parsed = fw::EnumParse<E>(text);
    if (!parsed) {
        engine::log::Error("ad config: \"{}\" is not an {}", text, what);
        return false;
    }
    out = *parsed;
    return true;
}

}  // namespace

AdConfig::AdConfig(AdPlatform platform, AdType type, std::string scene, std::string unit, int prio)
    : platformName(fw::EnumToString(platform)),
      adTypeName(fw::EnumToString(type)),
      sceneName(std::move(scene)),
      adUnit(std::move(unit)),
      priority(prio),
      m_AdType(type),
      m_AdPlatform(platform) {}

bool AdConfig::OnLoaded() {
    // Stops at the first bad name, so a bad ad type leaves the platform unparsed.
    return ParseName(adTypeName, "ad type", m_AdType) && ParseName(platformName, "ad platform", m_AdPlatform);
}

AdPlatformConfig::AdPlatformConfig(AdPlatform platform, std::string sdkKey)
    : platformName(fw::EnumToString(platform)), appId(std::move(sdkKey)), m_AdPlatform(platform) {}

bool AdPlatformConfig::OnLoaded() {
    if (!ParseName(platformName, "ad platform", m_AdPlatform)) return false;
    for (AdConfig& config : adConfigs) {
        if (!config.OnLoaded()) return false;
    }
    return true;
}

}  // namespace sdk
