#pragma once
// SaveData: the hub's static facade over the encrypted preference store, owning the format of every
// stored value of the hub and the games (keys of Constants, types, defaults, and which writers
// flush the store to disk).
//
// Key grammar: prefix + d, d the difficulty digit (GameUtilities::GameDifficultyToInt); week bests
// add "_" + local year + "_" + week of year; today bests add "_" + local "yyyy-MM-dd"; the word
// games' keys add "_Spanish" or "_Portuguese" for those two languages. A missing or unreadable
// value reads as its default. Best writers store a score only when it is strictly greater than
// the current best. Writers marked "flush" save the store; the others leave the value for the next
// save by anyone.
//
// Record operations are templates over the game's own record type (a JSON-mapped record, see
// framework/runtime/json_mapping.h): the hub never sees the records' members. A record reads as
// nothing when none, or an empty value, is stored, or when the stored text does not parse; type
// names in the stored text are never honoured. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "framework/runtime/json_helper.h"
#include "hub/game_difficulty.h"

namespace hub {

class SaveData {
public:
    SaveData() = delete;

    // Settings and hub values; every setter flushes. A stored volume or scroll position outside
    // 0 to 1 (or NaN) reads as its default, with an error naming the key.
    static float GameVolume();  // default 1
    static void GameVolume(float volume);
    static bool DarkMode();  // default false
    static void DarkMode(bool on);
    static bool Vibration();  // default true
    static void Vibration(bool on);
    // The stored maximum frame rate (default 60), capped at the display's highest refresh rate.
    static int MaxFps();
    static void MaxFps(int framesPerSecond);
    // Whether a maximum frame rate is stored.
    static bool HasFPS();
    static float HomeScrollViewCache();  // vertical normalised position, default 1 (top)
    static void HomeScrollViewCache(float position);

    // Block puzzle: every write flushes; cleaning the saved game does not.
    static int GetBlockScore();
    static void UpdateBlockScore(int score);
    static int GetBlockMaxScoreInAllTime(GameDifficulty d);
    static void UpdateBlockMaxScoreInAllTime(GameDifficulty d, int score);
    static int GetBlockMaxScoreInWeek(GameDifficulty d);
    static void UpdateBlockMaxScoreInWeek(GameDifficulty d, int score);
    static int GetBlockMaxScoreInToday(GameDifficulty d);
    static void UpdateBlockMaxScoreInToday(GameDifficulty d, int score);
    template <class Cache>
    static std::optional<Cache> GetBlockGameCache(GameDifficulty d) { return GetRecord<Cache>(BlockGameCacheKey(d)); }
    template <class Cache>
    static void SaveBlockGameCache(GameDifficulty d, const Cache& cache) { SetRecord(BlockGameCacheKey(d), cache, true); }
    // Leaves the key with an empty value, which reads as no saved game.
    static void CleanBlockGameCache(GameDifficulty d);

    // Bubble shooter: nothing is stored; always level 1.
    static int GetBubbleShooterGameLevel(GameDifficulty d);

    // Checkers.
    static int GetCheckersHintCount();  // default 1
    static void UseCheckersHint();      // count - 1, flush
    template <class Cache>
    static std::optional<Cache> GetCheckersCache(GameDifficulty d) { return GetRecord<Cache>(CheckersCacheKey(d)); }
    template <class Cache>
    static void SaveCheckersCache(GameDifficulty d, const Cache& cache) { SetRecord(CheckersCacheKey(d), cache, true); }
    static void CleanCheckersCache(GameDifficulty d);  // deletes, no flush

    // Chess puzzles (flush).
    static int GetChessLevel(GameDifficulty d);  // default 1
    static void SaveChessLevel(GameDifficulty d, int level);

    // Colour connect (flush).
    static int GetColorConnectGameLevel(GameDifficulty d);  // default 1
    static void SaveColorConnectGameLevel(GameDifficulty d, int level);
    static int GetColorConnectHintCount();  // default Constants::ColorConnectHintCount
    static void UseColorConnectHint();
    static void AddColorConnectHintCount(int count);

