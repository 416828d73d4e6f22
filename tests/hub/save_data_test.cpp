/*
 * Pins the stored form of SaveData: the key each value lives under, what it reads before anything
 * is written, and whether a write or a delete reaches the disk at once. The table tests pair a
 * literal key with lambdas around SaveData and run the same steps on each row. Results are also
 * read through CSecurePrefs by that literal key, so a getter and a setter that agree on a wrong
 * key still fail. HubStoreTest supplies the store and the virtual clock, which some tests move to
 * roll day and week keys over. Rows of one table share a store, so their keys must differ.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/i18n_mgr.h"
#include "hub/constants.h"
#include "hub/save_data.h"
#include "tests/hub/hub_store_fixture.h"

namespace {

using hub::GameDifficulty;
using hub::SaveData;
using D = GameDifficulty;

// A game's unfinished game, as a game would declare it.
struct TestCache {
    int level = 0;
    std::string name;
    // The order of the Add calls is the order of the fields in the stored text: {4, "saved"}
    // becomes {"level":4,"name":"saved"}, which the record test compares character by character.
    static void DescribeJson(fw::JsonFields<TestCache>& f) { f.Add("level", &TestCache::level).Add("name", &TestCache::name); }
};

// An integer point of the minesweeper map, as the game would declare it.
struct TestPoint {
    int x = 0;
    int y = 0;
    // EXPECT_EQ on the nested vectors of the minesweeper map compares the points with this
    // operator.
    bool operator==(const TestPoint&) const = default;
    static void DescribeJson(fw::JsonFields<TestPoint>& f) { f.Add("x", &TestPoint::x).Add("y", &TestPoint::y); }
};

// Reads by literal key, bypassing SaveData. A missing key gives -999, which no test here expects,
// so it cannot pass for a stored 0 or 1. The final true must match how SaveData writes, since a
// value written with false does not read back as a record.
int StoredInt(const std::string& key) { return fw::CSecurePrefs::GetInt(key, -999, true); }

// The virtual clock stands at Monday 2024-12-30 10:00 UTC: week 53 of 2024.
class SaveDataTest : public tovex_test::HubStoreTest {};

// One integer setting or counter and the storage rule it must follow.
struct IntRow {
    std::string key;  // the key the operation must use
    int defaultValue;
    // True if the setter alone, with no Save call after it, must leave the key on disk.
    bool flush;
    std::function<int()> get;
    // Null when the row checks only the key's default; the loop then skips the write steps.
    std::function<void(int)> set;
};

// Checks each row for its default first, while the store is still empty, and then for one write.
// The order matters, because after the write the default can no longer be seen.
TEST_F(SaveDataTest, EveryNumberValueHasItsKeyDefaultAndFlushRule) {
    // The suffix is usually the difficulty's number (None 0, Easy 1, Medium 2, Hard 3), but not in
    // every row: Hard in draw-one-line uses 1, and difficulty 4 of the 2048 undo count uses 0. The
    // spelling "socre" is part of the keys, and correcting it would cut off values already stored.
    // The two hint rows that have only an add operation reach a wanted total by adding the
    // difference: from 3 to 7 they add 4.
    const std::vector<IntRow> rows = {
        {"block_socre", 0, true, [] { return SaveData::GetBlockScore(); }, [](int v) { SaveData::UpdateBlockScore(v); }},
        {"checkers_hint_count", 1, true, [] { return SaveData::GetCheckersHintCount(); }, nullptr},
        {"chess_level_with_2", 1, true, [] { return SaveData::GetChessLevel(D::Medium); },
         [](int v) { SaveData::SaveChessLevel(D::Medium, v); }},
        {"color_connect_level_with_0", 1, true, [] { return SaveData::GetColorConnectGameLevel(D::None); },
         [](int v) { SaveData::SaveColorConnectGameLevel(D::None, v); }},
        {"color_connect_hint_count", 3, true, [] { return SaveData::GetColorConnectHintCount(); },
         [](int v) { SaveData::AddColorConnectHintCount(v - SaveData::GetColorConnectHintCount()); }},
        {"draw_one_line_level_with_1", 1, true, [] { return SaveData::GetDrawOneLineLevel(D::Hard); },
         [](int v) { SaveData::SaveDrawOneLineLevel(D::Hard, v); }},
        {"game_2048_socre", 0, true, [] { return SaveData::GetGame2048Score(); }, [](int v) { SaveData::UpdateGame2048Score(v); }},
        {"game_2048_undo_count_with_0", 1, true, [] { return SaveData::GetGame2048UndoCount(static_cast<D>(4)); },
         [](int v) { SaveData::UpdateGame2048UndoCount(static_cast<D>(4), v); }},
        {"game_hiddenghosts_socre", 0, true, [] { return SaveData::GetHiddenGhostsScore(); },
         [](int v) { SaveData::UpdateHiddenGhostsScore(v); }},
        {"minesweeper_hint_count_with_1", 1, true, [] { return SaveData::GetMinesweeperHintCount(D::Easy); },
         [](int v) { SaveData::UpdateMinesweeperHintCount(D::Easy, v); }},
        {"minesweeper_max_streak_count_with_3", 0, true, [] { return SaveData::GetMinesweeperMaxStreakCount(D::Hard); },
         [](int v) { SaveData::UpdateMinesweeperMaxStreakCount(D::Hard, v); }},
        {"minesweeper_current_streak_count_with_3", 0, true,
         [] { return SaveData::GetMinesweeperCurrentStreakCount(D::Hard); },
         [](int v) { SaveData::UpdateMinesweeperCurrentStreakCount(D::Hard, v); }},
        {"snake_socre", 0, true, [] { return SaveData::GetSnakeScore(); }, [](int v) { SaveData::UpdateSnakeScore(v); }},
        {"sound_memory_socre", 0, true, [] { return SaveData::GetSoundMemoryScore(); },
         [](int v) { SaveData::UpdateSoundMemoryScore(v); }},
        {"sudoku_max_streak_count_with_2", 0, true, [] { return SaveData::GetSudokuMaxStreakCount(D::Medium); },
         [](int v) { SaveData::UpdateSudokuMaxStreakCount(D::Medium, v); }},
        {"sudoku_current_streak_count_with_2", 0, true, [] { return SaveData::GetSudokuCurrentStreakCount(D::Medium); },
         [](int v) { SaveData::UpdateSudokuCurrentStreakCount(D::Medium, v); }},
        {"color_two_dots_with_2", 1, true, [] { return SaveData::GetTwoDotsGameLevel(D::Medium); },
         [](int v) { SaveData::SaveTwoDotsGameLevel(D::Medium, v); }},
        {"watermelon_socre", 0, true, [] { return SaveData::GetWatermelonScore(); },
         [](int v) { SaveData::UpdateWatermelonScore(v); }},
        {"water_sort_dots_with_3", 1, true, [] { return SaveData::GetWaterSortGameLevel(D::Hard); },
         [](int v) { SaveData::SaveWaterSortGameLevel(D::Hard, v); }},
        {"word_search_level_with_1", 1, true, [] { return SaveData::GetWordSearchGameLevel(D::Easy); },
         [](int v) { SaveData::SaveWordSearchGameLevel(D::Easy, v); }},
        {"word_search_hint_count", 3, true, [] { return SaveData::GetWordSearchHintCount(); },
         [](int v) { SaveData::AddWordSearchHintCount(v - SaveData::GetWordSearchHintCount()); }},
        {"game_max_fps", 60, true, [] { return SaveData::MaxFps(); }, [](int v) { SaveData::MaxFps(v); }},
    };
    for (const IntRow& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.get(), row.defaultValue);
        if (!row.set) continue;
        // 7 differs from each default in the table (0, 1, 3 and 60), so a setter that stores
        // nothing cannot pass.
        row.set(7);
        EXPECT_EQ(StoredInt(row.key), 7);
        EXPECT_EQ(row.get(), 7);
        // No Save call comes before this, so a key found on disk was put there by the setter
        // itself.
        EXPECT_EQ(OnDisk(row.key), row.flush);
    }
    // Only the default is checked for this game, outside the table.
    EXPECT_EQ(SaveData::GetBubbleShooterGameLevel(D::Hard), 1);
}

// Starts from the defaults of the table above: checkers 1, color connect 3 and word search 3. A
// spend with nothing stored yet must therefore count down from the default and not from 0.
TEST_F(SaveDataTest, HintCountersSpendOneAndAddN) {
    SaveData::UseCheckersHint();
    EXPECT_EQ(SaveData::GetCheckersHintCount(), 0);
    SaveData::UseCheckersHint();  // no floor: the panels check the count first
    EXPECT_EQ(SaveData::GetCheckersHintCount(), -1);
    EXPECT_TRUE(OnDisk("checkers_hint_count"));

    SaveData::UseColorConnectHint();
    SaveData::AddColorConnectHintCount(5);
    // 3 - 1 + 5 = 7: the add works on the count already lowered by the spend.
    EXPECT_EQ(StoredInt("color_connect_hint_count"), 7);
    SaveData::UseWordSearchHint();
    EXPECT_EQ(StoredInt("word_search_hint_count"), 2);
}

// One best score: its key, its reader and the update that may raise it.
struct BestRow {
    // After the difficulty comes the period: nothing for all time, year and week number (_2024_53)
    // for the week, the date (_2024-12-30) for today. The hidden ghosts best for today is the one
    // daily key without a date.
    std::string key;
    bool flush;
    std::function<int()> get;
    std::function<void(int)> update;
};

// Feeds each best the scores 0, 5, 4 and 6 in turn, which must leave nothing stored, then 5, 5 and
// 6. The keys hold the fixture's start date, so a change to that date changes the expected keys as
// well.
TEST_F(SaveDataTest, BestsUseTheirPeriodKeysAndOnlyGrow) {
    const std::vector<BestRow> rows = {
        {"block_all_time_max_score_with_2", true, [] { return SaveData::GetBlockMaxScoreInAllTime(D::Medium); },
         [](int s) { SaveData::UpdateBlockMaxScoreInAllTime(D::Medium, s); }},
        {"block_week_max_score_with_2_2024_53", true, [] { return SaveData::GetBlockMaxScoreInWeek(D::Medium); },
         [](int s) { SaveData::UpdateBlockMaxScoreInWeek(D::Medium, s); }},
        {"block_today_max_score_with_2_2024-12-30", true, [] { return SaveData::GetBlockMaxScoreInToday(D::Medium); },
         [](int s) { SaveData::UpdateBlockMaxScoreInToday(D::Medium, s); }},
        {"game_2048_all_time_max_score_with_0", true, [] { return SaveData::GetGame2048MaxScoreInAllTime(D::None); },
         [](int s) { SaveData::UpdateGame2048MaxScoreInAllTime(D::None, s); }},
        {"game_2048_week_max_score_with_1_2024_53", true, [] { return SaveData::GetGame2048MaxScoreInWeek(D::Easy); },
         [](int s) { SaveData::UpdateGame2048MaxScoreInWeek(D::Easy, s); }},
        {"game_2048_today_max_score_with_3_2024-12-30", true, [] { return SaveData::GetGame2048MaxScoreInToday(D::Hard); },
         [](int s) { SaveData::UpdateGame2048MaxScoreInToday(D::Hard, s); }},
        {"game_hiddenghosts_all_time_max_score_with_1", true,
         [] { return SaveData::GetHiddenGhostsMaxScoreInAllTime(D::Easy); },
         [](int s) { SaveData::UpdateHiddenGhostsMaxScoreInAllTime(D::Easy, s); }},
        {"game_hiddenghosts_week_max_score_with_1_2024_53", true,
         [] { return SaveData::GetHiddenGhostsMaxScoreInWeek(D::Easy); },
         [](int s) { SaveData::UpdateHiddenGhostsMaxScoreInWeek(D::Easy, s); }},
        {"game_hiddenghosts_today_max_score_with_1", true, [] { return SaveData::GetHiddenGhostsMaxScoreInToday(D::Easy); },
         [](int s) { SaveData::UpdateHiddenGhostsMaxScoreInToday(D::Easy, s); }},
        {"snake_all_time_max_score_with_3", true, [] { return SaveData::GetSnakeMaxScoreInAllTime(D::Hard); },
         [](int s) { SaveData::UpdateSnakeMaxScoreInAllTime(D::Hard, s); }},
        {"snake_week_max_score_with_3_2024_53", true, [] { return SaveData::GetSnakeMaxScoreInWeek(D::Hard); },
         [](int s) { SaveData::UpdateSnakeMaxScoreInWeek(D::Hard, s); }},
        {"snake_today_max_score_with_3_2024-12-30", true, [] { return SaveData::GetSnakeMaxScoreInToday(D::Hard); },
         [](int s) { SaveData::UpdateSnakeMaxScoreInToday(D::Hard, s); }},
        {"sound_memory_all_time_max_score_with_1", true, [] { return SaveData::GetSoundMemoryMaxScoreInAllTime(D::Easy); },
         [](int s) { SaveData::UpdateSoundMemoryMaxScoreInAllTime(D::Easy, s); }},
        {"sound_memory_week_max_score_with_1_2024_53", true, [] { return SaveData::GetSoundMemoryMaxScoreInWeek(D::Easy); },
         [](int s) { SaveData::UpdateSoundMemoryMaxScoreInWeek(D::Easy, s); }},
        {"sound_memory_today_max_score_with_1_2024-12-30", true,
         [] { return SaveData::GetSoundMemoryMaxScoreInToday(D::Easy); },
         [](int s) { SaveData::UpdateSoundMemoryMaxScoreInToday(D::Easy, s); }},
        {"watermelon_all_time_max_score_with_2", true, [] { return SaveData::GetWatermelonMaxScoreInAllTime(D::Medium); },
         [](int s) { SaveData::UpdateWatermelonMaxScoreInAllTime(D::Medium, s); }},
        {"watermelon_week_max_score_with_2_2024_53", true, [] { return SaveData::GetWatermelonMaxScoreInWeek(D::Medium); },
         [](int s) { SaveData::UpdateWatermelonMaxScoreInWeek(D::Medium, s); }},
        {"watermelon_today_max_score_with_2_2024-12-30", true,
         [] { return SaveData::GetWatermelonMaxScoreInToday(D::Medium); },
         [](int s) { SaveData::UpdateWatermelonMaxScoreInToday(D::Medium, s); }},
    };
    for (const BestRow& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.get(), 0);
        row.update(0);  // a missing best reads 0, so 0 is never stored
        EXPECT_FALSE(fw::CSecurePrefs::HasKey(row.key));
        row.update(5);
        EXPECT_EQ(StoredInt(row.key), 5);
        EXPECT_EQ(OnDisk(row.key), row.flush);
        // A lower score must leave the best alone; the next update shows that a higher one still
        // gets through afterwards.
        row.update(4);
        EXPECT_EQ(row.get(), 5);
        row.update(6);
        EXPECT_EQ(row.get(), 6);
    }
}

// Covers the two-step path: a score update stores the last score, and the best-scores update
// compares that stored score with the three period bests of the given difficulty. The score update
// must come first, because the second call takes no score.
TEST_F(SaveDataTest, ScoreUpdatesRaiseOnlyTheBestsTheLastScoreBeats) {
    // Seeds two of the three bests around the coming score of 10. All time holds 12 and must stay,
    // today holds 5 and must rise to 10, and the week has no key, so it reads 0 and must rise to
    // 10 as well.
    fw::CSecurePrefs::SetInt("game_2048_all_time_max_score_with_2", 12, true);
    fw::CSecurePrefs::SetInt("game_2048_today_max_score_with_2_2024-12-30", 5, true);
    SaveData::UpdateGame2048Score(10);
    SaveData::UpdateGame2048BestScores(D::Medium);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInAllTime(D::Medium), 12);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInWeek(D::Medium), 10);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInToday(D::Medium), 10);

    // The last score is kept per game and not per difficulty, so the difficulty is chosen only
    // when the bests are raised. Hard therefore appears as suffix 3 in the watermelon keys and
    // Easy as suffix 1 in the sound memory keys.
    SaveData::UpdateWatermelonScore(3);
    SaveData::UpdateWatermelonBestScores(D::Hard);
    SaveData::UpdateSoundMemoryScore(4);
    SaveData::UpdateSoundMemoryBestScores(D::Easy);
    EXPECT_EQ(StoredInt("watermelon_week_max_score_with_3_2024_53"), 3);
    EXPECT_EQ(StoredInt("sound_memory_today_max_score_with_1_2024-12-30"), 4);
    EXPECT_TRUE(OnDisk("watermelon_all_time_max_score_with_3"));  // records are flushed as written
    SaveData::UpdateGame2048Score(0);
    SaveData::UpdateGame2048BestScores(D::Easy);  // a last score of 0 stores no best
    EXPECT_FALSE(fw::CSecurePrefs::HasKey("game_2048_all_time_max_score_with_1"));
}

// Nothing is erased when a period ends. The getter builds its key from the current clock, so a new
// day or week looks under a key that does not exist yet and reads 0. The hidden ghosts key has no
// date in it, so its 8 is still found the next day.
TEST_F(SaveDataTest, PeriodBestsStartOverOnANewDayButTheHiddenGhostsTodayBestDoesNot) {
    SaveData::UpdateBlockMaxScoreInToday(D::Easy, 8);
    SaveData::UpdateBlockMaxScoreInWeek(D::Easy, 8);
    SaveData::UpdateHiddenGhostsMaxScoreInToday(D::Easy, 8);
    // The date moves to 2024-12-31, which changes the daily key, while the week stays 2024_53.
    runtime.WallClock().AdvanceVirtual(24 * 3600.0);  // Tuesday, same week
    EXPECT_EQ(SaveData::GetBlockMaxScoreInToday(D::Easy), 0);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInWeek(D::Easy), 8);
    EXPECT_EQ(SaveData::GetHiddenGhostsMaxScoreInToday(D::Easy), 8);
    runtime.WallClock().AdvanceVirtual(24 * 3600.0);  // 2025-01-01: a new year, week 1
    EXPECT_EQ(SaveData::GetBlockMaxScoreInWeek(D::Easy), 0);
    SaveData::UpdateBlockMaxScoreInWeek(D::Easy, 2);
    // The week number is written without a leading zero: 2025_1 and not 2025_01.
    EXPECT_EQ(StoredInt("block_week_max_score_with_1_2025_1"), 2);
}

// Same store as the tests above, but the clock starts on 2012-12-31, because the week number
// depends on the date.
class SaveDataWeek54Test : public tovex_test::HubStoreTest {
protected:
    SaveDataWeek54Test() : HubStoreTest("UTC", 2012, 12, 31, 12) {}
};

// Weeks start on Monday, and the days before the first Monday count as week 1. In 2012 January 1
// was a Sunday and filled week 1 alone, so week 2 began on January 2. December 31 is 364 days, or
// 52 whole weeks, later, which gives 2 + 52 = 54. Code that caps the week at 53 would fail here.
TEST_F(SaveDataWeek54Test, TheLastDayOfALeapYearStartingOnSundayIsWeek54) {
    SaveData::UpdateSnakeMaxScoreInWeek(D::Hard, 3);
    EXPECT_EQ(StoredInt("snake_week_max_score_with_3_2012_54"), 3);
}

// Each setting's name is an overload pair: without an argument it reads, with one it writes. The
// defaults are read before the first write, and only the three settings written here are looked
// for on disk.
TEST_F(SaveDataTest, SettingsHaveTheirDefaultsAndFlush) {
    EXPECT_FLOAT_EQ(SaveData::GameVolume(), 1.0f);
    EXPECT_FALSE(SaveData::DarkMode());
    EXPECT_TRUE(SaveData::Vibration());
    EXPECT_FALSE(SaveData::HasFPS());
    EXPECT_FLOAT_EQ(SaveData::HomeScrollViewCache(), 1.0f);
    SaveData::GameVolume(0.25f);
    SaveData::HomeScrollViewCache(0.5f);
    SaveData::Vibration(false);
    EXPECT_FLOAT_EQ(SaveData::GameVolume(), 0.25f);
    EXPECT_FLOAT_EQ(SaveData::HomeScrollViewCache(), 0.5f);
    EXPECT_FALSE(SaveData::Vibration());
    for (const char* key : {"game_volume", "game_home_scrollview_cache", "game_vibration"}) EXPECT_TRUE(OnDisk(key)) << key;
}

// A damaged or hand-edited store: a volume or scroll position outside 0 to 1 reads as its default,
// with an error naming the key.
TEST_F(SaveDataTest, AStoredVolumeOrScrollPositionOutsideZeroToOneReadsAsTheDefault) {
    const std::pair<const char*, std::function<float()>> readers[] = {
        {"game_volume", [] { return SaveData::GameVolume(); }},
        {"game_home_scrollview_cache", [] { return SaveData::HomeScrollViewCache(); }},
    };
    for (const auto& [key, read] : readers) {
        // One value below the range, two above it, and NaN, which needs its own case: every
        // comparison with NaN is false, so a check of the form "below 0 or above 1" would let it
        // through.
        for (float stored : {std::numeric_limits<float>::quiet_NaN(), -5.0f, 1e30f, std::numeric_limits<float>::infinity()}) {
            SCOPED_TRACE(std::string(key) + " = " + std::to_string(stored));
            fw::CSecurePrefs::SetFloat(key, stored, true);
            // Created after the write and once per value, so the single line expected below can
            // only come from this one read.
            engine::LogCapture capture;
            EXPECT_FLOAT_EQ(read(), 1.0f);
            // Stops the test on any other count, because the next check indexes the first line.
            ASSERT_EQ(capture.Lines().size(), 1u);
            EXPECT_NE(capture.Lines()[0].text.find(key), std::string::npos) << capture.Lines()[0].text;
        }
        // The lower bound belongs to the range: a stored 0 is a real value and must not be
        // replaced by the default of 1.
        fw::CSecurePrefs::SetFloat(key, 0.0f, true);
        EXPECT_FLOAT_EQ(read(), 0.0f);
    }
}

TEST_F(SaveDataTest, TheMaximumFrameRateIsCappedAtTheDisplaysHighest) {
    // The display currently runs at 60 Hz but lists a 90 Hz mode. The cap must follow the list, so
    // a request for 120 gives 90 and not 60.
    engine::GetScreen().SetDisplayModes({1080, 1920, {60, 1}}, {{1080, 1920, {90, 1}}});
    SaveData::MaxFps(120);
    EXPECT_TRUE(SaveData::HasFPS());
    EXPECT_EQ(SaveData::MaxFps(), 90);
    // A rate below the cap is kept as it is.
    SaveData::MaxFps(30);
    EXPECT_EQ(SaveData::MaxFps(), 30);
}

// The flags are booleans to callers but integers in the store, where true is written as 1.
TEST_F(SaveDataTest, GamingFlagsAreBools) {
    EXPECT_FALSE(SaveData::GetMinesweeperGaming(D::Easy));
    SaveData::UpdateMinesweeperGaming(D::Easy, true);
    SaveData::UpdateSudokuGaming(D::Hard, true);
    EXPECT_TRUE(SaveData::GetMinesweeperGaming(D::Easy));
    EXPECT_EQ(StoredInt("minesweeper_gaming_with_1"), 1);
    EXPECT_EQ(StoredInt("sudoku_gaming_with_3"), 1);
    EXPECT_TRUE(OnDisk("sudoku_gaming_with_3"));
    fw::CSecurePrefs::SetInt("sudoku_gaming_with_3", 2, true);  // only exactly 1 reads true
    EXPECT_FALSE(SaveData::GetSudokuGaming(D::Hard));
}

// What a cleaned record leaves behind. With Empty the key stays, but its content reads as no saved
// game; with Delete the key itself is gone.
enum class CleanKind { Empty, Delete };

// One unfinished-game record with its three operations and the moment each of them reaches the
// disk.
struct RecordRow {
    std::string key;
    bool saveFlushes;
    CleanKind clean;
    // Looked at only for Delete rows. False means that the old record stays on disk until the next
    // Save.
    bool cleanFlushes;
    std::function<std::optional<TestCache>()> get;
    std::function<void(const TestCache&)> save;
    std::function<void()> remove;
};

// Takes each record through absent, saved, read back and removed. TestCache serves for all the
// games, because the record functions are templates on the caller's type.
TEST_F(SaveDataTest, EveryRecordHasItsKeyAndCleanRule) {
    const std::vector<RecordRow> rows = {
        {"block_game_cache_2", true, CleanKind::Empty, false, [] { return SaveData::GetBlockGameCache<TestCache>(D::Medium); },
         [](const TestCache& c) { SaveData::SaveBlockGameCache(D::Medium, c); }, [] { SaveData::CleanBlockGameCache(D::Medium); }},
        {"checkers_cache_with_1", true, CleanKind::Delete, false, [] { return SaveData::GetCheckersCache<TestCache>(D::Easy); },
         [](const TestCache& c) { SaveData::SaveCheckersCache(D::Easy, c); }, [] { SaveData::CleanCheckersCache(D::Easy); }},
        {"game_2048_cache_with_3", true, CleanKind::Delete, true, [] { return SaveData::GetGame2048Cache<TestCache>(D::Hard); },
         [](const TestCache& c) { SaveData::UpdateGame2048Cache(D::Hard, c); }, [] { SaveData::CleanGame2048Cache(D::Hard); }},
        {"ludo_cache_with_0", true, CleanKind::Delete, false, [] { return SaveData::GetLudoCache<TestCache>(D::None); },
         [](const TestCache& c) { SaveData::SaveLudoCache(D::None, c); }, [] { SaveData::CleanLudoCache(D::None); }},
        {"number_puzzle_cache_with_2", true, CleanKind::Delete, false,
         [] { return SaveData::GetNumberPuzzleCache<TestCache>(D::Medium); },
         [](const TestCache& c) { SaveData::SaveNumberPuzzleCache(D::Medium, c); },
         [] { SaveData::CleanNumberPuzzleCache(D::Medium); }},
        {"solitaire_game_cache_1", true, CleanKind::Delete, false,
         [] { return SaveData::GetSolitaireGameCache<TestCache>(D::Easy); },
         [](const TestCache& c) { SaveData::UpdateSolitaireGameCache(D::Easy, c); },
         [] { SaveData::ClearSolitaireGameCache(D::Easy); }},
        {"sudoku_cache_with_2", true, CleanKind::Delete, true, [] { return SaveData::GetSudokuCache<TestCache>(D::Medium); },
         [](const TestCache& c) { SaveData::SaveSudokuCache(D::Medium, c); }, [] { SaveData::CleanSudokuCache(D::Medium); }},
        {"watermelon_game_cache_3", true, CleanKind::Empty, false,
         [] { return SaveData::GetWatermelonGameCache<TestCache>(D::Hard); },
         [](const TestCache& c) { SaveData::SaveWatermelonGameCache(D::Hard, c); },
         [] { SaveData::CleanWatermelonGameCache(D::Hard); }},
        {"word_guess_cache_with_1", true, CleanKind::Delete, true, [] { return SaveData::GetWordGuessCache<TestCache>(D::Easy); },
         [](const TestCache& c) { SaveData::SaveWordGuessCache(D::Easy, c); }, [] { SaveData::DeleteWordGuessCache(D::Easy); }},
    };
    for (const RecordRow& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(row.get().has_value());
        row.save({4, "saved"});
        const auto read = row.get();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->level, 4);
        EXPECT_EQ(read->name, "saved");
        // Compares the exact stored text, so renamed or reordered fields and added spaces fail
        // here even if SaveData could still read its own output.
        EXPECT_EQ(*fw::CSecurePrefs::GetString(row.key, "", true), R"({"level":4,"name":"saved"})");
        EXPECT_EQ(OnDisk(row.key), row.saveFlushes);

        // Puts the record on disk whatever the save did, so that the disk check after the removal
        // depends on the removal alone.
        fw::CSecurePrefs::Save();
        row.remove();
        EXPECT_FALSE(row.get().has_value());
        // Empty and Delete look the same to the getter, and only the presence of the key tells
        // them apart.
        EXPECT_EQ(fw::CSecurePrefs::HasKey(row.key), row.clean == CleanKind::Empty);
        if (row.clean == CleanKind::Delete) {
            // A delete that does not flush changes only the store in memory, so the old record is
            // still found on disk; one that flushes leaves nothing there.
            EXPECT_EQ(OnDisk(row.key), !row.cleanFlushes);
        }
    }
}

TEST_F(SaveDataTest, TheMinesweeperMapIsRowsOfPoints) {
    using Map = std::vector<std::vector<TestPoint>>;
    // The second row is empty on purpose: it must come back as an empty row and not be dropped, or
    // the rows after such a one would move up.
    SaveData::UpdateMinesweeperMap<Map>(D::Medium, {{{1, 2}, {3, 4}}, {}});
    const auto map = SaveData::GetMinesweeperMap<Map>(D::Medium);
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(*map, (Map{{{1, 2}, {3, 4}}, {}}));
    EXPECT_TRUE(OnDisk("minesweeper_map_with_2"));
    SaveData::CleanMinesweeperMap(D::Medium);
    // Cleaning the map reaches the disk without a Save call.
    EXPECT_FALSE(OnDisk("minesweeper_map_with_2"));
    SaveData::UpdateSudokuMap(D::Easy, TestCache{2, "map"});
    EXPECT_EQ(SaveData::GetSudokuMap<TestCache>(D::Easy)->level, 2);
    EXPECT_TRUE(OnDisk("sudoku_map_with_1"));
}

// A record that cannot be read must come back as no value, so that a damaged store costs a saved
// game and nothing more.
TEST_F(SaveDataTest, BrokenOrTypedStoredRecordsAreNoSavedGameOrPlainRecords) {
    // Spans all the reads below; the last check counts the lines they logged together.
    engine::LogCapture capture;
    fw::CSecurePrefs::SetString("checkers_cache_with_1", "{not json", true);
    EXPECT_FALSE(SaveData::GetCheckersCache<TestCache>(D::Easy).has_value());
    // Valid JSON, but with text where the level needs a number: the whole record is refused, and
    // no half-filled cache with level 0 is returned.
    fw::CSecurePrefs::SetString("checkers_cache_with_1", R"({"level":"many"})", true);
    EXPECT_FALSE(SaveData::GetCheckersCache<TestCache>(D::Easy).has_value());
    // An unknown "$type" entry is passed over and the remaining fields are read as usual.
    fw::CSecurePrefs::SetString("checkers_cache_with_1", R"({"$type":"SomethingElse","level":3})", true);
    const auto typed = SaveData::GetCheckersCache<TestCache>(D::Easy);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->level, 3);
    // A value that does not decrypt: no saved game.
    fw::CSecurePrefs::SetString("ludo_cache_with_1", R"({"level":3})", false);
    // Written with false as the last argument, the text itself is sound JSON, yet the read still
    // gives no record.
    EXPECT_FALSE(SaveData::GetLudoCache<TestCache>(D::Easy).has_value());
    EXPECT_GE(capture.Lines().size(), 2u);
}

TEST_F(SaveDataTest, OnlySpanishAndPortugueseSuffixTheWordGameKeys) {
    const std::vector<std::pair<fw::AllLanguage, std::string>> cases = {
        {fw::AllLanguage::English, ""},
        {fw::AllLanguage::French, ""},
        {fw::AllLanguage::Spanish, "_Spanish"},
        {fw::AllLanguage::Portuguese, "_Portuguese"},
    };
    // Starts above the default level of 1 and grows with each language, so each read shows which
    // write it found: English 2, French 3, Spanish 4, Portuguese 5.
    int level = 2;
    for (const auto& [language, suffix] : cases) {
        SCOPED_TRACE(suffix);
        // Must come before the save and the read, since the suffix follows the language set at the
        // time of the call.
        fw::I18NMgr::S().language(language);
        SaveData::SaveWordSearchGameLevel(D::Medium, level);
        EXPECT_EQ(StoredInt("word_search_level_with_2" + suffix), level);
        SaveData::SaveWordGuessCache(D::Medium, TestCache{level, ""});
        EXPECT_TRUE(fw::CSecurePrefs::HasKey("word_guess_cache_with_2" + suffix));
        EXPECT_EQ(SaveData::GetWordSearchGameLevel(D::Medium), level);
        ++level;
    }
    fw::I18NMgr::S().language(fw::AllLanguage::English);  // English and French share one key
    // The French write of 3 replaced the English 2 under the shared key, while the Spanish and
    // Portuguese writes went to keys of their own.
    EXPECT_EQ(SaveData::GetWordSearchGameLevel(D::Medium), 3);
}

// Needs no store, so it uses plain TEST and installs the shipped settings itself. The comparison
// with a literal makes any change of the setting fail here.
TEST(ConstantsTest, ThePassPhraseIsTheShippedSettingAndStaysTheSame) {
    tovex_test::InstallShippedSecureSettings();
    EXPECT_EQ(hub::Constants::CryptoKey(), "Tv9kQ2mX7pL4wR8z");
}

}  // namespace
