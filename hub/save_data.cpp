/*
 * Keeps the player's settings, levels, hint counts, scores and saved games as key-value
 * preferences. Many keys are a prefix plus the number of the difficulty; weekly and daily bests
 * can add the date, and some word game keys the language, so a new week simply starts from a
 * missing key. Getters turn a missing key into a default. Setters change the store and, when
 * asked, call Prefs::Save; those that pass false leave that to a later save. Game records are JSON
 * text, written by WriteText and read back by ReadRecordJson.
 */
#include "hub/save_data.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/i18n_mgr.h"
#include "hub/constants.h"
#include "hub/device_utilities.h"
#include "hub/game_utilities.h"
#include "hub/time_utilities.h"

namespace hub {
namespace {

using Prefs = fw::CSecurePrefs;
// Each get and set passes this one constant, so a value is read back the way it was written.
constexpr bool kCrypto = Constants::EncryptionPrefs;

// The number follows the prefix with no separator: prefix "best" and a difficulty numbered 2 give
// "best2". Changing a prefix or the numbering would cut players off from what they have stored.
std::string Key(std::string_view prefix, GameDifficulty d) {
    return std::string(prefix) + std::to_string(GameUtilities::GameDifficultyToInt(d));
}
// prefix + d + "_" + year + "_" + week, both of one reading of the local date.
std::string WeekKey(std::string_view prefix, GameDifficulty d) {
    // With difficulty number 2 in week 7 of 2024 the key ends in "2_2024_7", without padding. The
    // year is that of today's date, so the key changes at New Year even in midweek.
    const fw::CalendarDate now = TimeUtilities::LocalNow();
    return Key(prefix, d) + "_" + std::to_string(now.year) + "_" +
           std::to_string(fw::WeekOfYear(now, fw::DayOfWeek::Monday));
}
std::string TodayKey(std::string_view prefix, GameDifficulty d) { return Key(prefix, d) + "_" + TimeUtilities::GetTodayDate(); }
std::string LanguageKey(std::string_view prefix, GameDifficulty d) {
    // Spanish and Portuguese keep their own records; every other language shares the key without a
    // suffix. The language is read on each call, so switching it switches records, and switching
    // back finds the old ones.
    switch (fw::I18NMgr::S().language()) {
        case fw::AllLanguage::Spanish: return Key(prefix, d) + "_Spanish";
        case fw::AllLanguage::Portuguese: return Key(prefix, d) + "_Portuguese";
        default: return Key(prefix, d);
    }
}

int GetInt(std::string_view key, int defaultValue) { return Prefs::GetInt(key, defaultValue, kCrypto); }
// The value is set in Prefs either way; flush only decides whether Prefs::Save follows now or is
// left to a later call.
void SetInt(std::string_view key, int value, bool flush) {
    Prefs::SetInt(key, value, kCrypto);
    if (flush) Prefs::Save();
}
void SetBool(std::string_view key, bool value, bool flush) {
    Prefs::SetBool(key, value, kCrypto);
    if (flush) Prefs::Save();
}
// A stored number outside [low, high] (NaN too) reads as the default; each bad value of a key is
// reported once.
float GetFloatIn(std::string_view key, float defaultValue, float low, float high) {
    const float value = Prefs::GetFloat(key, defaultValue, kCrypto);
    // NaN fails both comparisons and so falls through to the report. Testing for value < low ||
    // value > high instead would let it pass.
    if (value >= low && value <= high) return value;
    static std::set<std::string> reported;
    // insert().second is true only the first time a key=value text is seen, which keeps repeated
    // reads from filling the log. A different bad value of the same key is reported again. The
    // stored value itself is not corrected.
    if (reported.insert(fmt::format("{}={}", key, value)).second) {
        engine::log::Error("saved value of {} is {}, outside {} to {}; read as {}", key, value, low, high, defaultValue);
    }
    return defaultValue;
}
void SetFloat(std::string_view key, float value) {
    Prefs::SetFloat(key, value, kCrypto);
    Prefs::Save();
}
// Bests: a missing best reads 0; the score is written only when strictly greater.
void UpdateBest(const std::string& key, int score, bool flush) {
    // With nothing stored, a score of 5 is written but 0 is not. An equal score is skipped too,
    // which saves a write and a flush.
    if (score > GetInt(key, 0)) SetInt(key, score, flush);
}
void Delete(std::string_view key, bool flush) {
    Prefs::DeleteKey(key);
    if (flush) Prefs::Save();
}

// The last score of a game becomes each of its three bests where strictly greater.
void UpdateBests(std::string_view scoreKey, std::string_view allTime, std::string_view week, std::string_view today,
                 GameDifficulty d, bool flush) {
    // The score is read back from Prefs, so the game must store it before asking for the bests.
    // With a last score of 300 and bests of 500, 200 and none, the all-time best stays 500 while
    // the week's and today's become 300. Each best that changes is flushed on its own when flush
    // is set.
    const int score = GetInt(scoreKey, 0);
    UpdateBest(Key(allTime, d), score, flush);
    UpdateBest(WeekKey(week, d), score, flush);
    UpdateBest(TodayKey(today, d), score, flush);
}

}  // namespace

// Settings and hub values.
float SaveData::GameVolume() { return GetFloatIn(Constants::KEY_GAME_VOLUME, 1.0f, 0.0f, 1.0f); }
// The volume is stored as given; the range 0 to 1 is applied on reading, where a stored 1.5 comes
// back as 1.
void SaveData::GameVolume(float volume) { SetFloat(Constants::KEY_GAME_VOLUME, volume); }
bool SaveData::DarkMode() { return Prefs::GetBool(Constants::KEY_GAME_DARK_MODE, false, kCrypto); }
void SaveData::DarkMode(bool on) { SetBool(Constants::KEY_GAME_DARK_MODE, on, true); }
bool SaveData::Vibration() { return Prefs::GetBool(Constants::KEY_GAME_VIBRATION, true, kCrypto); }
void SaveData::Vibration(bool on) { SetBool(Constants::KEY_GAME_VIBRATION, on, true); }
int SaveData::MaxFps() {
    // The device limit is applied on each read and never stored: a stored 120 reads as 60 on a
    // device that manages 60, and the default 60 reads as 30 on one that manages 30.
    return std::min(GetInt(Constants::KEY_GAME_MAX_FPS, 60), DeviceUtilities::GetDeviceMaxFrameRate());
}
void SaveData::MaxFps(int framesPerSecond) { SetInt(Constants::KEY_GAME_MAX_FPS, framesPerSecond, true); }
// Tells a stored frame rate from the default, which MaxFps() can't show, as both may read 60.
bool SaveData::HasFPS() { return Prefs::HasKey(Constants::KEY_GAME_MAX_FPS); }
// 1 is the top of the list, so a first visit or an out-of-range value shows the list from its
// start.
float SaveData::HomeScrollViewCache() { return GetFloatIn(Constants::KEY_GAME_HOME_SCROLLVIEW_CACHE, 1.0f, 0.0f, 1.0f); }
void SaveData::HomeScrollViewCache(float position) { SetFloat(Constants::KEY_GAME_HOME_SCROLLVIEW_CACHE, position); }

// Block puzzle.
int SaveData::GetBlockScore() { return GetInt(Constants::KEY_BLOCK_SCORE, 0); }
// One last score serves all difficulties and is replaced even by a lower one, while the bests
// below are kept per difficulty and only rise.
void SaveData::UpdateBlockScore(int score) { SetInt(Constants::KEY_BLOCK_SCORE, score, true); }
int SaveData::GetBlockMaxScoreInAllTime(GameDifficulty d) { return GetInt(Key(Constants::KEY_BLOCK_ALL_TIME_MAX_SCORE, d), 0); }
void SaveData::UpdateBlockMaxScoreInAllTime(GameDifficulty d, int score) {
    UpdateBest(Key(Constants::KEY_BLOCK_ALL_TIME_MAX_SCORE, d), score, true);
}
// Reading and writing both build the key from the date of the call. A best written on Sunday is
// therefore not found on Monday, and the week's best reads 0 again.
int SaveData::GetBlockMaxScoreInWeek(GameDifficulty d) { return GetInt(WeekKey(Constants::KEY_BLOCK_WEEK_MAX_SCORE, d), 0); }
void SaveData::UpdateBlockMaxScoreInWeek(GameDifficulty d, int score) {
    UpdateBest(WeekKey(Constants::KEY_BLOCK_WEEK_MAX_SCORE, d), score, true);
}
int SaveData::GetBlockMaxScoreInToday(GameDifficulty d) { return GetInt(TodayKey(Constants::KEY_BLOCK_TODAY_MAX_SCORE, d), 0); }
void SaveData::UpdateBlockMaxScoreInToday(GameDifficulty d, int score) {
    UpdateBest(TodayKey(Constants::KEY_BLOCK_TODAY_MAX_SCORE, d), score, true);
}
std::string SaveData::BlockGameCacheKey(GameDifficulty d) { return Key(Constants::KEY_BLOCK_GAME_CACHE, d); }
// Overwrites the record and keeps its key, where the Checkers, Ludo and Sudoku caches have their
// key deleted. It is not flushed here.
void SaveData::CleanBlockGameCache(GameDifficulty d) { WriteText(BlockGameCacheKey(d), "", false); }

// No level is stored for this game, so nothing is read and the difficulty doesn't matter.
int SaveData::GetBubbleShooterGameLevel(GameDifficulty) { return 1; }

// Checkers.
int SaveData::GetCheckersHintCount() { return GetInt(Constants::KEY_CHECKERS_HINT_COUNT, 1); }
// The getter supplies the default, so the first use with nothing stored goes from 1 to 0 and
// creates the key. All difficulties share the count.
void SaveData::UseCheckersHint() { SetInt(Constants::KEY_CHECKERS_HINT_COUNT, GetCheckersHintCount() - 1, true); }
std::string SaveData::CheckersCacheKey(GameDifficulty d) { return Key(Constants::KEY_CHECKERS_CACHE, d); }
void SaveData::CleanCheckersCache(GameDifficulty d) { Delete(CheckersCacheKey(d), false); }

// Chess puzzles.
int SaveData::GetChessLevel(GameDifficulty d) { return GetInt(Key(Constants::KEY_CHESS_LEVEL, d), 1); }
// The level is stored without a comparison, so a lower one replaces a higher one, unlike the best
// scores.
void SaveData::SaveChessLevel(GameDifficulty d, int level) { SetInt(Key(Constants::KEY_CHESS_LEVEL, d), level, true); }

// Colour connect.
int SaveData::GetColorConnectGameLevel(GameDifficulty d) { return GetInt(Key(Constants::KEY_COLOR_CONNECT_LEVEL, d), 1); }
void SaveData::SaveColorConnectGameLevel(GameDifficulty d, int level) {
    SetInt(Key(Constants::KEY_COLOR_CONNECT_LEVEL, d), level, true);
}
int SaveData::GetColorConnectHintCount() {
    return GetInt(Constants::KEY_COLOR_CONNECT_HINT_COUNT, Constants::ColorConnectHintCount);
}
// Uses and grants share one path, so both start from the default when nothing is stored: a first
// use writes ColorConnectHintCount - 1.
void SaveData::UseColorConnectHint() { AddColorConnectHintCount(-1); }
void SaveData::AddColorConnectHintCount(int count) {
    SetInt(Constants::KEY_COLOR_CONNECT_HINT_COUNT, GetColorConnectHintCount() + count, true);
}

// Draw in one line: the Easy digit whatever the difficulty.
int SaveData::GetDrawOneLineLevel(GameDifficulty) { return GetInt(Key(Constants::KEY_DRAW_ONE_LINE_LEVEL, GameDifficulty::Easy), 1); }
// Reading and writing must keep the same fixed difficulty, or the stored level would no longer be
// found.
void SaveData::SaveDrawOneLineLevel(GameDifficulty, int level) {
    SetInt(Key(Constants::KEY_DRAW_ONE_LINE_LEVEL, GameDifficulty::Easy), level, true);
}

// 2048.
std::string SaveData::Game2048CacheKey(GameDifficulty d) { return Key(Constants::KEY_GAME_2048_CACHE, d); }
void SaveData::CleanGame2048Cache(GameDifficulty d) { Delete(Game2048CacheKey(d), true); }
int SaveData::GetGame2048MaxScoreInAllTime(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_GAME_2048_ALL_TIME_MAX_SCORE, d), 0);
}
void SaveData::UpdateGame2048MaxScoreInAllTime(GameDifficulty d, int score) {
    UpdateBest(Key(Constants::KEY_GAME_2048_ALL_TIME_MAX_SCORE, d), score, true);
}
int SaveData::GetGame2048MaxScoreInWeek(GameDifficulty d) {
    return GetInt(WeekKey(Constants::KEY_GAME_2048_WEEK_MAX_SCORE, d), 0);
}
void SaveData::UpdateGame2048MaxScoreInWeek(GameDifficulty d, int score) {
    UpdateBest(WeekKey(Constants::KEY_GAME_2048_WEEK_MAX_SCORE, d), score, true);
}
int SaveData::GetGame2048MaxScoreInToday(GameDifficulty d) {
    return GetInt(TodayKey(Constants::KEY_GAME_2048_TODAY_MAX_SCORE, d), 0);
}
void SaveData::UpdateGame2048MaxScoreInToday(GameDifficulty d, int score) {
    UpdateBest(TodayKey(Constants::KEY_GAME_2048_TODAY_MAX_SCORE, d), score, true);
}
int SaveData::GetGame2048Score() { return GetInt(Constants::KEY_GAME_2048_SCORE, 0); }
void SaveData::UpdateGame2048Score(int score) { SetInt(Constants::KEY_GAME_2048_SCORE, score, true); }
int SaveData::GetGame2048UndoCount(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_GAME_2048_UNDO_COUNT, d), Constants::Game2048UndoCount);
}
// Takes the new total and not a difference, unlike the Add functions for hints.
void SaveData::UpdateGame2048UndoCount(GameDifficulty d, int count) {
    SetInt(Key(Constants::KEY_GAME_2048_UNDO_COUNT, d), count, true);
}
void SaveData::UpdateGame2048BestScores(GameDifficulty d) {
    // The bests come from the stored score, so UpdateGame2048Score has to run first. That score
    // has no difficulty in its key, so d must be the difficulty just played.
    UpdateBests(Constants::KEY_GAME_2048_SCORE, Constants::KEY_GAME_2048_ALL_TIME_MAX_SCORE,
                Constants::KEY_GAME_2048_WEEK_MAX_SCORE, Constants::KEY_GAME_2048_TODAY_MAX_SCORE, d, true);
}

