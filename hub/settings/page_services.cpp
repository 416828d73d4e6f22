#include "hub/settings/page_services.h"

#include "engine/core/log.h"
#include "engine/resources/folders.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/json_helper.h"

namespace hub {
namespace {

PageServices::Hooks& Current() {
    static PageServices::Hooks hooks;
    return hooks;
}

void Send(const std::string& line) {
    if (Current().logEvent) {
        Current().logEvent(line);
        return;
    }
    engine::log::Info("[EventLog]:{}", line);
}

}  // namespace

void PageServices::LogEvent(std::string_view evt) { Send(std::string(evt)); }

void PageServices::LogEvent(std::string_view evt, std::string_view argName, std::string_view argValue) {
    Send(std::string(evt) + " " + std::string(argName) + "=" + std::string(argValue));
}

std::vector<GameConfig> PageServices::GetGameList() {
    if (Current().gameList) return Current().gameList();
    const auto text = fw::IOHelper::ReadFile((engine::folders::ResourceFolder() / "Config/game_config.json").string());
    if (!text) return {};
    return fw::JsonHelper::ToObject<std::vector<GameConfig>>(*text).value_or(std::vector<GameConfig>{});
}

void PageServices::SetHooks(Hooks hooks) { Current() = std::move(hooks); }

}  // namespace hub
