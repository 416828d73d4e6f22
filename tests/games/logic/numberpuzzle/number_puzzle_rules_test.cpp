// The number puzzle's rules: the parity test against a breadth-first search over every 2 x 2 and
// 3 x 3 arrangement, the shuffle's draws and retries, slides by a tap, the win and the checks on a
// saved board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <cstdint>
#include <random>
#include <vector>

#include "games/logic/numberpuzzle/number_puzzle_board.h"
#include "games/logic/numberpuzzle/number_puzzle_game.h"
#include "tests/games/scripted_random_draw.h"

namespace games::numberpuzzle {
namespace {

using hub::GameDifficulty;

// A seeded generator, for many shuffles at once.
class TwisterDraw final : public RandomDraw {
public:
    explicit TwisterDraw(unsigned seed) : m_Engine(seed) {}
    float Value() override { return std::uniform_real_distribution<float>(0, 1)(m_Engine); }
    using RandomDraw::Range;
    int Range(int min, int max) override { return std::uniform_int_distribution<int>(min, max - 1)(m_Engine); }

private:
    std::mt19937 m_Engine;
};

// The rank of a permutation of 0 .. size - 1 among all of them (its Lehmer code).
template <class Items>
std::size_t Rank(const Items& p, std::size_t size) {
    std::size_t rank = 0;
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t smaller = 0;
        for (std::size_t j = i + 1; j < size; ++j) smaller += p[j] < p[i] ? 1 : 0;
        rank = rank * (size - i) + smaller;
    }
    return rank;
}

// Every arrangement the slides reach from the goal (reading order, 0 the blank), by rank. States
// travel packed, four bits a cell, so the search makes no allocation per state.
std::vector<bool> Reachable(int n, std::size_t& count) {
    const auto cells = static_cast<std::size_t>(n * n);
    const auto unpack = [cells](std::uint64_t packed, std::array<int, 9>& out) {
        for (std::size_t i = 0; i < cells; ++i) out[i] = static_cast<int>((packed >> (4 * i)) & 0xF);
    };
    const auto pack = [cells](const std::array<int, 9>& in) {
        std::uint64_t packed = 0;
        for (std::size_t i = 0; i < cells; ++i) packed |= static_cast<std::uint64_t>(in[i]) << (4 * i);
        return packed;
    };
    std::array<int, 9> goal{};
    for (std::size_t i = 0; i + 1 < cells; ++i) goal[i] = static_cast<int>(i + 1);
    std::size_t all = 1;
    for (std::size_t k = 2; k <= cells; ++k) all *= k;
    std::vector<bool> seen(all, false);
    std::vector<std::uint64_t> open{pack(goal)};
    seen[Rank(goal, cells)] = true;
    for (std::size_t next = 0; next < open.size(); ++next) {
        std::array<int, 9> state{};
        unpack(open[next], state);
        const int blank = static_cast<int>(std::find(state.begin(), state.begin() + static_cast<long>(cells), 0) - state.begin());
        const int r = blank / n, c = blank % n;
        const std::array<std::array<int, 2>, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto& [dr, dc] : steps) {
            if (r + dr < 0 || r + dr >= n || c + dc < 0 || c + dc >= n) continue;
            const auto a = static_cast<std::size_t>(blank), b = static_cast<std::size_t>((r + dr) * n + c + dc);
            std::swap(state[a], state[b]);
            const std::size_t rank = Rank(state, cells);
            if (!seen[rank]) {
                seen[rank] = true;
                open.push_back(pack(state));
            }
            std::swap(state[a], state[b]);
        }
    }
    count = open.size();
    return seen;
}

TEST(NumberPuzzleBoard, TheParityTestAgreesWithTheSlidesOnEveryTwoAndThreeSquareArrangement) {
    for (const auto& [n, expected] : {std::pair{2, std::size_t{12}}, std::pair{3, std::size_t{181440}}}) {
        std::size_t count = 0;
        const std::vector<bool> reachable = Reachable(n, count);
        EXPECT_EQ(count, expected) << n;
        std::vector<int> p(static_cast<std::size_t>(n * n));
        std::iota(p.begin(), p.end(), 0);
        // From the sorted start, permutations come in lexicographic order: the k-th has rank k.
        std::size_t mismatches = 0, solvable = 0, rank = 0;
        do {
            const bool parity = NumberPuzzleBoard::IsSolvable(p, n);
            solvable += parity ? 1 : 0;
            if (parity != reachable[rank++]) ++mismatches;
        } while (std::next_permutation(p.begin(), p.end()));
        EXPECT_EQ(rank, reachable.size());
        EXPECT_EQ(mismatches, 0u) << n;
        EXPECT_EQ(solvable, expected) << n;
    }
}

