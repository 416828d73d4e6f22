/*
 * Checks how the game list is built from the configured list, merged with the stored one, sorted
 * and marked with favourites. A test writes a configuration into its own resource folder, calls
 * InitGameList and reads the result back with GetGameList. The stored list lives in the secure
 * preferences, so calling InitGameList again merges into it unless its key is deleted first. Ranks
 * decide the order when the rank parameter is "1"; the tests that leave it unset expect ids to
 * decide, with favourites ahead of the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/platform_random.h"
#include "engine/resources/folders.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/json_helper.h"
#include "hub/game_list_mgr.h"
#include "tests/hub/hub_store_fixture.h"

namespace {

using hub::GameConfig;
using hub::GameListMgr;

// The type is fixed, so a test that needs another one sets it afterwards, as the merge test does.
GameConfig Entry(int id, int rank, std::string title = "") {
    GameConfig c;
    c.id = id;
    c.type = "Chess";
    c.rank = rank;
    c.title = std::move(title);
    return c;
}

std::vector<int> Ids(const std::vector<GameConfig>& list) {
    std::vector<int> ids;
    for (const auto& c : list) ids.push_back(c.id);
    return ids;
}

// The configuration is written to a resource folder of the test's own.
class GameListMgrTest : public tovex_test::HubStoreTest {
protected:
    GameListMgrTest() {
        std::filesystem::create_directories(app / "Resources/Config");
        engine::folders::SetApplicationFolder(app.Path());
        engine::random::Seed(11);
    }
    // Resets the global application folder, since the temporary directory it points to goes away
    // with the fixture.
    ~GameListMgrTest() override { engine::folders::SetApplicationFolder({}); }
    void Configure(const std::vector<GameConfig>& list) {
        // Replaces the previous file. The stream is a temporary, so the text is written out and
        // the file closed before InitGameList can read it.
        std::ofstream(app / "Resources/Config/game_config.json") << fw::JsonHelper::ToJson(list);
    }
    static void UseRank() { fw::CSecurePrefs::SetString("game_list_use_rank_param", "1", true); }
    static int RankOf(const std::vector<GameConfig>& list, int id) {
        // The id has to be in the list, as the search result is dereferenced directly.
        return std::find_if(list.begin(), list.end(), [id](const GameConfig& c) { return c.id == id; })->rank;
    }
    tovex_test::TempDir app;
};

TEST_F(GameListMgrTest, ANewRankedPlayerGetsDistinctRanksWithUnrankedGamesBeforeTheLast) {
    UseRank();
    for (int seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::random::Seed(static_cast<std::uint32_t>(seed));
        // Without a stored list each seed starts as a new player; otherwise the ranks drawn for
        // the previous seed would be merged in.
        fw::CSecurePrefs::DeleteKey("game_list");
        // Ids 3 and 5 have no rank and are placed at random. One valid outcome is the order 3, 2,
        // 5, 4, 1 with ranks 1 to 5: id 1 stays last and id 2 stays ahead of id 4.
        Configure({Entry(1, 3), Entry(2, 1), Entry(3, 0), Entry(4, 2), Entry(5, 0)});
        GameListMgr::InitGameList();
        const auto list = GameListMgr::GetGameList();
        std::set<int> ranks;
        for (const auto& c : list) ranks.insert(c.rank);
        EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(list.back().id, 1);  // configured rank 3 stays last
        EXPECT_LT(RankOf(list, 2), RankOf(list, 4));
        for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].rank, list[i].rank);
    }
}

TEST_F(GameListMgrTest, WithEveryRankZeroTheFirstEntryEndsLast) {
    UseRank();
    for (int seed = 0; seed < 10; ++seed) {
        engine::random::Seed(static_cast<std::uint32_t>(seed));
        fw::CSecurePrefs::DeleteKey("game_list");
        Configure({Entry(1, 0), Entry(2, 0), Entry(3, 0), Entry(4, 0)});
        GameListMgr::InitGameList();
        // With no configured rank to hold the last place, the first entry takes it whatever the
        // seed.
        EXPECT_EQ(GameListMgr::GetGameList().back().id, 1) << seed;
    }
}

TEST_F(GameListMgrTest, TheMergeDropsRemovedGamesAppendsNewOnesAndRefreshesOnlyTheConfiguredTexts) {
    Configure({Entry(1, 1, "one"), Entry(2, 2, "two"), Entry(3, 3, "three")});
    GameListMgr::InitGameList();
    // The entry passed in has neither the stored title nor the stored rank: the id is enough to
    // find the game.
    GameListMgr::AddCollect(Entry(2, 0));
    GameListMgr::AddCollect(Entry(3, 0));

    GameConfig changed = Entry(1, 9, "uno");
    changed.type = "Sudoku";
    changed.easy = 4;
    changed.collect = true;
    Configure({changed, Entry(2, 2, "two"), Entry(0, 0, "zero")});  // 3 removed (a favourite), 0 added
    GameListMgr::InitGameList();
    const auto list = GameListMgr::GetGameList();
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 0, 1}));  // the favourite, then by id
    const GameConfig& one = list.back();
    EXPECT_EQ(one.title, "uno");
    EXPECT_EQ(one.easy, 4);
    // Title and difficulty follow the configuration, while type, rank and favourite mark keep
    // their stored values, although the new configuration changes all three.
    EXPECT_EQ(one.type, "Chess");
    EXPECT_EQ(one.rank, 1);
    EXPECT_FALSE(one.collect);
}

TEST_F(GameListMgrTest, FavouritesComeFirstLatestFirst) {
    Configure({Entry(1, 0), Entry(2, 0), Entry(3, 0), Entry(4, 0)});
    GameListMgr::InitGameList();
    for (int id : {1, 2, 3}) GameListMgr::AddCollect(Entry(id, 0));
    EXPECT_EQ(Ids(GameListMgr::GetGameList()), (std::vector<int>{3, 2, 1, 4}));
    GameListMgr::RemoveCollect(Entry(2, 0));
    // Once removed, game 2 returns to its place by id among the others, ahead of 4.
    EXPECT_EQ(Ids(GameListMgr::GetGameList()), (std::vector<int>{3, 1, 2, 4}));
    GameListMgr::AddCollect(Entry(2, 0));
    EXPECT_EQ(Ids(GameListMgr::GetGameList()), (std::vector<int>{2, 3, 1, 4}));
    // Four additions were made, counting the second one of game 2; the removal neither lowers nor
    // raises the number.
    EXPECT_EQ(fw::CSecurePrefs::GetInt("game_collect_id", 0, true), 4);
}

TEST_F(GameListMgrTest, EqualKeysKeepTheirListOrder) {
    UseRank();
    // Ids 5, 4 and 1 share rank 2 and must stay in that order; a sort falling back on the id would
    // give 1, 4, 5.
    std::vector<GameConfig> list = {Entry(5, 2), Entry(3, 1), Entry(4, 2), Entry(1, 2)};
    GameListMgr::SortGameList(list);
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 5, 4, 1}));
}

TEST_F(GameListMgrTest, UnusableStoredTextCountsAsNoStoredListAndUnknownIdsStoreNothing) {
    engine::LogCapture capture;
    EXPECT_TRUE(GameListMgr::GetGameList().empty());
    // An object instead of an array, an array of numbers instead of entries, and text that does
    // not parse.
    for (const char* text : {"{\"id\":1}", "[1,2]", "not json"}) {
        fw::CSecurePrefs::SetString("game_list", text, true);
        EXPECT_TRUE(GameListMgr::GetGameList().empty()) << text;
    }
    Configure({Entry(1, 0), Entry(2, 0)});
    // "not json" is still stored at this point, so this also shows that InitGameList starts afresh
    // from the configuration.
    GameListMgr::InitGameList();
    EXPECT_EQ(Ids(GameListMgr::GetGameList()), (std::vector<int>{1, 2}));
    const auto before = fw::CSecurePrefs::GetString("game_list", "", true);
    GameListMgr::AddCollect(Entry(7, 0));
    GameListMgr::RemoveCollect(Entry(7, 0));
    // Comparing the raw text shows that the list is unchanged, and the absent key below that an
    // unknown id uses up no favourite number.
    EXPECT_EQ(fw::CSecurePrefs::GetString("game_list", "", true), before);
    EXPECT_FALSE(fw::CSecurePrefs::HasKey("game_collect_id"));
    EXPECT_FALSE(capture.Lines().empty());
}

}  // namespace