// Hidden ghosts.
int SaveData::GetHiddenGhostsMaxScoreInAllTime(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_HIDDEN_GHOSTS_ALL_TIME_MAX_SCORE, d), 0);
}
void SaveData::UpdateHiddenGhostsMaxScoreInAllTime(GameDifficulty d, int score) {
    UpdateBest(Key(Constants::KEY_HIDDEN_GHOSTS_ALL_TIME_MAX_SCORE, d), score, true);
}
int SaveData::GetHiddenGhostsMaxScoreInWeek(GameDifficulty d) {
    return GetInt(WeekKey(Constants::KEY_HIDDEN_GHOSTS_WEEK_MAX_SCORE, d), 0);
}
void SaveData::UpdateHiddenGhostsMaxScoreInWeek(GameDifficulty d, int score) {
    UpdateBest(WeekKey(Constants::KEY_HIDDEN_GHOSTS_WEEK_MAX_SCORE, d), score, true);
}
int SaveData::GetHiddenGhostsMaxScoreInToday(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_HIDDEN_GHOSTS_TODAY_MAX_SCORE, d), 0);
}
void SaveData::UpdateHiddenGhostsMaxScoreInToday(GameDifficulty d, int score) {
    UpdateBest(Key(Constants::KEY_HIDDEN_GHOSTS_TODAY_MAX_SCORE, d), score, true);
}
int SaveData::GetHiddenGhostsScore() { return GetInt(Constants::KEY_HIDDEN_GHOSTS_SCORE, 0); }
// Replaces the last score only; no best is derived from it here, so the bests need their own
// calls.
void SaveData::UpdateHiddenGhostsScore(int score) { SetInt(Constants::KEY_HIDDEN_GHOSTS_SCORE, score, true); }

