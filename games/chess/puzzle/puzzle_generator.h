#pragma once
// The puzzle levels' generator: sparse positions drawn from a seed, kept when they mate in exactly
// the wanted number of moves along a hint line that wins against every defence. The same seed
// gives the same levels on every machine: the draws come from std::mt19937_64, whose output the
// language fixes, taken modulo the range (no library distribution, whose results may differ).

#include "games/chess/chess_game_data.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace games::chess {

class PuzzleRandom {
public:
    explicit PuzzleRandom(std::uint64_t seed) : m_Engine(seed) {}
    // A number in 0..n-1 (n at least 1).
    int Below(int n) { return static_cast<int>(m_Engine() % static_cast<std::uint64_t>(n)); }

private:
    std::mt19937_64 m_Engine;
};

// What a level is drawn as.
struct PuzzleShape {
    int moves = 1;     // mate in
    int columns = 8;   // board size, 1..8 each
    int rows = 8;
    int holes = 0;     // cells left out of the board
    bool playerWhite = true;  // the level's IsPlayerWhite
};

// A random sparse position of the shape, as a level without hint moves: the defender's king and up
// to two more defender pieces, the player's king (nine times in ten) and one to three pieces. No
// two pieces share a cell and the kings do not touch. Pawns stand where they can neither make a
// double step nor reach their last row within the level's moves, so that a full board plays as
// standard chess.
ChessGameData DrawPuzzlePosition(PuzzleRandom& random, const PuzzleShape& shape);

// A sound level of the shape (CheckPuzzleLevel holds), the first of up to `tries` drawn positions
// in which neither king is attacked and the player mates in exactly shape.moves along a hint line;
// nullopt when none of them does.
std::optional<ChessGameData> GeneratePuzzle(PuzzleRandom& random, const PuzzleShape& shape, int tries);

// One level file of the shipped set: its asset name ("chess_easy_1") and its level.
struct PuzzleFile {
    std::string name;
    ChessGameData level;
};

// The seed of the shipped set, and its levels per difficulty.
inline constexpr std::uint64_t kShippedPuzzleSeed = 20260105;
inline constexpr int kShippedPuzzleCount = 30;

// `count` levels per difficulty, Easy mating in 1, Medium in 2 and Hard in 3, all drawn from one
// seed in that order; about a third for the player holding black, and a few on smaller or holed
// boards. Empty when a level cannot be found (no set with a gap).
std::vector<PuzzleFile> GeneratePuzzleSet(std::uint64_t seed, int count);

// The level file's text: the level in compact JSON and a line break.
std::string PuzzleFileText(const ChessGameData& level);

}  // namespace games::chess
