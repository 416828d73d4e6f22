// Colour-connect level files: reading, the faults that refuse a level, the solution check and the
// asset names.
#include "games/levels/colorconnect/robotic_data.h"

#include <gtest/gtest.h>

namespace games::colorconnect {
namespace {

// Feeds small JSON level texts to ParseRoboticData, which gives either a level or an error text. A
// level that parses then goes to SolutionError, which answers with an empty string when the paths
// are a full solution and with a fault text otherwise. The two stages are kept apart: a text can
// parse and still be no solution. A last test covers the names under which levels are stored.
const char* kGood = R"({"rowcols": 2, "roboticConfigDatas": [
    {"Headx_Y": "0_0", "Tailx_Y": "1_0", "Pathx_Ys": ["0_0", "1_0"]},
    {"Headx_Y": "1_1", "Tailx_Y": "0_1", "Pathx_Ys": ["1_1", "0_1"]}]})";

TEST(RoboticDataTest, ALevelReadsWithItsPairsInOrderAndWritesBackTheSame) {
    const engine::Result<RoboticData> data = ParseRoboticData(kGood);
    ASSERT_TRUE(data) << data.Error();
    EXPECT_EQ(data->rowcols, 2);
    ASSERT_EQ(data->roboticConfigDatas.size(), 2u);
    // The pair written second must stay second, and "0_1" must become {0, 1}, the number before
    // the underscore first.
    const RoboticConfigData& second = data->roboticConfigDatas[1];
    EXPECT_EQ(second.Head(), (CellPoint{1, 1}));
    EXPECT_EQ(second.Tail(), (CellPoint{0, 1}));
    EXPECT_EQ(second.TipPath(), (std::vector<CellPoint>{{1, 1}, {0, 1}}));
    EXPECT_EQ(SolutionError(data.Value()), "");

    // The round trip compares written texts, so a field lost in writing shows up when the text is
    // parsed or written again.
    const engine::Result<RoboticData> again = ParseRoboticData(WriteRoboticData(data.Value()));
    ASSERT_TRUE(again) << again.Error();
    EXPECT_EQ(WriteRoboticData(again.Value()), WriteRoboticData(data.Value()));
}

TEST(RoboticDataTest, FaultsThatRefuseALevelAreNamed) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // With rowcols 2 the indexes run from 0 to 1, so "2_0" is a readable cell that lies off the
    // board, while "0-0" is no cell at all. "-1_0" does read as numbers and so counts as off the
    // board. The "0_9" case shows that path cells are checked like heads and tails.
    const Case cases[] = {
        {"", "no level"},
        {"[1, 2]", "no JSON object"},
        {R"({"rowcols": "five", "roboticConfigDatas": []})", "no level"},
        {R"({"rowcols": 1, "roboticConfigDatas": []})", "rowcols 1"},
        {R"({"rowcols": 21, "roboticConfigDatas": []})", "rowcols 21"},
        {R"({"rowcols": 2, "roboticConfigDatas": []})", "no pair"},
        {R"({"rowcols": 2, "roboticConfigDatas": [{"Headx_Y": "0-0", "Tailx_Y": "1_0", "Pathx_Ys": ["0_0"]}]})", "\"0-0\" is no"},
        {R"({"rowcols": 2, "roboticConfigDatas": [{"Headx_Y": "0_0", "Tailx_Y": "a_b", "Pathx_Ys": ["0_0"]}]})", "\"a_b\" is no"},
        {R"({"rowcols": 2, "roboticConfigDatas": [{"Headx_Y": "0_0", "Tailx_Y": "1_", "Pathx_Ys": ["0_0"]}]})", "\"1_\" is no"},
        {R"({"rowcols": 2, "roboticConfigDatas": [{"Headx_Y": "0_0", "Tailx_Y": "2_0", "Pathx_Ys": ["0_0"]}]})", "\"2_0\" lies off"},
        {R"({"rowcols": 2, "roboticConfigDatas": [{"Headx_Y": "0_0", "Tailx_Y": "-1_0", "Pathx_Ys": ["0_0"]}]})", "\"-1_0\" lies off"},
        {R"({"rowcols": 2, "roboticConfigDatas": [{"Headx_Y": "0_0", "Tailx_Y": "1_0", "Pathx_Ys": []}]})", "Pathx_Ys is empty"},
        {R"({"rowcols": 2, "roboticConfigDatas": [{"Headx_Y": "0_0", "Tailx_Y": "1_0", "Pathx_Ys": ["0_0", "0_9"]}]})", "\"0_9\" lies off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::Result<RoboticData> data = ParseRoboticData(c.text);
        // Error() is read next, so a level that parses by mistake has to end the test here.
        ASSERT_FALSE(data);
        EXPECT_NE(data.Error().find(c.fault), std::string::npos) << data.Error();
    }
}

