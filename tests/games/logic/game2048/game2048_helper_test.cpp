// 2048's rules: the slide-and-merge rule (merged tiles merge again), the moved maps and their
// replay in the four directions, the start cells, new tiles by difficulty and the end test.
#include "games/logic/game2048/game2048_helper.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/games/logic/game2048/map_text.h"
#include "tests/games/scripted_random_draw.h"

namespace games::game2048::test {
namespace {

using hub::GameDifficulty;

// Checks the rules as plain functions over lines, maps and lists of cells. A line move gives the
// merged line, the distance of its tiles and the points; the map version collects such distances
// for a direction, and the replay turns them into ordered glides, the final board and the score.
// New tiles are tested with scripted draws at the exact thresholds, then with a seeded generator
// over many draws. Row 0 is the bottom row, so up means towards higher row numbers.
TEST(Game2048Rules, MoveLineSlidesAndMergesAgainIntoAMergedTile) {
    struct Case {
        Line line, after, steps;
        int points;
    };
    // Index 0 is the wall, and steps belong to the tile's starting index. In 2, 2, 2, 2 the first
    // pair makes a 4; the third tile differs from it and stops at index 1, one step away, and the
    // fourth moves two steps to merge there, for 4 + 4 = 8 points. In 2, 2, 4, 8 the merges chain:
    // 4 + 8 + 16 = 28.
    const Case cases[] = {
        {{2, 2, 4, 0}, {8, 0, 0, 0}, {0, 1, 2, 0}, 12},
        {{2, 2, 2, 2}, {4, 4, 0, 0}, {0, 1, 1, 2}, 8},
        {{4, 0, 0, 4}, {8, 0, 0, 0}, {0, 0, 0, 3}, 8},
        {{2, 2, 4, 8}, {16, 0, 0, 0}, {0, 1, 2, 3}, 28},
        {{2, 4, 8, 16}, {2, 4, 8, 16}, {0, 0, 0, 0}, 0},
        {{0, 0, 0, 2}, {2, 0, 0, 0}, {0, 0, 0, 3}, 0},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        // The steps start at 9, a distance no tile can travel on a line of four, so an entry left
        // unwritten shows up. Empty cells and tiles that stay must both be written as 0.
        Line line = c.line, steps{9, 9, 9, 9};
        const int points = Game2048Helper::MoveLine(line, steps);
        EXPECT_EQ(line, c.after) << testing::PrintToString(c.line);
        EXPECT_EQ(steps, c.steps) << testing::PrintToString(c.line);
        EXPECT_EQ(points, c.points) << testing::PrintToString(c.line);
    }
}

TEST(Game2048Rules, MovedMapAndReplayInEachDirection) {
    // The directions give different scores on this board. Moving left, the top row 8, 0, 8, 8
    // makes 16 and keeps an 8, the next row makes 4, and the bottom row chains to 8 for 12 points:
    // 16 + 4 + 12 = 32. Moving up, only the two 2s in column 0 meet, for 4 points.
    const NumberMap board = Rows({{{8, 0, 8, 8}, {2, 0, 2, 0}, {0, 0, 0, 4}, {2, 2, 4, 0}}});
    struct Case {
        int direction;
        NumberMap steps, after;
        int points;
        int maxSteps;
    };
    const Case cases[] = {
        {MOVE_UP, Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}, {2, 3, 1, 0}}}),
         Rows({{{8, 2, 8, 8}, {4, 0, 2, 4}, {0, 0, 4, 0}, {0, 0, 0, 0}}}), 4, 3},
        {MOVE_DOWN, Rows({{{2, 0, 1, 2}, {2, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}}}),
         Rows({{{0, 0, 0, 0}, {0, 0, 8, 0}, {8, 0, 2, 8}, {4, 2, 4, 4}}}), 4, 2},
        {MOVE_LEFT, Rows({{{0, 0, 2, 2}, {0, 0, 2, 0}, {0, 0, 0, 3}, {0, 1, 2, 0}}}),
         Rows({{{16, 8, 0, 0}, {4, 0, 0, 0}, {4, 0, 0, 0}, {8, 0, 0, 0}}}), 32, 3},
        {MOVE_RIGHT, Rows({{{2, 0, 1, 0}, {3, 0, 1, 0}, {0, 0, 0, 0}, {2, 1, 1, 0}}}),
         Rows({{{0, 0, 8, 16}, {0, 0, 0, 4}, {0, 0, 0, 4}, {0, 0, 4, 4}}}), 24, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const NumberMap steps = Game2048Helper::GetMovedMap(board, c.direction);
        EXPECT_EQ(Text(steps), Text(c.steps));
        const MoveReplay replay = Game2048Helper::Replay(board, steps, c.direction);
        EXPECT_EQ(Text(replay.after), Text(c.after));
        EXPECT_EQ(replay.points, c.points);
        EXPECT_EQ(replay.maxSteps, c.maxSteps);
        EXPECT_TRUE(replay.merged);
        // Every glide lands `steps` cells towards the wall; merges carry the doubled value.
        int merged = 0;
        for (const Glide& g : replay.glides) {
            EXPECT_EQ(g.steps, steps[g.from.x][g.from.y]);
            // x is the row and y the column. A glide changes only one of them, so the sum of both
            // differences is its length.
            EXPECT_EQ(std::abs(g.to.x - g.from.x) + std::abs(g.to.y - g.from.y), g.steps);
            if (g.merged) merged += g.value;
        }
        // Points come only from merges, each worth the value it creates, so the merged glides must
        // add up to the score.
        EXPECT_EQ(merged, c.points);
    }
    // Numbers that are not a direction give a map of zeros, so no tile is asked to move.
    EXPECT_EQ(Text(Game2048Helper::GetMovedMap(board, 0)), Text(NumberMap{}));
    EXPECT_EQ(Text(Game2048Helper::GetMovedMap(board, 5)), Text(NumberMap{}));
}