// Ludo.
std::string SaveData::LudoCacheKey(GameDifficulty d) { return Key(Constants::KEY_LUDO_CACHE, d); }
void SaveData::CleanLudoCache(GameDifficulty d) { Delete(LudoCacheKey(d), false); }

// Minesweeper.
int SaveData::GetMinesweeperHintCount(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_MINESWEEPER_HINT_COUNT, d), Constants::MinesweeperHintCount);
}
void SaveData::UpdateMinesweeperHintCount(GameDifficulty d, int count) {
    SetInt(Key(Constants::KEY_MINESWEEPER_HINT_COUNT, d), count, true);
}
int SaveData::GetMinesweeperMaxStreakCount(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_MINESWEEPER_MAX_STREAK_COUNT, d), 0);
}
// Stored without a comparison, so the caller decides when the current streak beats the maximum; a
// smaller count would replace a larger one.
void SaveData::UpdateMinesweeperMaxStreakCount(GameDifficulty d, int count) {
    SetInt(Key(Constants::KEY_MINESWEEPER_MAX_STREAK_COUNT, d), count, true);
}
int SaveData::GetMinesweeperCurrentStreakCount(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_MINESWEEPER_CURRENT_STREAK_COUNT, d), 0);
}
void SaveData::UpdateMinesweeperCurrentStreakCount(GameDifficulty d, int count) {
    SetInt(Key(Constants::KEY_MINESWEEPER_CURRENT_STREAK_COUNT, d), count, true);
}
bool SaveData::GetMinesweeperGaming(GameDifficulty d) {
    return Prefs::GetBool(Key(Constants::KEY_MINESWEEPER_GAMING, d), false, kCrypto);
}
void SaveData::UpdateMinesweeperGaming(GameDifficulty d, bool gaming) {
    SetBool(Key(Constants::KEY_MINESWEEPER_GAMING, d), gaming, true);
}
std::string SaveData::MinesweeperMapKey(GameDifficulty d) { return Key(Constants::KEY_MINESWEEPER_MAP, d); }
// Removes only the map. The gaming flag, hints and streaks have their own keys and stay as they
// are.
void SaveData::CleanMinesweeperMap(GameDifficulty d) { Delete(MinesweeperMapKey(d), true); }