TEST(RoboticDataTest, TheSolutionCheckNamesWhatIsNoFullSolution) {
    struct Case {
        const char* pairs;
        const char* fault;
    };
    // The board has four cells. One pair over 0_0 and 1_0 leaves 2 empty. The step from 0_0 to 1_1
    // changes both numbers, so it jumps although the two paths fill the board. In the last three
    // cases a cell stays empty too, yet the fault named here must still be reported.
    const Case cases[] = {
        {R"({"Headx_Y": "0_0", "Tailx_Y": "1_0", "Pathx_Ys": ["0_0", "1_0"]}, {"Headx_Y": "1_1", "Tailx_Y": "0_1", "Pathx_Ys": ["1_1", "0_1"]})", ""},
        {R"({"Headx_Y": "0_0", "Tailx_Y": "1_0", "Pathx_Ys": ["0_0", "1_0"]})", "2 cells empty"},
        {R"({"Headx_Y": "0_0", "Tailx_Y": "1_1", "Pathx_Ys": ["0_0", "1_1"]}, {"Headx_Y": "1_0", "Tailx_Y": "0_1", "Pathx_Ys": ["1_0", "0_1"]})", "jumps"},
        {R"({"Headx_Y": "0_0", "Tailx_Y": "1_0", "Pathx_Ys": ["1_0", "0_0"]})", "head to tail"},
        {R"({"Headx_Y": "0_0", "Tailx_Y": "1_0", "Pathx_Ys": ["0_0", "1_0"]}, {"Headx_Y": "1_0", "Tailx_Y": "1_1", "Pathx_Ys": ["1_0", "1_1"]})", "shares its cell"},
        {R"({"Headx_Y": "0_0", "Tailx_Y": "0_1", "Pathx_Ys": ["0_0", "1_0", "0_0", "0_1"]})", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pairs);
        const engine::Result<RoboticData> data = ParseRoboticData(std::string(R"({"rowcols": 2, "roboticConfigDatas": [)") + c.pairs + "]}");
        // These levels must parse, or the fault would come from reading and not from the solution
        // check.
        ASSERT_TRUE(data) << data.Error();
        const std::string fault = SolutionError(data.Value());
        // Finding an empty text succeeds in any string, so the case without a fault needs an exact
        // comparison.
        if (*c.fault == 0) {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        }
    }
}

TEST(RoboticDataTest, AssetNamesCarryTheDifficultyAndTheLevel) {
    EXPECT_EQ(ColorConnectHelper::GetColorConnectConfigFile(hub::GameDifficulty::Easy, 1), "ColorConnect_Easy_1");
    EXPECT_EQ(ColorConnectHelper::GetColorConnectConfigFile(hub::GameDifficulty::Medium, 7), "ColorConnect_Medium_7");
    EXPECT_EQ(ColorConnectHelper::GetColorConnectConfigFile(hub::GameDifficulty::Hard, 12), "ColorConnect_Hard_12");
    // Without a difficulty its part and underscore drop out, leaving just the level number.
    EXPECT_EQ(ColorConnectHelper::GetColorConnectConfigFile(hub::GameDifficulty::None, 3), "ColorConnect_3");
}

}  // namespace
}  // namespace games::colorconnect
