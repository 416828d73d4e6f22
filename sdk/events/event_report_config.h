#pragma once
// One platform entry of the event-report configuration "Config/event_config" (a JSON array of
// these): whether to create the platform's adapter, the platform's member name, and its app id
// (the attribution SDK's app token; only logged, masked, for the others).

#include <optional>
#include <string>

#include "framework/runtime/json_mapping.h"
#include "sdk/events/event_platform.h"

namespace sdk {

struct EventReportConfig {
    bool enable = false;
    std::string platformName;
    std::string appId;

    // `platformName` parsed as a member name or number (the platform's enumeration parse), read
    // afresh each time; nothing when it is neither.
    std::optional<EventPlatform> platform() const { return fw::EnumParse<EventPlatform>(platformName); }

    static void DescribeJson(fw::JsonFields<EventReportConfig>& f) {
        f.Add("enable", &EventReportConfig::enable)
            .Add("platformName", &EventReportConfig::platformName)
            .Add("appId", &EventReportConfig::appId);
    }
};

}  // namespace sdk
