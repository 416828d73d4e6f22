#pragma once
// Colour-connect level content: the checker of the shipped level files, on the game's own level
// reader, solution test and board (games/levels/colorconnect), and the solver (connect_solver.h).
//
// A level is sound when its file reads as a level; its paths are a full solution (the hint draws
// them); its board size is the difficulty's (Easy 5 × 5 to 6 × 6, Medium 7 × 7 to 8 × 8, Hard
// 9 × 9 to 10 × 10) with at most 12 pairs; no pair's dots are neighbours on Easy; its paths,
// drawn on the board dot to dot, win; and the solver finds exactly one solution, the shipped
// one. The faults name the level and what is wrong.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hub/game_difficulty.h"

namespace tools {

struct ConnectRange {
    hub::GameDifficulty difficulty;
    int minSize, maxSize;
    bool dotsMayTouch;  // a pair's two dots may be neighbours
};
inline constexpr ConnectRange kColorConnectRanges[] = {
    {hub::GameDifficulty::Easy, 5, 6, false}, {hub::GameDifficulty::Medium, 7, 8, true}, {hub::GameDifficulty::Hard, 9, 10, true}};
inline constexpr int kMaxConnectPairs = 12;

// What the checker measured of one sound level.
struct ConnectLevelFigures {
    int size = 0;
    int pairs = 0;
    std::size_t steps = 0;  // the solver's steps to prove the solution the only one
};

struct ConnectDifficultyFigures {
    hub::GameDifficulty difficulty;
    int levels = 0;
    int minSize = 0, maxSize = 0;
    int minPairs = 0, maxPairs = 0;
    double meanSteps = 0;
    std::size_t maxSteps = 0;
};

struct ConnectCheck {
    std::vector<std::string> faults;
    std::vector<ConnectDifficultyFigures> figures;
};

// The faults of one level's file text (`name` names it in them); its figures when it has none.
std::vector<std::string> CheckColorConnectLevel(std::string_view name, std::string_view text, const ConnectRange& range,
                                                ConnectLevelFigures* figures = nullptr);

// The faults of the level files in `folder` ("ColorConnect_Easy_1.json" ...) for `counts` levels
// of Easy, Medium and Hard: a counted level missing or unsound, a level file past the count,
// boards that shrink within a difficulty; and each difficulty's figures.
ConnectCheck CheckColorConnectLevels(const std::filesystem::path& folder, const std::array<int, 3>& counts);

}  // namespace tools