// Number puzzle.
std::string SaveData::NumberPuzzleCacheKey(GameDifficulty d) { return Key(Constants::KEY_NUMBER_PUZZLE_CACHE, d); }
void SaveData::CleanNumberPuzzleCache(GameDifficulty d) { Delete(NumberPuzzleCacheKey(d), false); }

// Snake.
int SaveData::GetSnakeScore() { return GetInt(Constants::KEY_SNAKE_SCORE, 0); }
void SaveData::UpdateSnakeScore(int score) { SetInt(Constants::KEY_SNAKE_SCORE, score, true); }
int SaveData::GetSnakeMaxScoreInAllTime(GameDifficulty d) { return GetInt(Key(Constants::KEY_SNAKE_ALL_TIME_MAX_SCORE, d), 0); }
void SaveData::UpdateSnakeMaxScoreInAllTime(GameDifficulty d, int score) {
    UpdateBest(Key(Constants::KEY_SNAKE_ALL_TIME_MAX_SCORE, d), score, true);
}
int SaveData::GetSnakeMaxScoreInWeek(GameDifficulty d) { return GetInt(WeekKey(Constants::KEY_SNAKE_WEEK_MAX_SCORE, d), 0); }
void SaveData::UpdateSnakeMaxScoreInWeek(GameDifficulty d, int score) {
    UpdateBest(WeekKey(Constants::KEY_SNAKE_WEEK_MAX_SCORE, d), score, true);
}
int SaveData::GetSnakeMaxScoreInToday(GameDifficulty d) { return GetInt(TodayKey(Constants::KEY_SNAKE_TODAY_MAX_SCORE, d), 0); }
void SaveData::UpdateSnakeMaxScoreInToday(GameDifficulty d, int score) {
    UpdateBest(TodayKey(Constants::KEY_SNAKE_TODAY_MAX_SCORE, d), score, true);
}

