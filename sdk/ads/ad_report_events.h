/*
 * Gives the advertising layer's analytics events one shared spelling as compile-time constants.
 * Each constant's text equals its own identifier.
 */
#pragma once
// The analytics events that the advertising layer sends itself (to the analytics platform, never
// once-only).

#include <string_view>

namespace sdk::AdReportEvents {

// Reported before the placement is looked up, so it also counts requests that end up showing
// nothing.
inline constexpr std::string_view game_interstitial_ad_prepare = "game_interstitial_ad_prepare";
inline constexpr std::string_view game_reward_ad_prepare = "game_reward_ad_prepare";
// Shared by interstitials and rewards; the "type" parameter tells them apart.
inline constexpr std::string_view ad_all_show_failed = "ad_all_show_failed";
inline constexpr std::string_view ad_impression_revenue = "ad_impression_revenue";
inline constexpr std::string_view game_interstitial_ad_show = "game_interstitial_ad_show";
inline constexpr std::string_view game_reward_ad_show = "game_reward_ad_show";
inline constexpr std::string_view ad_reload_failed_max = "ad_reload_failed_max";
inline constexpr std::string_view ad_load_prepare = "ad_load_prepare";
inline constexpr std::string_view ad_load_success = "ad_load_success";
inline constexpr std::string_view ad_load_failed = "ad_load_failed";
inline constexpr std::string_view ad_show_failed = "ad_show_failed";

}  // namespace sdk::AdReportEvents