    // Draw in one line (flush): one level for every difficulty, kept under the Easy digit.
    static int GetDrawOneLineLevel(GameDifficulty d);  // default 1
    static void SaveDrawOneLineLevel(GameDifficulty d, int level);

    // 2048 (flush).
    template <class Cache>
    static std::optional<Cache> GetGame2048Cache(GameDifficulty d) { return GetRecord<Cache>(Game2048CacheKey(d)); }
    template <class Cache>
    static void UpdateGame2048Cache(GameDifficulty d, const Cache& cache) { SetRecord(Game2048CacheKey(d), cache, true); }
    static void CleanGame2048Cache(GameDifficulty d);  // deletes, flush
    static int GetGame2048MaxScoreInAllTime(GameDifficulty d);
    static void UpdateGame2048MaxScoreInAllTime(GameDifficulty d, int score);
    static int GetGame2048MaxScoreInWeek(GameDifficulty d);
    static void UpdateGame2048MaxScoreInWeek(GameDifficulty d, int score);
    static int GetGame2048MaxScoreInToday(GameDifficulty d);
    static void UpdateGame2048MaxScoreInToday(GameDifficulty d, int score);
    static int GetGame2048Score();
    static void UpdateGame2048Score(int score);
    static int GetGame2048UndoCount(GameDifficulty d);  // default Constants::Game2048UndoCount
    static void UpdateGame2048UndoCount(GameDifficulty d, int count);
    // The last 2048 score becomes each of the three bests of `d` where it is strictly greater.
    static void UpdateGame2048BestScores(GameDifficulty d);

    // Hidden ghosts (flush). The "today" best has no date part: it never starts over.
    static int GetHiddenGhostsMaxScoreInAllTime(GameDifficulty d);
    static void UpdateHiddenGhostsMaxScoreInAllTime(GameDifficulty d, int score);
    static int GetHiddenGhostsMaxScoreInWeek(GameDifficulty d);
    static void UpdateHiddenGhostsMaxScoreInWeek(GameDifficulty d, int score);
    static int GetHiddenGhostsMaxScoreInToday(GameDifficulty d);
    static void UpdateHiddenGhostsMaxScoreInToday(GameDifficulty d, int score);
    static int GetHiddenGhostsScore();
    static void UpdateHiddenGhostsScore(int score);

    // Ludo.
    template <class Cache>
    static std::optional<Cache> GetLudoCache(GameDifficulty d) { return GetRecord<Cache>(LudoCacheKey(d)); }
    template <class Cache>
    static void SaveLudoCache(GameDifficulty d, const Cache& cache) { SetRecord(LudoCacheKey(d), cache, true); }
    static void CleanLudoCache(GameDifficulty d);  // deletes, no flush

    // Minesweeper (flush).
    static int GetMinesweeperHintCount(GameDifficulty d);  // default Constants::MinesweeperHintCount
    static void UpdateMinesweeperHintCount(GameDifficulty d, int count);
    static int GetMinesweeperMaxStreakCount(GameDifficulty d);
    static void UpdateMinesweeperMaxStreakCount(GameDifficulty d, int count);
    static int GetMinesweeperCurrentStreakCount(GameDifficulty d);
    static void UpdateMinesweeperCurrentStreakCount(GameDifficulty d, int count);
    static bool GetMinesweeperGaming(GameDifficulty d);  // a game of this difficulty is in progress
    static void UpdateMinesweeperGaming(GameDifficulty d, bool gaming);
    // The map: rows of integer points, in the game's own type (such as
    // a vector of vectors of a JSON-mapped point record).
    template <class Map>
    static std::optional<Map> GetMinesweeperMap(GameDifficulty d) { return GetRecord<Map>(MinesweeperMapKey(d)); }
    template <class Map>
    static void UpdateMinesweeperMap(GameDifficulty d, const Map& map) { SetRecord(MinesweeperMapKey(d), map, true); }
    static void CleanMinesweeperMap(GameDifficulty d);  // deletes, flush

