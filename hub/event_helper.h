#pragma once
// The analytics facade: every analytics event of the hub and the games goes through here to the
// event-report manager, named events to the analytics platform and attribution tokens to the
// attribution platform, never once-only. It also counts install-day play time and distinct games
// (in the encrypted store) and sends each of their milestones once, to both platforms, and
// reports how long a game panel was open. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "hub/game_type.h"
#include "sdk/events/event_args.h"

namespace hub {

struct EventHelper {
    EventHelper() = delete;

    // Minutes of install-day play time with a milestone, in sending order.
    static constexpr std::array<int, 6> kPlayTimeMilestones{10, 20, 25, 30, 40, 50};
    // Counts of distinct install-day games with a milestone.
    static constexpr std::array<int, 4> kPlayGamesMilestones{3, 5, 7, 10};

    static void LogEvent(std::string_view evt);
    static void LogEvent(std::string_view evt, std::string_view argName, std::int32_t argValue);
    // Sent as a double.
    static void LogEvent(std::string_view evt, std::string_view argName, std::int64_t argValue);
    // Widened to a double.
    static void LogEvent(std::string_view evt, std::string_view argName, float argValue);
    static void LogEvent(std::string_view evt, std::string_view argName, std::string_view argValue);
    // Alternating keys and values: an empty list sends the bare name; pairs (a later key
    // replacing an earlier one) go out as one map; a key that is not text sends the bare name.
    // An odd count sends the bare name and then throws std::invalid_argument
    // ("LogEvent Params Length Error"): every caller must pass pairs.
    static void LogEvent(std::string_view evt, const std::vector<sdk::EventValue>& args);
    static void LogAdjustEvent(std::string_view evt);

    // "Game_Time" (game_type, Time) and, for types with one, the game's "<prefix>_Time".
    static void SendGameTimes(GameType type, float times);
    // Install day only: adds seconds of play time and sends the milestones reached.
    static void AddPlayTimes(float time);
    // Install day only: counts a game not opened before today and sends its milestone.
    static void AddPlayGames(GameType type);

    // The analytics prefix of a game ("Connect" for ColorConnect); none for BubbleShooter,
    // Mancala, HammerHit, FruitDuel and None.
    static std::optional<std::string_view> AnalyticsPrefix(GameType type);
    // Whether the game sends "<prefix>_Time" (all with a prefix but Ludo and Checkers).
    static bool HasPlayTimeEvent(GameType type);
};

}  // namespace hub