TEST(Game2048Rules, ReplayVisitsFromTheWallOutwards) {
    // Right: each row from column 3 to 0, so the tile nearer the wall lands first and the second
    // merges into it.
    const NumberMap board = Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 0, 0}}});
    const MoveReplay replay = Game2048Helper::Replay(board, Game2048Helper::GetMovedMap(board, MOVE_RIGHT), MOVE_RIGHT);
    // A glide lists its start, its end, its steps, the value on landing and whether it merged.
    // Both tiles end on (0, 3), so the order decides which of them carries the doubled value.
    const std::vector<Glide> expected = {{{0, 1}, {0, 3}, 2, 2, false}, {{0, 0}, {0, 3}, 3, 4, true}};
    EXPECT_EQ(replay.glides, expected);
    // Up: rows 3 to 0.
    const NumberMap column = Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 0}, {4, 0, 0, 0}}});
    const MoveReplay up = Game2048Helper::Replay(column, Game2048Helper::GetMovedMap(column, MOVE_UP), MOVE_UP);
    // The tile in row 1 is nearer the wall at row 3 and lands first after two steps; the one in
    // row 0 follows with three steps and makes the 8.
    const std::vector<Glide> upGlides = {{{1, 0}, {3, 0}, 2, 4, false}, {{0, 0}, {3, 0}, 3, 8, true}};
    EXPECT_EQ(up.glides, upGlides);
}

TEST(Game2048Rules, StartCellsShareARowOrColumnInEasyAndNeitherOtherwise) {
    struct Case {
        GameDifficulty difficulty;
        std::vector<float> values;
        std::vector<int> indices;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        // v < 0.5: row a = 1, columns b = 2 and c (2 again, redrawn to 3).
        {GameDifficulty::Easy, {0.2f}, {1, 2, 2, 3}, {{1, 2}, {1, 3}}},
        // v >= 0.5: column a = 0, rows b = 3 and c = 1.
        {GameDifficulty::Easy, {0.5f}, {0, 3, 1}, {{3, 0}, {1, 0}}},
        // a, b, c, d = 1, 1, 1, 1; c redrawn to 2, d to 0.
        {GameDifficulty::Medium, {}, {1, 1, 1, 1, 2, 0}, {{1, 1}, {2, 0}}},
        {GameDifficulty::Hard, {}, {0, 3, 2, 1}, {{0, 3}, {2, 1}}},
        {GameDifficulty::None, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fw::EnumToString(c.difficulty));
        ScriptedRandomDraw random(c.values, c.indices);
        EXPECT_EQ(Game2048Helper::GetGameStartCell(c.difficulty, random), c.cells);
        // An empty script at the end shows that the redraws took exactly the numbers listed and
        // that difficulty None drew nothing.
        EXPECT_TRUE(random.Exhausted());
    }
    // The pair follows the order of the start cells, so in Hard the second cell gets the 4.
    EXPECT_EQ(Game2048Helper::GetGameStartValues(GameDifficulty::Hard), (std::pair{2, 4}));
    EXPECT_EQ(Game2048Helper::GetGameStartValues(GameDifficulty::Easy), (std::pair{2, 2}));
    EXPECT_EQ(Game2048Helper::GetGameStartValues(GameDifficulty::Medium), (std::pair{2, 2}));
}

