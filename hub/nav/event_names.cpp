/*
 * Builds analytics names from the prefixes EventHelper supplies, turning a missing prefix into an
 * empty string.
 */
#include "hub/nav/event_names.h"

#include "hub/event_helper.h"

namespace hub {

std::string_view AnalyticsPrefix(GameType type) { return EventHelper::AnalyticsPrefix(type).value_or(""); }

std::string HomeClickEvent(GameType type) {
    const std::string_view p = AnalyticsPrefix(type);
    // Without the test, a type lacking a prefix would yield a bare "Home_Click_".
    return p.empty() ? std::string() : "Home_Click_" + std::string(p);
}

}  // namespace hub