// Solitaire.
std::string SaveData::SolitaireGameCacheKey(GameDifficulty d) { return Key(Constants::KEY_SOLITAIRE_GAME_CACHE, d); }
void SaveData::ClearSolitaireGameCache(GameDifficulty d) { Delete(SolitaireGameCacheKey(d), false); }

// Sound memory.
int SaveData::GetSoundMemoryScore() { return GetInt(Constants::KEY_SOUND_MEMORY_SCORE, 0); }
void SaveData::UpdateSoundMemoryScore(int score) { SetInt(Constants::KEY_SOUND_MEMORY_SCORE, score, true); }
int SaveData::GetSoundMemoryMaxScoreInAllTime(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_SOUND_MEMORY_ALL_TIME_MAX_SCORE, d), 0);
}
void SaveData::UpdateSoundMemoryMaxScoreInAllTime(GameDifficulty d, int score) {
    UpdateBest(Key(Constants::KEY_SOUND_MEMORY_ALL_TIME_MAX_SCORE, d), score, true);
}
int SaveData::GetSoundMemoryMaxScoreInWeek(GameDifficulty d) {
    return GetInt(WeekKey(Constants::KEY_SOUND_MEMORY_WEEK_MAX_SCORE, d), 0);
}
void SaveData::UpdateSoundMemoryMaxScoreInWeek(GameDifficulty d, int score) {
    UpdateBest(WeekKey(Constants::KEY_SOUND_MEMORY_WEEK_MAX_SCORE, d), score, true);
}
int SaveData::GetSoundMemoryMaxScoreInToday(GameDifficulty d) {
    return GetInt(TodayKey(Constants::KEY_SOUND_MEMORY_TODAY_MAX_SCORE, d), 0);
}
void SaveData::UpdateSoundMemoryMaxScoreInToday(GameDifficulty d, int score) {
    UpdateBest(TodayKey(Constants::KEY_SOUND_MEMORY_TODAY_MAX_SCORE, d), score, true);
}
void SaveData::UpdateSoundMemoryBestScores(GameDifficulty d) {
    // As for 2048, UpdateSoundMemoryScore has to run first. The three bests are compared one by
    // one, so today's can rise while the all-time best stays.
    UpdateBests(Constants::KEY_SOUND_MEMORY_SCORE, Constants::KEY_SOUND_MEMORY_ALL_TIME_MAX_SCORE,
                Constants::KEY_SOUND_MEMORY_WEEK_MAX_SCORE, Constants::KEY_SOUND_MEMORY_TODAY_MAX_SCORE, d, true);
}

