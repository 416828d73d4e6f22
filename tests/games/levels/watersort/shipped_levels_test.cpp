// The levels shipped in res/watersort: every level the game list counts is in the table and its
// committed solution (tools/watersort/solutions.txt), poured by the board's own rule, solves it;
// the info page reads a stored level past the last as conquered; and the last Hard level, opened
// from its info page and played by taps, leads to the all-levels-passed card and back.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "framework/runtime/json_value.h"
#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"
#include "tests/games/levels/watersort/water_sort_world.h"

namespace games::watersort::test {
namespace {

using Pours = std::vector<std::pair<int, int>>;

// Reads one level per line, an id and then its pours as from-to: "12 3-0 1-3" becomes out[12] =
// {{3, 0}, {1, 3}}. An id with no pours gets no entry, because out[id] is first touched by a move;
// the solutions test then reports it as absent.
std::map<int, Pours> Solutions() {
    std::map<int, Pours> out;
    std::istringstream lines(hub_test::ReadText(hub_test::SourceRes() / "../tools/watersort/solutions.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int id = 0;
        words >> id;
        std::string move;
        while (words >> move) out[id].emplace_back(std::stoi(move.substr(0, move.find('-'))), std::stoi(move.substr(move.find('-') + 1)));
    }
    return out;
}

// Takes the first WaterSort entry of the game list. Without one the map is empty, which callers
// must catch.
std::map<hub::GameDifficulty, int> Counts() {
    const fw::JsonValue list = fw::JsonValue::parse(hub_test::ReadText(hub_test::SourceRes() / "Resources/Config/game_config.json"));
    for (const auto& entry : list) {
        if (entry.at("type") != "WaterSort") continue;
        return {{hub::GameDifficulty::Easy, entry.at("easy").get<int>()},
                {hub::GameDifficulty::Medium, entry.at("medium").get<int>()},
                {hub::GameDifficulty::Hard, entry.at("hard").get<int>()}};
    }
    return {};
}

hub::GameConfig ShippedEntry() {
    const auto counts = Counts();
    // at() throws if Counts() came back empty, so the page tests cannot go on with invented
    // counts.
    return hub_test::Entry(5, "WaterSort", counts.at(hub::GameDifficulty::Easy), counts.at(hub::GameDifficulty::Medium),
                           counts.at(hub::GameDifficulty::Hard));
}

TEST(ShippedWaterSortLevelsTest, EveryCountedLevelIsInTheTableAndItsSolutionSolvesIt) {
    const auto table = ParseLevelTable(hub_test::ReadText(hub_test::SourceRes() / "watersort" / "water_sort_level_data.json"));
    ASSERT_TRUE(table) << table.Error();
    const auto solutions = Solutions();
    const auto counts = Counts();
    // With an empty map the loops below would check nothing.
    ASSERT_EQ(counts.size(), 3u);
    int checked = 0;
    for (const auto& [difficulty, count] : counts) {
        for (int level = 1; level <= count; ++level) {
            const int id = LevelId(difficulty, level);
            SCOPED_TRACE(id);
            const WaterSortLevelInfo* info = table->Find(id);
            ASSERT_NE(info, nullptr);
            std::vector<Tube> tubes = TubesOf(LevelInfoToLevelsItem(*info));
            // A level that starts solved would make the final check meaningless.
            EXPECT_FALSE(IsSolved(tubes));
            ASSERT_TRUE(solutions.count(id));
            // PourNow changes the tubes in place, so the pours must run in file order. The first
            // refused one ends the test, as later pours would start from the wrong contents.
            for (const auto& [from, to] : solutions.at(id)) ASSERT_TRUE(PourNow(tubes, from, to)) << from << "-" << to;
            EXPECT_TRUE(IsSolved(tubes));
            ++checked;
        }
    }
    // The three counts must add up to 900, so a shortened game list fails here even if each
    // remaining level is solvable.
    EXPECT_EQ(checked, 900);
}

// A suite of its own, since GoogleTest does not let TEST and TEST_F share one suite name.
class ShippedWaterSortPlayTest : public WaterSortWorld {};

TEST_F(ShippedWaterSortPlayTest, TheInfoPageReadsAStoredLevelPastTheLastAsConquered) {
    // Both sides of the limit: 301 is one past the last Easy level and cannot be played, 300 still
    // can.
    for (const auto& [stored, conquered] : {std::pair{301, true}, std::pair{300, false}}) {
        m_Links->levels[{hub::GameType::WaterSort, hub::GameDifficulty::Easy}] = stored;
        hub::GameInfoPanel* info = OpenAndShow<hub::GameInfoPanel>({std::any(ShippedEntry()), std::any(hub::GameDifficulty::Easy)});
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->canPlay(), !conquered) << stored;
        EXPECT_EQ(info->PlayLevelText->GetText(), fw::I18NMgr::S().GetCurrentLanguageStr(conquered ? "Difficulty_Conquered" : "Difficulty_Play"));
        // Closed between the passes, so the page opens anew with the other stored level.
        Mgr().ClosePanel<hub::GameInfoPanel>();
        Advance(0.3f);
    }
}

TEST_F(ShippedWaterSortPlayTest, TheLastHardLevelPlayedByTapsLeadsToTheAllPassedCardAndTheInfoPage) {
    // The level goes into both stores: the page test above sets only m_Links->levels, while the
    // save data is read back at the end.
    hub::SaveData::SaveWaterSortGameLevel(hub::GameDifficulty::Hard, 300);
    m_Links->levels[{hub::GameType::WaterSort, hub::GameDifficulty::Hard}] = 300;
    hub::GameInfoPanel* info = OpenAndShow<hub::GameInfoPanel>({std::any(ShippedEntry()), std::any(hub::GameDifficulty::Hard)});
    ASSERT_NE(info, nullptr);
    info->OnPlayClick();
    // The panel may not be there right after the click, so the clock is pumped until it exists and
    // has opened.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<WaterSortPanel>() && Mgr().FindPanel<WaterSortPanel>()->hasOpen(); }));
    // The panel was opened from the info page, not by the fixture's Open(), so panel and board are
    // set here by hand before the taps.
    panel = Mgr().FindPanel<WaterSortPanel>();
    board = panel->BottleBoard_BottleBoard.Get();
    ASSERT_EQ(panel->CurrentLevel(), 300);
    // Quick pours: the moves are the game's, only their play is shortened.
    for (const auto& h : board->Handles()) {
        h->_moveTime = 0.05f;
        h->_pourWatertime = 0.5f;
    }
    const auto solutions = Solutions();
    // Hard level 300 has its solution under id 900. For each pour the first tap selects the source
    // and the second names the target, with time between them for the lift.
    for (const auto& [from, to] : solutions.at(900)) {
        Tap(from);
        Advance(0.2f);
        Tap(to);
        Advance(0.3f);
    }
    EXPECT_TRUE(Logged("Event:WaterSort_Gamepage_Level_Finish level=300 difficulty=hard"));
    EXPECT_TRUE(Logged("Finished:WaterSort Win Hard"));
    // The win stores 301, one past the last level, which is the kind of value the info page reads
    // as conquered.
    EXPECT_EQ(hub::SaveData::GetWaterSortGameLevel(hub::GameDifficulty::Hard), 301);
    m_Lines.clear();
    // The event is sent directly instead of tapping the card.
    fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::PassedPuzzle);
    EXPECT_TRUE(Logged("Event:WaterSort_Level_Finished_Page_Click_Back difficulty=hard"));
    // Waits for both halves of the change, the game panel gone and the info page present, since
    // either alone could be a state on the way.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<WaterSortPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace games::watersort::test