TEST(Game2048Rules, NextCellByDifficulty) {
    // A cell is inner when neither its row nor its column is 0 or 3. The index drawn counts within
    // the chosen group, not within this list: Medium at 0.29 picks the inner group, where index 1
    // is (2, 2).
    const std::vector<Cell> mixed = {{0, 0}, {1, 1}, {1, 3}, {2, 2}};  // inner: (1, 1), (2, 2)
    const std::vector<Cell> innerOnly = {{1, 2}, {2, 1}};
    struct Case {
        GameDifficulty difficulty;
        const std::vector<Cell>* cells;
        std::vector<float> values;
        int index;
        Cell expected;
    };
    // The draw picks the inner group when it is strictly below 0.3 in Medium or 0.6 in Hard. Easy
    // and None take no such draw, so their scripts hold only an index.
    const Case cases[] = {
        {GameDifficulty::Easy, &mixed, {}, 1, {1, 3}},       // edges only: (0, 0), (1, 3)
        {GameDifficulty::Easy, &innerOnly, {}, 1, {2, 1}},   // no edge free: any
        {GameDifficulty::Medium, &mixed, {0.29f}, 1, {2, 2}},
        {GameDifficulty::Medium, &mixed, {0.3f}, 0, {0, 0}},
        {GameDifficulty::Hard, &mixed, {0.59f}, 0, {1, 1}},
        {GameDifficulty::Hard, &mixed, {0.6f}, 1, {1, 3}},
        {GameDifficulty::Hard, &innerOnly, {0.9f}, 0, {1, 2}},  // no edge free: any
        {GameDifficulty::None, &mixed, {}, 2, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(fw::EnumToString(c.difficulty)) + " " + std::to_string(c.index));
        ScriptedRandomDraw random(c.values, {c.index});
        EXPECT_EQ(Game2048Helper::GetNextCell(c.difficulty, *c.cells, random), c.expected);
        EXPECT_TRUE(random.Exhausted());
    }
    // With no empty cell there is nothing to choose, so the results are the no-cell marker and an
    // empty optional, even with a script that has no numbers to give.
    ScriptedRandomDraw none({}, {});
    EXPECT_EQ(Game2048Helper::GetNextCell(GameDifficulty::Easy, {}, none), hub::kNoCell);
    EXPECT_EQ(Game2048Helper::GetNextNumber(GameDifficulty::Easy, {}, 0, none), std::nullopt);
}

TEST(Game2048Rules, NextValueIsAFourBelowItsChance) {
    const std::vector<Cell> cells = {{0, 0}};
    struct Case {
        int largest;
        float draw;
        int value;
    };
    // The chance changes between a largest tile of 127 and 128, from 0.25 to 0.5. The comparison
    // is strict, so a draw equal to the chance gives a 2.
    for (const Case c : {Case{127, 0.249f, 4}, Case{127, 0.25f, 2}, Case{128, 0.499f, 4}, Case{128, 0.5f, 2}}) {
        ScriptedRandomDraw random({c.draw}, {0});
        const auto next = Game2048Helper::GetNextNumber(GameDifficulty::Easy, cells, c.largest, random);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->second, c.value) << c.largest << " " << c.draw;
    }
}