// Sudoku.
std::string SaveData::SudokuCacheKey(GameDifficulty d) { return Key(Constants::KEY_SUDOKU_CACHE, d); }
// The record under SudokuMapKey is separate and is not removed with the cache.
void SaveData::CleanSudokuCache(GameDifficulty d) { Delete(SudokuCacheKey(d), true); }
int SaveData::GetSudokuMaxStreakCount(GameDifficulty d) { return GetInt(Key(Constants::KEY_SUDOKU_MAX_STREAK_COUNT, d), 0); }
void SaveData::UpdateSudokuMaxStreakCount(GameDifficulty d, int count) {
    SetInt(Key(Constants::KEY_SUDOKU_MAX_STREAK_COUNT, d), count, true);
}
int SaveData::GetSudokuCurrentStreakCount(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_SUDOKU_CURRENT_STREAK_COUNT, d), 0);
}
// Leaves the maximum streak alone, so a streak that sets a new maximum needs
// UpdateSudokuMaxStreakCount as well.
void SaveData::UpdateSudokuCurrentStreakCount(GameDifficulty d, int count) {
    SetInt(Key(Constants::KEY_SUDOKU_CURRENT_STREAK_COUNT, d), count, true);
}
bool SaveData::GetSudokuGaming(GameDifficulty d) { return Prefs::GetBool(Key(Constants::KEY_SUDOKU_GAMING, d), false, kCrypto); }
void SaveData::UpdateSudokuGaming(GameDifficulty d, bool gaming) { SetBool(Key(Constants::KEY_SUDOKU_GAMING, d), gaming, true); }
std::string SaveData::SudokuMapKey(GameDifficulty d) { return Key(Constants::KEY_SUDOKU_MAP, d); }