TEST(NumberPuzzleBoard, GeneratedBoardsCanBeSolvedAndHoldEveryNumberOnce) {
    TwisterDraw random(7);
    for (const int n : {3, 4, 5}) {
        for (int i = 0; i < 200; ++i) {
            const Puzzle puzzle = NumberPuzzleBoard::GenerateSolvablePuzzle(n, random);
            ASSERT_EQ(puzzle.size(), static_cast<std::size_t>(n));
            std::vector<int> array;
            for (const auto& row : puzzle) array.insert(array.end(), row.begin(), row.end());
            std::vector<int> sorted = array;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> all(static_cast<std::size_t>(n * n));
            std::iota(all.begin(), all.end(), 0);
            ASSERT_EQ(sorted, all);
            long inversions = 0;
            for (std::size_t a = 0; a < array.size(); ++a)
                for (std::size_t b = a + 1; b < array.size(); ++b) inversions += array[a] && array[b] && array[b] < array[a];
            const long blankRow = (std::find(array.begin(), array.end(), 0) - array.begin()) / n;
            // Odd n: even inversions; even n: inversions plus the blank's row from the top is odd.
            if (n % 2) EXPECT_EQ(inversions % 2, 0);
            else EXPECT_EQ((inversions + blankRow) % 2, 1);
            // Saved and read back it passes the saved board's checks.
            const NumberPuzzleGame game = NumberPuzzleGame::FromPuzzle(NumberPuzzleBoard::GetPuzzle(puzzle));
            ASSERT_TRUE(NumberPuzzleGame::FromData(game.ToData(), n).has_value());
        }
    }
}

TEST(NumberPuzzleBoard, AnUnsolvableShuffleIsDrawnAgainOnAFreshArray) {
    // 2 x 2: the draws 3, 2, 1 leave 0 1 2 3 (blank first: unsolvable); 0, 0, 0 on a fresh array
    // give 1 2 3 0, the goal.
    ScriptedRandomDraw random({}, {3, 2, 1, 0, 0, 0});
    EXPECT_EQ(NumberPuzzleBoard::GenerateNumberPuzzle(2, random), (Puzzle{{1, 2}, {3, 4}}));
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Range(0,4)", "Range(0,3)", "Range(0,2)", "Range(0,4)",
                                                        "Range(0,3)", "Range(0,2)"}));
    EXPECT_TRUE(random.Exhausted());
    // One item, or none, takes no draw.
    ScriptedRandomDraw none({}, {});
    std::vector<int> one{0};
    NumberPuzzleBoard::Shuffle(one, none);
    EXPECT_TRUE(none.Calls().empty());
}

TEST(NumberPuzzleBoard, TheDifficultyGivesTheEdge) {
    for (const auto& [difficulty, n] : {std::pair{GameDifficulty::Easy, 3}, std::pair{GameDifficulty::Medium, 4},
                                        std::pair{GameDifficulty::Hard, 5}, std::pair{GameDifficulty::None, 3},
                                        std::pair{static_cast<GameDifficulty>(9), 3}}) {
        EXPECT_EQ(NumberPuzzleBoard::EdgeCount(difficulty), n) << static_cast<int>(difficulty);
    }
}

// The numbers row by row, the top row first.
std::vector<std::vector<int>> Rows(const NumberPuzzleGame& game) {
    std::vector<std::vector<int>> rows;
    for (int x = game.Edge() - 1; x >= 0; --x) {
        auto& row = rows.emplace_back();
        for (int y = 0; y < game.Edge(); ++y) row.push_back(game.At({x, y}));
    }
    return rows;
}

