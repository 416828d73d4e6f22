#pragma once
// The advertising configuration "Config/ad_configs": a JSON array of mediation platforms, each
// with its ad units. The enumeration fields are not read from the text: OnLoaded parses them from
// the names (member names, case-sensitive, or numbers) and answers false when a name does not
// parse (logged).

#include <string>
#include <vector>

#include "framework/runtime/json_mapping.h"
#include "sdk/ads/ad_enums.h"

namespace sdk {

struct AdConfig {
    std::string platformName;  // the unit's network, an AdPlatform name
    std::string adTypeName;    // an AdType name
    std::string sceneName;     // the placement the unit is filed under ("inter", "reward")
    std::string adUnit;        // the mediation SDK's ad-unit id
    int priority = 0;          // lower is shown first by the priority strategy

    AdConfig() = default;
    AdConfig(AdPlatform platform, AdType type, std::string scene, std::string unit, int prio);

    AdType adType() const { return m_AdType; }
    AdPlatform platform() const { return m_AdPlatform; }
    bool OnLoaded();

    static void DescribeJson(fw::JsonFields<AdConfig>& f) {
        f.Add("platformName", &AdConfig::platformName)
            .Add("adTypeName", &AdConfig::adTypeName)
            .Add("sceneName", &AdConfig::sceneName)
            .Add("adUnit", &AdConfig::adUnit)
            .Add("priority", &AdConfig::priority);
    }

private:
    AdType m_AdType = AdType::Banner;
    AdPlatform m_AdPlatform = AdPlatform::Admob;
};

struct AdPlatformConfig {
    bool enable = false;
    std::string platformName;
    std::string appId;  // the platform's SDK key (a secret: logged masked)
    int rate = 0;       // percent, read by the platform-rate strategy only
    std::vector<AdConfig> adConfigs;

    AdPlatformConfig() = default;
    AdPlatformConfig(AdPlatform platform, std::string sdkKey);

    AdPlatform platform() const { return m_AdPlatform; }
    // Parses the platform, then each unit in order; false at the first name that does not parse.
    bool OnLoaded();

    static void DescribeJson(fw::JsonFields<AdPlatformConfig>& f) {
        f.Add("enable", &AdPlatformConfig::enable)
            .Add("platformName", &AdPlatformConfig::platformName)
            .Add("appId", &AdPlatformConfig::appId)
            .Add("rate", &AdPlatformConfig::rate)
            .Add("adConfigs", &AdPlatformConfig::adConfigs);
    }

private:
    AdPlatform m_AdPlatform = AdPlatform::Admob;
};

}  // namespace sdk