// Two dots.
int SaveData::GetTwoDotsGameLevel(GameDifficulty d) { return GetInt(Key(Constants::KEY_TWO_DOTS_LEVEL, d), 1); }
void SaveData::SaveTwoDotsGameLevel(GameDifficulty d, int level) { SetInt(Key(Constants::KEY_TWO_DOTS_LEVEL, d), level, true); }

// Fruit merging.
int SaveData::GetWatermelonScore() { return GetInt(Constants::KEY_WATERMELON_SCORE, 0); }
void SaveData::UpdateWatermelonScore(int score) { SetInt(Constants::KEY_WATERMELON_SCORE, score, true); }
int SaveData::GetWatermelonMaxScoreInAllTime(GameDifficulty d) {
    return GetInt(Key(Constants::KEY_WATERMELON_ALL_TIME_MAX_SCORE, d), 0);
}
void SaveData::UpdateWatermelonMaxScoreInAllTime(GameDifficulty d, int score) {
    UpdateBest(Key(Constants::KEY_WATERMELON_ALL_TIME_MAX_SCORE, d), score, true);
}
int SaveData::GetWatermelonMaxScoreInWeek(GameDifficulty d) {
    return GetInt(WeekKey(Constants::KEY_WATERMELON_WEEK_MAX_SCORE, d), 0);
}
void SaveData::UpdateWatermelonMaxScoreInWeek(GameDifficulty d, int score) {
    UpdateBest(WeekKey(Constants::KEY_WATERMELON_WEEK_MAX_SCORE, d), score, true);
}
int SaveData::GetWatermelonMaxScoreInToday(GameDifficulty d) {
    return GetInt(TodayKey(Constants::KEY_WATERMELON_TODAY_MAX_SCORE, d), 0);
}
void SaveData::UpdateWatermelonMaxScoreInToday(GameDifficulty d, int score) {
    UpdateBest(TodayKey(Constants::KEY_WATERMELON_TODAY_MAX_SCORE, d), score, true);
}
void SaveData::UpdateWatermelonBestScores(GameDifficulty d) {
    // The week and day are taken at this call and not when the score was stored, so a game scored
    // before midnight but passed on after it counts for the new day.
    UpdateBests(Constants::KEY_WATERMELON_SCORE, Constants::KEY_WATERMELON_ALL_TIME_MAX_SCORE,
                Constants::KEY_WATERMELON_WEEK_MAX_SCORE, Constants::KEY_WATERMELON_TODAY_MAX_SCORE, d, true);
}
std::string SaveData::WatermelonGameCacheKey(GameDifficulty d) { return Key(Constants::KEY_WATERMELON_GAME_CACHE, d); }
void SaveData::CleanWatermelonGameCache(GameDifficulty d) { WriteText(WatermelonGameCacheKey(d), "", false); }

