#pragma once
// One entry of the game list: what the home tile, the info page and the navigation know of a game.
// The members are also the JSON member names, in this order, of "Config/game_config" and of the
// stored list "game_list".

#include <string>

#include "framework/runtime/json_mapping.h"
#include "framework/util/enum_table.h"
#include "hub/game_type.h"

namespace hub {

struct GameConfig {
    int id = 0;
    std::string type;  // a GameType name, matched case-sensitively
    std::string title;
    std::string title_key;  // LanguageDefine name of the title; empty for none
    std::string icon;       // texture name under "Icons"
    std::string background;  // HTML colour of the home tile
    std::string description;
    std::string description_key;
    std::string gameBackground;  // colour of the help page
    int easy = 0;  // level counts per difficulty; all 0 for a game without levels
    int medium = 0;
    int hard = 0;
    int rank = 0;  // 1 = first in the ranked order; 0 = not placed yet
    bool collect = false;  // favourite
    int collect_id = 0;    // favourite stamp; larger = favourited later

    // The GameType named by `type`; None when it names none exactly.
    GameType GetGameType() const {
        for (const auto& entry : fw::EnumEntries<GameType>()) {
            if (entry.name == type) return entry.value;
        }
        return GameType::None;
    }
    // A level game: one of the counts is above 0.
    bool GetLevelModel() const { return easy > 0 || medium > 0 || hard > 0; }

    static void DescribeJson(fw::JsonFields<GameConfig>& f) {
        f.Add("id", &GameConfig::id)
            .Add("type", &GameConfig::type)
            .Add("title", &GameConfig::title)
            .Add("title_key", &GameConfig::title_key)
            .Add("icon", &GameConfig::icon)
            .Add("background", &GameConfig::background)
            .Add("description", &GameConfig::description)
            .Add("description_key", &GameConfig::description_key)
            .Add("gameBackground", &GameConfig::gameBackground)
            .Add("easy", &GameConfig::easy)
            .Add("medium", &GameConfig::medium)
            .Add("hard", &GameConfig::hard)
            .Add("rank", &GameConfig::rank)
            .Add("collect", &GameConfig::collect)
            .Add("collect_id", &GameConfig::collect_id);
    }
};

}  // namespace hub
