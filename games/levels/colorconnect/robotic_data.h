#pragma once
// Colour-connect levels as their level files hold them. A level is one JSON object:
//
//   {"rowcols": 5,                                the board has 5 rows and 5 columns
//    "roboticConfigDatas": [                      one pair of end dots per colour, in colour order
//      {"Headx_Y": "0_0", "Tailx_Y": "4_0",       the two end dots, "row_column"
//       "Pathx_Ys": ["0_0", "1_0", ..., "4_0"]}]} the solution, head to tail, both included
//
// Row 0 is the bottom row, column 0 the left column. A pair's index is its colour id. Plain data
// free of the engine: the game, tests and tools (the level generator and solver) share it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "framework/runtime/json_mapping.h"
#include "hub/game_difficulty.h"

namespace games::colorconnect {

// A board cell: x is the row, y the column.
struct CellPoint {
    int x = -1;
    int y = -1;
    friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

inline constexpr CellPoint kNoPoint{-1, -1};

// "x_y" with both parts decimal integers (an optional minus sign, then digits); none otherwise.
std::optional<CellPoint> ParseCellPoint(std::string_view text);
std::string CellPointText(CellPoint p);

struct RoboticConfigData {
    std::string Headx_Y;
    std::string Tailx_Y;
    std::vector<std::string> Pathx_Ys;

    // The parsed texts (kNoPoint for a text that does not parse).
    CellPoint Head() const;
    CellPoint Tail() const;
    std::vector<CellPoint> TipPath() const;

    static void DescribeJson(fw::JsonFields<RoboticConfigData>& f) {
        f.Add("Headx_Y", &RoboticConfigData::Headx_Y)
            .Add("Tailx_Y", &RoboticConfigData::Tailx_Y)
            .Add("Pathx_Ys", &RoboticConfigData::Pathx_Ys);
    }
};

struct RoboticData {
    int rowcols = 0;
    std::vector<RoboticConfigData> roboticConfigDatas;

    static void DescribeJson(fw::JsonFields<RoboticData>& f) {
        f.Add("rowcols", &RoboticData::rowcols).Add("roboticConfigDatas", &RoboticData::roboticConfigDatas);
    }
};

// The largest board a level may have.
inline constexpr int kMaxRowCols = 20;

// A level from its file's text. Fails, naming the fault, when the text is no JSON object of a
// level, the board size is outside 2 to kMaxRowCols, there is no pair, or a cell text does not
// parse or lies off the board. Whether the paths solve the level is SolutionError's question.
engine::Result<RoboticData> ParseRoboticData(std::string_view text);
// The level's file text (members in the order above).
std::string WriteRoboticData(const RoboticData& data);

// Why the level's pairs and paths are no full solution, or empty when they are: all end dots are
// distinct cells; each path runs from its head to its tail through orthogonal neighbours; no two
// paths share a cell; together they cover the board.
std::string SolutionError(const RoboticData& data);

// The level asset's name: "ColorConnect_" + "Easy_" | "Medium_" | "Hard_" (nothing for another
// difficulty) + the level number.
class ColorConnectHelper {
public:
    ColorConnectHelper() = delete;
    static std::string GetColorConnectConfigFile(hub::GameDifficulty difficulty, int level);
};

}  // namespace games::colorconnect