// Water sort.
int SaveData::GetWaterSortGameLevel(GameDifficulty d) { return GetInt(Key(Constants::KEY_WATER_SORT_LEVEL, d), 1); }
void SaveData::SaveWaterSortGameLevel(GameDifficulty d, int level) {
    SetInt(Key(Constants::KEY_WATER_SORT_LEVEL, d), level, true);
}

// Word guess.
std::string SaveData::WordGuessCacheKey(GameDifficulty d) { return LanguageKey(Constants::KEY_WORD_GUESS_CACHE, d); }
// Deletes only the record of the current language and difficulty; a game cached in another
// language stays under its own key.
void SaveData::DeleteWordGuessCache(GameDifficulty d) { Delete(WordGuessCacheKey(d), true); }

// Word search.
int SaveData::GetWordSearchGameLevel(GameDifficulty d) { return GetInt(LanguageKey(Constants::KEY_WORD_SEARCH_LEVEL, d), 1); }
// The level goes under the language in use at the time of the call, so progress made in Spanish
// doesn't advance the level in Portuguese.
void SaveData::SaveWordSearchGameLevel(GameDifficulty d, int level) {
    SetInt(LanguageKey(Constants::KEY_WORD_SEARCH_LEVEL, d), level, true);
}
int SaveData::GetWordSearchHintCount() { return GetInt(Constants::KEY_WORD_SEARCH_HINT_COUNT, Constants::WordSearchHintCount); }
void SaveData::UseWordSearchHint() { AddWordSearchHintCount(-1); }
// The key has neither difficulty nor language, so all word search games draw on one count. A
// negative count spends hints, as UseWordSearchHint does.
void SaveData::AddWordSearchHintCount(int count) {
    SetInt(Constants::KEY_WORD_SEARCH_HINT_COUNT, GetWordSearchHintCount() + count, true);
}

// Records.
namespace {
// Works in place and descends through nested objects and arrays, leaving plain values alone. With
// T for the type member's name, {T: x, a: [{T: y, b: 1}]} becomes {a: [{b: 1}]}.
void DropTypeNames(fw::JsonValue& value) {
    if (value.is_object()) {
        // Erased before the loop starts, since removing a member while iterating over the same
        // object could invalidate the iteration.
        value.erase(std::string(fw::kJsonTypeMember));
        for (auto& [name, member] : value.items()) DropTypeNames(member);
    } else if (value.is_array()) {
        for (auto& item : value) DropTypeNames(item);
    }
}
}  // namespace

// Unreadable, empty and unparsable text all give nullopt, so a caller can't tell them apart and
// treats each as no record. Type names are dropped at every depth before the JSON is handed on.
std::optional<fw::JsonValue> SaveData::ReadRecordJson(std::string_view key) {
    const auto text = Prefs::GetString(key, "", kCrypto);
    if (!text || text->empty()) return std::nullopt;
    auto json = fw::JsonHelper::ToObject(*text);
    if (!json) return std::nullopt;
    DropTypeNames(*json);
    return json;
}

// The text is not checked to be JSON; text that doesn't parse shows up only later, when
// ReadRecordJson returns nullopt.
void SaveData::WriteText(std::string_view key, std::string_view text, bool flush) {
    Prefs::SetString(key, text, kCrypto);
    if (flush) Prefs::Save();
}

// Only logs the problem: the record stays stored, and the caller still has to choose what to use
// in its place.
void SaveData::LogRecordError(std::string_view key, std::string_view message) {
    engine::log::Error("saved record {} unreadable: {}", key, message);
}

}  // namespace hub