TEST(NumberPuzzleGame, ATapSlidesTheRunBetweenItAndTheBlank) {
    struct Step {
        Cell tap;
        std::vector<Cell> run;  // empty: nothing slides
        int direction;
        std::vector<std::vector<int>> after;  // rows from the top
    };
    // From the solved 3 x 3 board (blank bottom right).
    const Step steps[] = {
        {{0, 0}, {{0, 0}, {0, 1}}, 1, {{1, 2, 3}, {4, 5, 6}, {9, 7, 8}}},  // two left of the blank: both right
        {{0, 0}, {}, 0, {{1, 2, 3}, {4, 5, 6}, {9, 7, 8}}},                // the blank itself
        {{1, 1}, {}, 0, {{1, 2, 3}, {4, 5, 6}, {9, 7, 8}}},                // neither its row nor its column
        {{-1, -1}, {}, 0, {{1, 2, 3}, {4, 5, 6}, {9, 7, 8}}},              // off the board
        {{3, 0}, {}, 0, {{1, 2, 3}, {4, 5, 6}, {9, 7, 8}}},                // above the board, in the column
        {{2, 0}, {{2, 0}, {1, 0}}, 3, {{9, 2, 3}, {1, 5, 6}, {4, 7, 8}}},  // two above: both down
        {{2, 2}, {{2, 1}, {2, 2}}, 0, {{2, 3, 9}, {1, 5, 6}, {4, 7, 8}}},  // two right: both left
        {{0, 2}, {{1, 2}, {0, 2}}, 2, {{2, 3, 6}, {1, 5, 8}, {4, 7, 9}}},  // two below: both up
        {{0, 1}, {{0, 1}}, 1, {{2, 3, 6}, {1, 5, 8}, {4, 9, 7}}},          // the one tile beside it
    };
    NumberPuzzleGame game = NumberPuzzleGame::Solved(3);
    EXPECT_TRUE(game.IsWin());
    for (const Step& s : steps) {
        const std::optional<Slide> slide = game.Tap(s.tap);
        if (s.run.empty()) {
            EXPECT_FALSE(slide.has_value()) << s.tap.x << "," << s.tap.y;
        } else {
            ASSERT_TRUE(slide.has_value()) << s.tap.x << "," << s.tap.y;
            EXPECT_EQ(slide->run, s.run) << s.tap.x << "," << s.tap.y;
            EXPECT_EQ(slide->direction, s.direction);
            EXPECT_EQ(game.Blank(), s.tap);
        }
        EXPECT_EQ(Rows(game), s.after) << s.tap.x << "," << s.tap.y;
        EXPECT_FALSE(game.IsWin());
    }
}

TEST(NumberPuzzleGame, TheWinIsEveryTileHomeAndComesWithTheLastSlide) {
    EXPECT_EQ(NumberPuzzleGame::Home(1, 4), (Cell{3, 0}));
    EXPECT_EQ(NumberPuzzleGame::Home(16, 4), (Cell{0, 3}));
    EXPECT_EQ(NumberPuzzleGame::Home(7, 5), (Cell{3, 1}));
    NumberPuzzleGame game = NumberPuzzleGame::Solved(4);
    ASSERT_TRUE(game.Tap({0, 1}));
    ASSERT_TRUE(game.Tap({3, 1}));
    EXPECT_FALSE(game.IsWin());
    ASSERT_TRUE(game.Tap({0, 1}));
    EXPECT_FALSE(game.IsWin());
    ASSERT_TRUE(game.Tap({0, 3}));
    EXPECT_TRUE(game.IsWin());
    EXPECT_EQ(game, NumberPuzzleGame::Solved(4));
}

TEST(NumberPuzzleGame, TheSavedFormKeepsTheBottomRowFirstAndItsChecksRefuseDamage) {
    NumberPuzzleGame game = NumberPuzzleGame::Solved(3);
    game.Tap({0, 0});
    const NumberPuzzleData data = game.ToData();
    EXPECT_EQ(data.count, 3);
    EXPECT_EQ(data.data, (std::vector<std::vector<int>>{{9, 7, 8}, {4, 5, 6}, {1, 2, 3}}));
    EXPECT_EQ(NumberPuzzleGame::FromData(data, 3), game);

    struct Case {
        const char* what;
        NumberPuzzleData data;
        int n;
        const char* error;
    };
    const Case cases[] = {
        {"another size", {4, data.data}, 3, "its size is 4, not 3"},
        {"for another difficulty", data, 4, "its size is 3, not 4"},
        {"no data", {3, {}}, 3, "it has 0 rows, not 3"},
        {"a short row", {3, {{9, 7, 8}, {4, 5}, {1, 2, 3}}}, 3, "a row has 2 cells, not 3"},
        {"a number twice", {3, {{9, 7, 8}, {4, 5, 5}, {1, 2, 3}}}, 3, "its numbers are not 1 to 9 once each"},
        {"a number too large", {3, {{10, 7, 8}, {4, 5, 6}, {1, 2, 3}}}, 3, "its numbers are not 1 to 9 once each"},
        {"no blank", {3, {{0, 7, 8}, {4, 5, 6}, {1, 2, 3}}}, 3, "its numbers are not 1 to 9 once each"},
        {"two tiles swapped", {3, {{7, 8, 9}, {4, 5, 6}, {2, 1, 3}}}, 3, "no slides can solve its 3 x 3 arrangement"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NumberPuzzleGame::FromData(c.data, c.n, &error).has_value()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace games::numberpuzzle
