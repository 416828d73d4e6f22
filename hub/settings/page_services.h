#pragma once
// PageServices: what the settings, help, feedback, debug and message pages ask of the services
// around them: analytics events and the game list. Every such call of these pages goes through
// here, so the services stay in one place and tests can record the calls instead.
//
// By default events go to the analytics facade (EventHelper) and the list comes from the game
// list (GameListMgr). SetHooks replaces either for the process (tests); an empty hook restores the
// default. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hub/game_config.h"

namespace hub {

class PageServices {
public:
    PageServices() = delete;

    struct Hooks {
        // Gets the event as one line: "<evt>" or "<evt> <argName>=<argValue>".
        std::function<void(const std::string& line)> logEvent;
        std::function<std::vector<GameConfig>()> gameList;
    };

    static void LogEvent(std::string_view evt);
    static void LogEvent(std::string_view evt, std::string_view argName, std::string_view argValue);
    static std::vector<GameConfig> GetGameList();

    static void SetHooks(Hooks hooks);
};

}  // namespace hub
