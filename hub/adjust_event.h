#pragma once
// The attribution tokens of the install-day milestones: configuration values of the application
// configuration ("attributionTokens", six lower-case letters or digits each, one per milestone).

#include <array>
#include <string>
#include <string_view>

namespace hub {

struct AdJustEvent {
    AdJustEvent() = delete;

    static constexpr std::array<std::string_view, 10> kMilestones{
        "User_Playtime_10", "User_Playtime_20", "User_Playtime_25", "User_Playtime_30", "User_Playtime_40",
        "User_Playtime_50", "User_Playgames_3", "User_Playgames_5", "User_Playgames_7", "User_Playgames_10"};

    // The milestone's token; empty (with an error line) when the configuration has none.
    static std::string Token(std::string_view milestone);
};

}  // namespace hub
