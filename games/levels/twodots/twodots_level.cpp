/*
 * Converts level text to checked data and back, and builds the name of a level's config file.
 * Parsing first maps the JSON onto the structs, then checks the outline, then the dots, and
 * returns the first fault found. Writing uses the same field descriptions but makes none of those
 * checks.
 */
#include "games/levels/twodots/twodots_level.h"

#include <cmath>
#include <exception>
#include <map>

#include "framework/runtime/json_value.h"

namespace games::twodots {
namespace {

// The limit is inclusive and applies to the magnitude, so 100000 and -100000 both pass.
bool Placeable(const TwodotsPosData& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate;
}

}  // namespace

engine::Result<TwodotsLevelData> ParseTwodotsLevelData(std::string_view text) {
    TwodotsLevelData data;
    // Both the parser and the field mapping may throw; standard exceptions from either become a
    // failed result here instead of reaching the caller.
    try {
        const fw::JsonValue json = fw::JsonValue::parse(text);
        if (!json.is_object()) return engine::Fail("the text is no JSON object of a level");
        fw::ReadJson(json, data);
    } catch (const std::exception& e) {
        return engine::Fail(std::string("the text is no level: ") + e.what());
    }
    const std::vector<TwodotsPosData>& corners = data.towDotBoardData.boardPos;
    if (corners.size() < 3) return engine::Fail("the outline has " + std::to_string(corners.size()) + " corners, fewer than 3");
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (!Placeable(corners[i])) return engine::Fail("outline corner " + std::to_string(i) + " lies off any page");
    }
    // Distinct ids are counted, not their values: dots with ids 3, 3, 50, 50 make two colours.
    std::map<int, int> dotsPerColor;
    for (std::size_t i = 0; i < data.towDotNodeDatas.size(); ++i) {
        const TwodotsNodeData& dot = data.towDotNodeDatas[i];
        if (!Placeable(dot.pos)) return engine::Fail("dot " + std::to_string(i) + " lies off any page");
        ++dotsPerColor[dot.colorId];
    }
    // This needs its own test, since the per-colour loop below would pass an empty map.
    if (dotsPerColor.empty()) return engine::Fail("the level has no dots");
    if (static_cast<int>(dotsPerColor.size()) > kMaxColorIds) {
        return engine::Fail("the level has " + std::to_string(dotsPerColor.size()) + " colour ids, more than " +
                            std::to_string(kMaxColorIds));
    }
    for (const auto& [colorId, count] : dotsPerColor) {
        // Two is a minimum: a colour with three dots is accepted. The map is sorted, so the lowest
        // failing id is reported.
        if (count < 2) return engine::Fail("colour id " + std::to_string(colorId) + " has only one dot");
    }
    return data;
}

std::string WriteTwodotsLevelData(const TwodotsLevelData& data) {
    fw::JsonValue json;
    fw::WriteJson(data, json);
    return json.dump() + "\n";
}

std::string TwoDotsHelper::GetTwoDotsConfigFile(hub::GameDifficulty difficulty, int level) {
    std::string part;
    switch (difficulty) {
        case hub::GameDifficulty::Easy: part = "Easy_"; break;
        case hub::GameDifficulty::Medium: part = "Medium_"; break;
        case hub::GameDifficulty::Hard: part = "Hard_"; break;
        default: break;
    }
    // Easy level 12 gives "Twodots_Easy_12"; a difficulty outside the three cases gives
    // "Twodots_12".
    return "Twodots_" + part + std::to_string(level);
}

}  // namespace games::twodots