    // Number puzzle.
    template <class Cache>
    static std::optional<Cache> GetNumberPuzzleCache(GameDifficulty d) { return GetRecord<Cache>(NumberPuzzleCacheKey(d)); }
    template <class Cache>
    static void SaveNumberPuzzleCache(GameDifficulty d, const Cache& cache) { SetRecord(NumberPuzzleCacheKey(d), cache, true); }
    static void CleanNumberPuzzleCache(GameDifficulty d);  // deletes, no flush

    // Snake (no flush).
    static int GetSnakeScore();
    static void UpdateSnakeScore(int score);
    static int GetSnakeMaxScoreInAllTime(GameDifficulty d);
    static void UpdateSnakeMaxScoreInAllTime(GameDifficulty d, int score);
    static int GetSnakeMaxScoreInWeek(GameDifficulty d);
    static void UpdateSnakeMaxScoreInWeek(GameDifficulty d, int score);
    static int GetSnakeMaxScoreInToday(GameDifficulty d);
    static void UpdateSnakeMaxScoreInToday(GameDifficulty d, int score);

    // Solitaire. The saved game is flushed, so a program killed after Back keeps it.
    template <class Cache>
    static std::optional<Cache> GetSolitaireGameCache(GameDifficulty d) { return GetRecord<Cache>(SolitaireGameCacheKey(d)); }
    template <class Cache>
    static void UpdateSolitaireGameCache(GameDifficulty d, const Cache& cache) { SetRecord(SolitaireGameCacheKey(d), cache, true); }
    static void ClearSolitaireGameCache(GameDifficulty d);  // deletes, no flush

    // Sound memory (no flush).
    static int GetSoundMemoryScore();
    static void UpdateSoundMemoryScore(int score);
    static int GetSoundMemoryMaxScoreInAllTime(GameDifficulty d);
    static void UpdateSoundMemoryMaxScoreInAllTime(GameDifficulty d, int score);
    static int GetSoundMemoryMaxScoreInWeek(GameDifficulty d);
    static void UpdateSoundMemoryMaxScoreInWeek(GameDifficulty d, int score);
    static int GetSoundMemoryMaxScoreInToday(GameDifficulty d);
    static void UpdateSoundMemoryMaxScoreInToday(GameDifficulty d, int score);
    // The last sound-memory score becomes each of the three bests of `d` where strictly greater.
    static void UpdateSoundMemoryBestScores(GameDifficulty d);

    // Sudoku (flush).
    template <class Cache>
    static std::optional<Cache> GetSudokuCache(GameDifficulty d) { return GetRecord<Cache>(SudokuCacheKey(d)); }
    template <class Cache>
    static void SaveSudokuCache(GameDifficulty d, const Cache& cache) { SetRecord(SudokuCacheKey(d), cache, true); }
    static void CleanSudokuCache(GameDifficulty d);  // deletes, flush
    static int GetSudokuMaxStreakCount(GameDifficulty d);
    static void UpdateSudokuMaxStreakCount(GameDifficulty d, int count);
    static int GetSudokuCurrentStreakCount(GameDifficulty d);
    static void UpdateSudokuCurrentStreakCount(GameDifficulty d, int count);
    static bool GetSudokuGaming(GameDifficulty d);
    static void UpdateSudokuGaming(GameDifficulty d, bool gaming);
    template <class Cache>
    static std::optional<Cache> GetSudokuMap(GameDifficulty d) { return GetRecord<Cache>(SudokuMapKey(d)); }
    template <class Cache>
    static void UpdateSudokuMap(GameDifficulty d, const Cache& map) { SetRecord(SudokuMapKey(d), map, true); }

    // Two dots (flush).
    static int GetTwoDotsGameLevel(GameDifficulty d);  // default 1
    static void SaveTwoDotsGameLevel(GameDifficulty d, int level);