// Draws from a seeded generator, uniform like the engine's source.
class SeededDraw final : public RandomDraw {
public:
    explicit SeededDraw(unsigned seed) : m_Engine(seed) {}
    float Value() override { return std::uniform_real_distribution<float>(0, 1)(m_Engine); }
    using RandomDraw::Range;
    // The upper bound is exclusive here but inclusive in the standard distribution, hence the
    // minus one. Callers must pass a max above min, because the distribution needs an ordered
    // range.
    int Range(int min, int max) override { return std::uniform_int_distribution<int>(min, max - 1)(m_Engine); }

private:
    // Both kinds of draw advance this one engine, so adding or reordering draws changes the
    // numbers that follow.
    std::mt19937 m_Engine;
};

TEST(Game2048Rules, SeededStatisticsOfNewTiles) {
    SeededDraw random(1);
    constexpr int kDraws = 4000;
    std::vector<Cell> all;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) all.push_back({r, c});

    for (const auto& [largest, p] : {std::pair{64, 0.25}, std::pair{128, 0.5}}) {
        int fours = 0;
        for (int i = 0; i < kDraws; ++i) fours += Game2048Helper::GetNextNumber(GameDifficulty::Medium, all, largest, random)->second == 4;
        // With 4000 draws the standard deviation is about 0.007 to 0.008, so a margin of 0.03 is
        // nearly four deviations or more, yet far too small to confuse 0.25 with 0.5.
        EXPECT_NEAR(fours / double(kDraws), p, 0.03) << largest;
    }

    // Random sets of empty cells, each with an edge and an inner cell free.
    int hardInner = 0;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<Cell> empty = all;
        random.Shuffle(empty);
        // Cutting the shuffled board to 2 to 16 cells gives a random set without duplicates.
        empty.resize(static_cast<std::size_t>(random.Range(2, 17)));
        // Both groups must be present, or the fallback to any free cell would break the Easy check
        // and shift the Hard share away from 0.6. Each added cell is new to the set, since its
        // whole group was absent.
        if (std::none_of(empty.begin(), empty.end(), IsInnerCell)) empty.push_back({1, 1});
        if (std::all_of(empty.begin(), empty.end(), IsInnerCell)) empty.push_back({0, 0});
        EXPECT_FALSE(IsInnerCell(Game2048Helper::GetNextCell(GameDifficulty::Easy, empty, random)));
        hardInner += IsInnerCell(Game2048Helper::GetNextCell(GameDifficulty::Hard, empty, random));
    }
    EXPECT_NEAR(hardInner / double(kDraws), 0.6, 0.03);
}

TEST(Game2048Rules, TheGameEndsWhenNoTileCanMoveOrMerge) {
    const NumberMap stuck = Rows({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}});
    EXPECT_TRUE(Game2048Helper::GetGameFinished(stuck));
    NumberMap pairAcross = stuck;
    // The 4s now touch along row 0, so the full board still has a merge.
    pairAcross[0][1] = 4;  // beside the 4 at (0, 0)
    EXPECT_FALSE(Game2048Helper::GetGameFinished(pairAcross));
    // Sixteen different values: one equal pair in a column is enough.
    NumberMap distinct{};
    // The values double from 2 to 65536 over the sixteen cells, so no two match until one is
    // copied.
    for (int r = 0, v = 2; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c, v *= 2) distinct[r][c] = v;
    EXPECT_TRUE(Game2048Helper::GetGameFinished(distinct));
    NumberMap pairUp = distinct;
    // This makes a vertical pair in column 2, rows 2 and 3, which a check along rows alone would
    // miss.
    pairUp[3][2] = pairUp[2][2];
    EXPECT_FALSE(Game2048Helper::GetGameFinished(pairUp));
    NumberMap hole = stuck;
    // One empty cell keeps the game going even though no neighbours match.
    hole[2][1] = 0;
    EXPECT_FALSE(Game2048Helper::GetGameFinished(hole));
    // A corner tile's neighbours on the board only.
    EXPECT_FALSE(Game2048Helper::CheckCanMove(stuck, 4, 0, 0));
    // The value is passed in, not read from the map: the corner holds a 4 and both its neighbours
    // are 2s, so asking for a 4 fails while asking for a 2 succeeds.
    EXPECT_TRUE(Game2048Helper::CheckCanMove(stuck, 2, 0, 0));
}

}  // namespace
}  // namespace games::game2048::test
