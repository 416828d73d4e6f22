#pragma once
// Two-dots levels as their level files hold them. A level is one JSON object:
//
//   {"towDotNodeDatas": [                           the dots, in the order they are made
//      {"colorId": 0, "pos": {"x": -200, "y": 150}},
//      {"colorId": 0, "pos": {"x": 200, "y": -150}}, ...],
//    "towDotBoardData": {"boardPos": [              the outline's corners in drawing order; it
//      {"x": -400, "y": -400}, ...]}}               closes from the last back to the first
//
// Points are in the grid's local canvas units, origin at the grid's centre, y up. Dots of one
// colour id are to be joined. Plain data free of the engine: the game, tests and tools (the level
// generator) share it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "framework/runtime/json_mapping.h"
#include "hub/game_difficulty.h"

namespace games::twodots {

struct TwodotsPosData {
    float x = 0;
    float y = 0;

    engine::Vector2 Point() const { return {x, y}; }

    static void DescribeJson(fw::JsonFields<TwodotsPosData>& f) { f.Add("x", &TwodotsPosData::x).Add("y", &TwodotsPosData::y); }
};

struct TwodotsNodeData {
    int colorId = 0;
    TwodotsPosData pos;

    static void DescribeJson(fw::JsonFields<TwodotsNodeData>& f) {
        f.Add("colorId", &TwodotsNodeData::colorId).Add("pos", &TwodotsNodeData::pos);
    }
};

struct TwodotsBoardData {
    std::vector<TwodotsPosData> boardPos;

    static void DescribeJson(fw::JsonFields<TwodotsBoardData>& f) { f.Add("boardPos", &TwodotsBoardData::boardPos); }
};

struct TwodotsLevelData {
    std::vector<TwodotsNodeData> towDotNodeDatas;
    TwodotsBoardData towDotBoardData;

    static void DescribeJson(fw::JsonFields<TwodotsLevelData>& f) {
        f.Add("towDotNodeDatas", &TwodotsLevelData::towDotNodeDatas).Add("towDotBoardData", &TwodotsLevelData::towDotBoardData);
    }
};

// The palette holds seven colours, so a level has at most seven colour ids.
inline constexpr int kMaxColorIds = 7;
// Coordinates beyond this are no place on a page.
inline constexpr float kMaxCoordinate = 100000;

// A level from its file's text. Fails, naming the fault, when the text is no JSON object of a
// level, a coordinate is not finite or lies beyond kMaxCoordinate, the outline has fewer than
// three corners, a colour id has fewer than two dots, or there are more than kMaxColorIds
// colour ids (or none).
engine::Result<TwodotsLevelData> ParseTwodotsLevelData(std::string_view text);
// The level's file text (members in the order above).
std::string WriteTwodotsLevelData(const TwodotsLevelData& data);

class TwoDotsHelper {
public:
    TwoDotsHelper() = delete;
    // "Twodots_" + "Easy_" | "Medium_" | "Hard_" (nothing for another difficulty) + the level.
    static std::string GetTwoDotsConfigFile(hub::GameDifficulty difficulty, int level);
};

}  // namespace games::twodots
