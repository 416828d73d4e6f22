/*
 * Routes each call to the installed hook, or to the real service when that hook is empty; the
 * choice is made anew on every call.
 */
#include "hub/settings/page_services.h"

#include "hub/event_helper.h"
#include "hub/game_list_mgr.h"

namespace hub {
namespace {

PageServices::Hooks& Current() {
    static PageServices::Hooks hooks;
    return hooks;
}

}  // namespace

void PageServices::LogEvent(std::string_view evt) {
    if (Current().logEvent) Current().logEvent(std::string(evt));
    else EventHelper::LogEvent(evt);
}

void PageServices::LogEvent(std::string_view evt, std::string_view argName, std::string_view argValue) {
    if (Current().logEvent) Current().logEvent(std::string(evt) + " " + std::string(argName) + "=" + std::string(argValue));
    else EventHelper::LogEvent(evt, argName, argValue);
}

std::vector<GameConfig> PageServices::GetGameList() {
    return Current().gameList ? Current().gameList() : GameListMgr::GetGameList();
}

// Replaces both hooks together, so one left empty here goes back to its default.
void PageServices::SetHooks(Hooks hooks) { Current() = std::move(hooks); }

}  // namespace hub