    // Fruit merging: the records and the saved game flush as they are written (a killed game
    // keeps them); cleaning the saved game does not.
    static int GetWatermelonScore();
    static void UpdateWatermelonScore(int score);
    static int GetWatermelonMaxScoreInAllTime(GameDifficulty d);
    static void UpdateWatermelonMaxScoreInAllTime(GameDifficulty d, int score);
    static int GetWatermelonMaxScoreInWeek(GameDifficulty d);
    static void UpdateWatermelonMaxScoreInWeek(GameDifficulty d, int score);
    static int GetWatermelonMaxScoreInToday(GameDifficulty d);
    static void UpdateWatermelonMaxScoreInToday(GameDifficulty d, int score);
    // The last fruit-merging score becomes each of the three bests of `d` where strictly greater.
    static void UpdateWatermelonBestScores(GameDifficulty d);
    template <class Cache>
    static std::optional<Cache> GetWatermelonGameCache(GameDifficulty d) { return GetRecord<Cache>(WatermelonGameCacheKey(d)); }
    template <class Cache>
    static void SaveWatermelonGameCache(GameDifficulty d, const Cache& cache) { SetRecord(WatermelonGameCacheKey(d), cache, true); }
    // Leaves the key with an empty value, which reads as no saved game.
    static void CleanWatermelonGameCache(GameDifficulty d);

    // Water sort (flush).
    static int GetWaterSortGameLevel(GameDifficulty d);  // default 1
    static void SaveWaterSortGameLevel(GameDifficulty d, int level);

    // Word guess (flush); the key follows the current language.
    template <class Cache>
    static std::optional<Cache> GetWordGuessCache(GameDifficulty d) { return GetRecord<Cache>(WordGuessCacheKey(d)); }
    template <class Cache>
    static void SaveWordGuessCache(GameDifficulty d, const Cache& cache) { SetRecord(WordGuessCacheKey(d), cache, true); }
    static void DeleteWordGuessCache(GameDifficulty d);  // deletes, flush

    // Word search (flush); the level key follows the current language.
    static int GetWordSearchGameLevel(GameDifficulty d);  // default 1
    static void SaveWordSearchGameLevel(GameDifficulty d, int level);
    static int GetWordSearchHintCount();  // default Constants::WordSearchHintCount
    static void UseWordSearchHint();
    static void AddWordSearchHintCount(int count);

private:
    static std::string BlockGameCacheKey(GameDifficulty d);
    static std::string CheckersCacheKey(GameDifficulty d);
    static std::string Game2048CacheKey(GameDifficulty d);
    static std::string LudoCacheKey(GameDifficulty d);
    static std::string MinesweeperMapKey(GameDifficulty d);
    static std::string NumberPuzzleCacheKey(GameDifficulty d);
    static std::string SolitaireGameCacheKey(GameDifficulty d);
    static std::string SudokuCacheKey(GameDifficulty d);
    static std::string SudokuMapKey(GameDifficulty d);
    static std::string WatermelonGameCacheKey(GameDifficulty d);
    static std::string WordGuessCacheKey(GameDifficulty d);

    // The decrypted JSON text of a record with any "$type" members removed; nothing when none or
    // an empty value is stored, or the text is no JSON (logged).
    static std::optional<fw::JsonValue> ReadRecordJson(std::string_view key);
    static void WriteText(std::string_view key, std::string_view text, bool flush);

    template <class T>
    static std::optional<T> GetRecord(std::string_view key) {
        const auto json = ReadRecordJson(key);
        if (!json) return std::nullopt;
        try {
            T record{};
            fw::ReadJson(*json, record);
            return record;
        } catch (const std::exception& e) {
            LogRecordError(key, e.what());
            return std::nullopt;
        }
    }
    template <class T>
    static void SetRecord(std::string_view key, const T& record, bool flush) {
        // A record that cannot be written (logged by the JSON helper) keeps the stored one.
        const std::string text = fw::JsonHelper::ToJson(record);
        if (!text.empty()) WriteText(key, text, flush);
    }
    static void LogRecordError(std::string_view key, std::string_view message);
};

}  // namespace hub
