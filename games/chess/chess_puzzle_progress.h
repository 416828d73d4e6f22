#pragma once
// The chess puzzles' progress through one visit of their page: the difficulty, the level being
// played (from 1; the stored progress is the next level to play) and the hints bought with
// rewarded advertisements, which last as long as the visit and survive restarts and new levels.
// A plain value: the page keeps one and shows it.

#include "hub/game_difficulty.h"

#include <string>

namespace games::chess {

struct ChessPuzzleProgress {
    // The first level from which the page may ask for an interstitial advertisement.
    static constexpr int kFirstInterstitialLevel = 4;

    hub::GameDifficulty difficulty = hub::GameDifficulty::Easy;
    int level = 1;
    int hints = 0;

    // The progress of a new visit from the stored level; a stored level below 1 reads as 1.
    static ChessPuzzleProgress Open(hub::GameDifficulty difficulty, int storedLevel);

    // "chess_easy_{n}", "chess_medium_{n}" or "chess_hard_{n}": the easy series for any difficulty
    // but Medium and Hard.
    static std::string AssetName(hub::GameDifficulty difficulty, int level);
    std::string AssetName() const { return AssetName(difficulty, level); }
    // "easy", "medium" or "hard" (the lower-case difficulty name) for analytics.
    std::string DifficultyName() const;

    // The level is solved: the next one is played, and is the level to store.
    int Solve() { return ++level; }
    // Spends a hint when one is left.
    bool SpendHint();
    void EarnHint() { ++hints; }
    bool AllowsInterstitial() const { return level >= kFirstInterstitialLevel; }
};

}  // namespace games::chess
