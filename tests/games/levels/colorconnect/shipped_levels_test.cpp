// The levels shipped in res/colorconnect: every level the game list counts exists, is a full
// solution, and its solution paths, drawn dot to dot, win; so do its hints alone. The last Hard
// level, opened from its info page and drawn by pointer steps, leads to the all-levels-passed card
// and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/runtime/json_value.h"
#include "games/levels/colorconnect/connect_board.h"
#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"
#include "tests/games/levels/colorconnect/color_connect_world.h"

namespace games::colorconnect {
namespace {

// Takes the level counts from the shipped game list and uses them as the range of level files to
// check. Each file is parsed, checked as a solution and played on two fresh boards, one by strokes
// and one by hints. The play test takes the same counts but goes through the info page, the saved
// level and the game panel. Files are found from this source's own path, four folders up and into
// res, so the source tree must be there when the tests run.
std::filesystem::path Source() { return std::filesystem::path(__FILE__).parent_path() / "../../../../res"; }

// Reads without newline translation. A file that can't be opened gives an empty string and no
// error, so the level loop checks that the file exists before calling this.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The level counts of colour connect in the shipped game list, per difficulty.
std::map<hub::GameDifficulty, int> Counts() {
    const fw::JsonValue list = fw::JsonValue::parse(Read(Source() / "Resources/Config/game_config.json"));
    for (const auto& entry : list) {
        // The first entry of this type decides, and later ones would not be looked at.
        if (entry.at("type") != "ColorConnect") continue;
        return {{hub::GameDifficulty::Easy, entry.at("easy").get<int>()},
                {hub::GameDifficulty::Medium, entry.at("medium").get<int>()},
                {hub::GameDifficulty::Hard, entry.at("hard").get<int>()}};
    }
    // An empty map stands for a list without the game. The size check in the first test turns that
    // into a failure, where a loop over no levels would pass.
    return {};
}

TEST(ShippedColorConnectLevelsTest, EveryCountedLevelIsSolvedByItsPathsAndByItsHints) {
    const auto counts = Counts();
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [difficulty, count] : counts) {
        EXPECT_GE(count, 3);
        for (int level = 1; level <= count; ++level) {
            const std::string name = ColorConnectHelper::GetColorConnectConfigFile(difficulty, level);
            SCOPED_TRACE(name);
            const std::filesystem::path file = Source() / "colorconnect" / (name + ".json");
            ASSERT_TRUE(std::filesystem::exists(file));
            const engine::Result<RoboticData> data = ParseRoboticData(Read(file));
            ASSERT_TRUE(data) << data.Error();
            EXPECT_EQ(SolutionError(data.Value()), "");

            ConnectBoard drawn(data->rowcols, EdgesOf(data.Value()));
            ConnectBoard::Result result = ConnectBoard::Result::None;
            // Each colour is one whole stroke: press on the first cell, drag through the rest,
            // release. Only the last release is kept in result, since the board can't be full
            // before the final colour is drawn.
            for (const RoboticFlowEdge& edge : drawn.Edges()) {
                drawn.Press(drawn.IndexOf(edge.tipPath.front()));
                for (std::size_t k = 1; k < edge.tipPath.size(); ++k) drawn.Drag(drawn.IndexOf(edge.tipPath[k]));
                result = drawn.Release();
            }
            EXPECT_EQ(result, ConnectBoard::Result::Won);

            // The first board is already won, so the hints need a new one.
            ConnectBoard hinted(data->rowcols, EdgesOf(data.Value()));
            int hints = 0;
            // The bound lets one hint too many through, so a board that is never won still ends
            // the loop. With 5 colours it stops at 6 hints, and the comparison with 5 fails.
            while (hinted.CheckWin() != ConnectBoard::Result::Won && hints <= static_cast<int>(data->roboticConfigDatas.size())) {
                hinted.TipPath();
                ++hints;
            }
            EXPECT_EQ(hints, static_cast<int>(data->roboticConfigDatas.size())) << "one hint per colour";
        }
    }
}

// Adds nothing to the world it derives from and just gives the play test its own suite name.
class ShippedColorConnectPlayTest : public test::ColorConnectWorld {};

TEST_F(ShippedColorConnectPlayTest, TheLastHardLevelDrawnLeadsToTheAllPassedCardAndTheInfoPage) {
    const auto counts = Counts();
    // Throws when the list has no entry for the game, which ends the test before anything opens.
    const int last = counts.at(hub::GameDifficulty::Hard);
    // The last level is put into the save data and into m_Links before the info page opens, so
    // that both agree on where play starts.
    hub::SaveData::SaveColorConnectGameLevel(hub::GameDifficulty::Hard, last);
    m_Links->levels[{hub::GameType::ColorConnect, hub::GameDifficulty::Hard}] = last;
    const hub::GameConfig entry = hub_test::Entry(1, "ColorConnect", counts.at(hub::GameDifficulty::Easy), counts.at(hub::GameDifficulty::Medium), last);
    hub::GameInfoPanel* info = OpenAndShow<hub::GameInfoPanel>({std::any(entry), std::any(hub::GameDifficulty::Hard)});
    ASSERT_NE(info, nullptr);
    info->OnPlayClick();
    // The game panel appears some time after the click. Taking it before it exists and has opened
    // would give a null or half-opened panel.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<ColorConnectPanel>() && Mgr().FindPanel<ColorConnectPanel>()->hasOpen(); }));
    panel = Mgr().FindPanel<ColorConnectPanel>();
    grid = panel->Grid.Get();
    ASSERT_TRUE(WaitGaming());
    EXPECT_EQ(panel->CurrentLevel(), last);
    EXPECT_EQ(loaded.back(), "ColorConnect_Hard_" + std::to_string(last));
    EXPECT_EQ(grid->Board().Size(), 10);
    Solve();
    EXPECT_TRUE(Logged("Event:Connect_Gamepage_Level_Finish level=" + std::to_string(last) + " difficulty=hard"));
    EXPECT_TRUE(Logged("Finished:ColorConnect Win Hard"));
    // The stored level moves one past the last counted one, so with 10 levels it becomes 11.
    EXPECT_EQ(hub::SaveData::GetColorConnectGameLevel(hub::GameDifficulty::Hard), last + 1);
    // Old lines are dropped so that the click-back event found below must come from PassedPuzzle.
    m_Lines.clear();
    fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::PassedPuzzle);
    EXPECT_TRUE(Logged("Event:Connect_Level_Finished_Page_Click_Back difficulty=hard"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<ColorConnectPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace games::colorconnect
