// The block puzzle's rules as values: the catalogue against its pictures, the three fit tests with
// the Hard centre, what a drop clears and scores, streaks and combos, the clearing wave, refills by
// difficulty, the revive's draws, the drag hint and the saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "games/logic/block/block_game.h"
#include "tests/games/scripted_random_draw.h"

namespace games::block {
namespace {

using hub::GameDifficulty;

// The catalogue's pictures: rows top first, " / " between rows, O the anchor, X another cell.
const char* const kPictures[] = {
    "O", "OX", "X / O", "O. / .X", ".X / O.", "X. / OX", ".X / XO", "XO / .X", "OX / X.", "OXX", "X / X / O",
    "..X / .X. / O..", "O.. / .X. / ..X", "OXX / .X.", ".X / OX / .X", ".X. / OXX", "X. / XO / X.", ".X / OX / X.",
    "OX. / .XX", ".XX / OX.", "O. / XX / .X", "O. / X. / XX", "OXX / X..", "OX / .X / .X", "..X / OXX", "XX / OX",
    "O / X / X / X", "OXXX", "X.. / X.. / XXO", "OXX / X.. / X..", "OXX / ..X / ..X", "..X / ..X / OXX",
    "OXX / .X. / .X.", "..X / OXX / ..X", ".X. / .X. / OXX", "X.. / OXX / X..", "OX / X. / XX", "OXX / X.X",
    "OX / .X / XX", "X.X / OXX", "O / X / X / X / X", "OXXXX", ".X. / OXX / .X.",
};

std::vector<std::pair<int, int>> Parse(const std::string& picture) {
    std::vector<std::string> rows;
    std::stringstream in(picture);
    for (std::string row; in >> row;) {
        if (row != "/") rows.push_back(row);
    }
    int anchorRow = -1, anchorColumn = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == 'O') anchorRow = r, anchorColumn = c;
    std::vector<std::pair<int, int>> offsets;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] != '.') offsets.push_back({c - anchorColumn, anchorRow - r});
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

std::vector<std::pair<int, int>> Sorted(const Shape& shape) {
    std::vector<std::pair<int, int>> offsets;
    for (Offset o : shape) offsets.push_back({o.x, o.y});
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

// A map from 9 rows of text: '#' placed, anything else empty.
BlockMap MapOf(std::vector<std::string> rows, bool hard = false) {
    BlockMap map(hard);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == '#') map.Set({r, c}, true);
    return map;
}

BlockCache CacheOf(const BlockMap& map, int score = 5) {
    BlockCache cache;
    cache.score = score;
    for (int r = 0; r < kSize; ++r) {
        auto& line = cache.map.emplace_back();
        for (int c = 0; c < kSize; ++c) line.push_back(map.Filled({r, c}) ? 1 : 0);
    }
    return cache;
}

// A game on `map` with `shape` in the left holder (others empty).
BlockGame GameOf(const BlockMap& map, int shape, GameDifficulty d = GameDifficulty::Easy) {
    BlockCache cache = CacheOf(map, 0);
    std::string fault;
    std::optional<BlockGame> game = BlockGame::FromCache(d, cache, &fault);
    EXPECT_TRUE(game.has_value()) << fault;
    game->SetHolder(0, BlockConfig::GetBlockGroups()[static_cast<std::size_t>(shape)]);
    return *game;
}

const std::string kEmptyRow = ".........";

TEST(BlockShapesTest, TheCatalogueIsItsPicturesGroupedBySize) {
    const std::vector<Shape>& shapes = BlockConfig::GetBlockGroups();
    ASSERT_EQ(shapes.size(), 43u);
    ASSERT_EQ(std::size(kPictures), 43u);
    std::vector<int> sizes(6, 0);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        ASSERT_FALSE(shapes[i].empty());
        EXPECT_EQ(shapes[i][0], (Offset{0, 0})) << i;
        EXPECT_EQ(Sorted(shapes[i]), Parse(kPictures[i])) << i << " " << kPictures[i];
        EXPECT_EQ(Sorted(shapes[i]).size(), shapes[i].size()) << i;
        ++sizes[shapes[i].size()];
        // Sizes never shrink along the catalogue, so the groups are runs.
        if (i > 0) {
            EXPECT_GE(shapes[i].size(), shapes[i - 1].size()) << i;
        }
        EXPECT_EQ(BlockConfig::IndexOf(shapes[i]), static_cast<int>(i));
    }
    EXPECT_EQ(sizes, (std::vector<int>{0, 1, 4, 8, 15, 15}));
    EXPECT_EQ(shapes[BlockConfig::kSmallShapeCount - 1].size(), 3u);
    EXPECT_EQ(shapes[BlockConfig::kSmallShapeCount].size(), 4u);
    EXPECT_EQ(BlockConfig::IndexOf({{0, 0}, {2, 0}}), -1);
}

TEST(BlockMapTest, FitTestsAtATargetAnywhereAndForAHolder) {
    const auto& shapes = BlockConfig::GetBlockGroups();
    const BlockMap empty;
    const BlockMap hard(true);
    // Row 0 with five free cells in columns 2 to 6; column 8 free from row 4 down.
    const BlockMap narrow = MapOf({"##.....##", "#########", "#########", "#########", "########.", "########.",
                                   "########.", "########.", "########."});
    struct Case {
        const char* what;
        const BlockMap& map;
        int shape;
        Offset anchor;
        Cell target;
        bool fits;
    };
    const Case cases[] = {
        {"single cell anywhere on the board", empty, 0, {0, 0}, {8, 8}, true},
        {"no target", empty, 0, {0, 0}, kNoCell, false},
        {"a corner diagonal", empty, 3, {0, 0}, {0, 0}, true},
        {"a corner diagonal off the bottom", empty, 3, {0, 0}, {8, 0}, false},
        {"an upward shape off the top", empty, 2, {0, 0}, {0, 0}, false},
        {"a left-reaching shape off the left", empty, 28, {0, 0}, {8, 1}, false},
        {"a left-reaching shape just in", empty, 28, {0, 0}, {8, 2}, true},
        {"five across in the free run", narrow, 41, {0, 0}, {0, 2}, true},
        {"five across one short", narrow, 41, {0, 0}, {0, 3}, false},
        {"five down in the free column", narrow, 40, {0, 0}, {4, 8}, true},
        {"on a placed cell", narrow, 0, {0, 0}, {1, 1}, false},
        {"Hard: into the centre", hard, 0, {0, 0}, {4, 4}, false},
        {"Hard: across the centre", hard, 9, {0, 0}, {3, 1}, false},
        {"Hard: beside the centre", hard, 9, {0, 0}, {3, 0}, true},
        {"another anchor: the right end of three on the target", empty, 9, {2, 0}, {0, 2}, true},
        {"another anchor pushing off the left", empty, 9, {2, 0}, {0, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.map.CheckCanPutMap(shapes[c.shape], c.anchor, c.target), c.fits) << c.what;

    EXPECT_TRUE(narrow.CheckCanPutMap(shapes[41]));
    EXPECT_TRUE(narrow.CheckCanPutMap(shapes[40]));
    EXPECT_FALSE(narrow.CheckCanPutMap(shapes[25]));  // no free 2 x 2 square
    EXPECT_TRUE(narrow.CheckCanPutHolder(shapes[40]));
    EXPECT_FALSE(narrow.CheckCanPutHolder(shapes[25]));
    EXPECT_FALSE(empty.CheckCanPutHolder({}));
    // Hard: a 3 x 3 shape never fits in the middle, but fits in a corner box.
    const BlockMap hardMiddle = MapOf({"###...###", "###...###", "###...###", "#########", "#########", "#########",
                                       "###...###", "###...###", "###...###"},
                                      true);
    EXPECT_TRUE(hardMiddle.CheckCanPutMap(shapes[41]) == false);
    EXPECT_TRUE(hardMiddle.CheckCanPutMap(shapes[30]));  // the top middle box
    const BlockMap onlyCentreFree = MapOf({"#########", "#########", "#########", "###...###", "###...###", "###...###",
                                           "#########", "#########", "#########"},
                                          true);
    EXPECT_FALSE(onlyCentreFree.CheckCanPutMap(shapes[0]));
    EXPECT_FALSE(onlyCentreFree.CheckCanPutHolder(shapes[0]));
}

int CountOf(const std::vector<Cell>& cells, Cell c) { return static_cast<int>(std::count(cells.begin(), cells.end(), c)); }

TEST(BlockMapTest, ClearsCountCodesOfRowsAndColumnsAndEntriesOfEveryLine) {
    // Row 8 wants (8, 0); column 0 wants (8, 0); the bottom-left box wants (8, 0) too.
    const BlockMap cross = MapOf({"#........", "#........", "#........", "#........", "#........", "#........",
                                  "##.......", "##.......", ".########"});
    ClearSet set = cross.CheckAndBlockFullState({{8, 0}});
    EXPECT_EQ(set.baseAddScore, 17);
    EXPECT_EQ(set.removes.size(), 9u + 9u);  // the box is not full: (6, 2) and (7, 2) are empty
    EXPECT_EQ(CountOf(set.removes, {8, 0}), 2);
    // Rows come first, in column order, then columns.
    EXPECT_EQ(set.removes.front(), (Cell{8, 0}));
    EXPECT_EQ(set.removes[9], (Cell{0, 0}));

    // A box alone: entries but no codes.
    const BlockMap box = MapOf({"###......", "###......", "##......."});
    set = box.CheckAndBlockFullState({{2, 2}});
    EXPECT_EQ(set.baseAddScore, 0);
    EXPECT_EQ(set.removes.size(), 9u);

    // Hard: row 4 is full with its six enabled cells; 9 codes, 6 entries; the centre box never.
    const BlockMap hard = MapOf({kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, "###...##."}, true);
    set = hard.CheckAndBlockFullState({{4, 8}});
    EXPECT_EQ(set.baseAddScore, 9);
    EXPECT_EQ(set.removes.size(), 6u);
    EXPECT_EQ(hard.CheckAndBlockFullState({}).removes.size(), 0u);
    // Nothing full: nothing.
    EXPECT_EQ(BlockMap().CheckAndBlockFullState({{0, 0}}).removes.size(), 0u);
}

TEST(BlockGameTest, BonusExamplesAndTheBannerOfEachClear) {
    struct Case {
        const char* what;
        BlockMap map;
        GameDifficulty difficulty;
        int shape;
        Cell target;
        int bonus;
        int entries;
    };
    const Case cases[] = {
        {"one row", MapOf({"########."}), GameDifficulty::Easy, 0, {0, 8}, 27, 9},
        {"a crossing row and column",
         MapOf({"########.", "........#", "........#", "........#", "........#", "........#", "........#", "........#",
                "........#"}),
         GameDifficulty::Easy, 0, {0, 8}, 102, 18},
        {"a box alone", MapOf({"###", "###", "##."}), GameDifficulty::Easy, 0, {2, 2}, 0, 9},
        {"Hard: a row through the centre", MapOf({kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, "###...##."}, true),
         GameDifficulty::Hard, 0, {4, 8}, 0, 6},
    };
    for (const Case& c : cases) {
        BlockGame game = GameOf(c.map, c.shape, c.difficulty);
        const int before = game.Score();
        std::optional<DropResult> drop = game.Drop(0, c.target);
        ASSERT_TRUE(drop.has_value()) << c.what;
        EXPECT_EQ(drop->bonus, c.bonus) << c.what;
        EXPECT_EQ(drop->clears.removes.size(), static_cast<std::size_t>(c.entries)) << c.what;
        EXPECT_EQ(drop->placedScore, before + 1) << c.what;
        EXPECT_EQ(game.Score(), before + 1 + c.bonus) << c.what;
        EXPECT_EQ(game.Streak(), 1) << c.what;
        EXPECT_TRUE(game.HolderEmpty(0)) << c.what;
        // The cleared cells are gone from the map at once.
        for (Cell cell : drop->clears.removes) EXPECT_FALSE(game.Map().Filled(cell)) << c.what;
        // Two lines on no streak are a combo; one line a plain first clear.
        EXPECT_EQ(drop->combo, c.entries >= 10) << c.what;
        EXPECT_EQ(drop->banner, c.entries >= 10 ? Banner::Combo : Banner::None) << c.what;
    }
}

TEST(BlockGameTest, StreaksGrowWithClearsAndRestartOnADropThatClearsNothing) {
    // Rows 0, 3 and 6 each one cell short at column 8; single cells, one drop each.
    BlockGame game = GameOf(MapOf({"########.", kEmptyRow, kEmptyRow, "########.", kEmptyRow, kEmptyRow, "########."}), 0);
    const Shape single = BlockConfig::GetBlockGroups()[0];
    std::vector<int> streaks;
    std::vector<Banner> banners;
    std::vector<int> bonuses;
    for (Cell target : {Cell{0, 8}, Cell{3, 8}, Cell{5, 5}, Cell{6, 8}}) {
        game.SetHolder(0, single);
        std::optional<DropResult> drop = game.Drop(0, target);
        ASSERT_TRUE(drop.has_value());
        streaks.push_back(drop->streak);
        banners.push_back(drop->banner);
        bonuses.push_back(drop->bonus);
    }
    EXPECT_EQ(streaks, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(banners[1], Banner::Streak);
    EXPECT_EQ(bonuses, (std::vector<int>{27, 54, 0, 27}));
    // A two-line clear on a running streak is a streak, not a combo.
    BlockGame crossing = GameOf(MapOf({"########.", "........#", "........#", "........#", "........#", "........#",
                                       "###.....#", "###.....#", "##......#"}),
                                0);
    std::optional<DropResult> drop = crossing.Drop(0, {8, 2});  // the bottom-left box: streak 1
    ASSERT_TRUE(drop.has_value());
    EXPECT_EQ(drop->banner, Banner::None);
    EXPECT_EQ(drop->bonus, 0);
    crossing.SetHolder(0, single);
    drop = crossing.Drop(0, {0, 8});  // row 0 and column 8
    ASSERT_TRUE(drop.has_value());
    EXPECT_EQ(drop->clears.removes.size(), 18u);
    EXPECT_FALSE(drop->combo);
    EXPECT_EQ(drop->banner, Banner::Streak);
    EXPECT_EQ(drop->streak, 2);
    EXPECT_EQ(drop->bonus, 17 * 2 * 2 * 3);
    // A refused drop changes nothing; the board resets the streak for the refusals that do.
    crossing.SetHolder(0, single);
    EXPECT_FALSE(crossing.Drop(0, {9, 0}).has_value());
    EXPECT_FALSE(crossing.HolderEmpty(0));
    EXPECT_EQ(crossing.Streak(), 2);
    crossing.ResetStreak();
    EXPECT_EQ(crossing.Streak(), 0);
}

std::string Hits(const WavePlan& plan) {
    std::ostringstream out;
    for (const WaveHit& h : plan.hits) out << h.cell.row << h.cell.column << "@" << static_cast<int>(h.delay * 100 + 0.5f) << " ";
    return out.str();
}

TEST(BlockMapTest, TheWaveSpreadsFromThePlacedCellsAndCrossesTheHardCentre) {
    // Row 0 cleared by a two-cell piece at columns 3 and 4: both start at 0, then outwards.
    BlockMap map;
    std::vector<Cell> row;
    for (int c = 0; c < kSize; ++c) row.push_back({0, c});
    WavePlan plan = map.PlanWave({{0, 3}, {0, 4}}, row);
    EXPECT_EQ(Hits(plan), "03@0 04@0 02@5 05@5 01@10 06@10 00@15 07@15 08@20 ");
    EXPECT_NEAR(plan.finalDelay, 0.25f, 1e-4f);

    // A crossing cell with two entries is found twice in the first wave (its effect restarts).
    std::vector<Cell> cross = {{1, 0}, {1, 1}, {1, 2}, {0, 1}, {1, 1}, {2, 1}};
    plan = map.PlanWave({{1, 1}}, cross);
    EXPECT_EQ(Hits(plan), "11@0 11@0 12@5 10@5 21@5 01@5 ");

    // Hard: row 4 from column 8 crosses the centre without hits there.
    BlockMap hard(true);
    std::vector<Cell> row4;
    for (int c : {0, 1, 2, 6, 7, 8}) row4.push_back({4, c});
    plan = hard.PlanWave({{4, 8}}, row4);
    EXPECT_EQ(Hits(plan), "48@0 47@5 46@10 42@15 41@20 40@25 ");
    EXPECT_NEAR(plan.finalDelay, 0.30f, 1e-4f);
    // Nothing to clear: no wave.
    EXPECT_TRUE(map.PlanWave({{0, 0}}, {}).hits.empty());
}

TEST(BlockGameTest, RefillsFollowTheDifficulty) {
    const auto& shapes = BlockConfig::GetBlockGroups();
    for (GameDifficulty d : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
        BlockGame game(d);
        ScriptedRandomDraw draws({}, {41, 0, 27, 5});
        EXPECT_EQ(game.Refill(draws, false), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(draws.Calls(), (std::vector<std::string>{"Range(0,43)", "Range(0,43)", "Range(0,43)"}));
        EXPECT_EQ(game.Holder(0), shapes[41]);
        EXPECT_EQ(game.Holder(2), shapes[27]);
        // One used: Easy tops it up, Medium and Hard wait for all three.
        ASSERT_TRUE(game.Drop(1, {8, 0}).has_value());
        const std::vector<int> filled = game.Refill(draws, false);
        if (d == GameDifficulty::Easy) {
            EXPECT_EQ(filled, std::vector<int>{1});
            EXPECT_EQ(game.Holder(1), shapes[5]);
        } else {
            EXPECT_TRUE(filled.empty());
            EXPECT_TRUE(game.HolderEmpty(1));
        }
    }
}

TEST(BlockGameTest, NoSpaceCountsEmptyAndStuckHolders) {
    // Medium: one stuck 2 x 2 square and two empty holders end the game.
    BlockMap checker;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if ((r + c) % 2 == 0) checker.Set({r, c}, true);
    BlockGame game = GameOf(checker, 25, GameDifficulty::Medium);
    EXPECT_EQ(game.UnusableCount(), 3);
    EXPECT_TRUE(game.NoSpace());
    game.SetHolder(1, BlockConfig::GetBlockGroups()[0]);
    EXPECT_EQ(game.UnusableCount(), 2);
    EXPECT_FALSE(game.NoSpace());
}

TEST(BlockGameTest, TheReviveDrawsSmallShapesThatFitElseTheSingleCell) {
    // Only diagonal runs of two fit: a checkerboard leaves single free cells touching at corners.
    BlockMap checker;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if ((r + c) % 2 == 0) checker.Set({r, c}, true);
    BlockGame game = GameOf(checker, 25, GameDifficulty::Medium);
    game.ClearHolders();
    // Left: 1 (two across) fails, 3 fits. Centre: 101 failing draws, then the single cell. Right: 4.
    std::vector<int> picks = {1, 3};
    for (int i = 0; i <= BlockGame::kRedraws; ++i) picks.push_back(9);
    picks.push_back(4);
    ScriptedRandomDraw draws({}, picks);
    EXPECT_EQ(game.Refill(draws, true), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(draws.Exhausted());
    EXPECT_EQ(draws.Calls().front(), "Range(0,13)");
    const auto& shapes = BlockConfig::GetBlockGroups();
    EXPECT_EQ(game.Holder(0), shapes[3]);
    EXPECT_EQ(game.Holder(1), shapes[0]);
    EXPECT_EQ(game.Holder(2), shapes[4]);
    EXPECT_EQ(game.UnusableCount(), 0);
}

TEST(BlockGameTest, TheDragHintComesAfterThreeRefusalsAndThirtySeconds) {
    BlockGame game;
    const std::int64_t t0 = 1'000'000;
    EXPECT_FALSE(game.CountRefusal(t0));
    EXPECT_FALSE(game.CountRefusal(t0));
    EXPECT_TRUE(game.CountRefusal(t0));
    EXPECT_FALSE(game.CountRefusal(t0 + 29'999));
    EXPECT_TRUE(game.CountRefusal(t0 + 30'000));
    // An accepted drop starts the count again.
    game.SetHolder(0, BlockConfig::GetBlockGroups()[0]);
    ASSERT_TRUE(game.Drop(0, {0, 0}).has_value());
    EXPECT_FALSE(game.CountRefusal(t0 + 90'000));
    EXPECT_FALSE(game.CountRefusal(t0 + 90'000));
    EXPECT_TRUE(game.CountRefusal(t0 + 90'000));
}

TEST(BlockGameTest, TheSavedRecordRoundTripsAndDamagedOnesAreRefused) {
    BlockGame game(GameDifficulty::Hard);
    ScriptedRandomDraw draws({}, {7, 28, 40});
    game.Refill(draws, false);
    ASSERT_TRUE(game.Drop(0, {7, 8}).has_value());  // (7, 8), (7, 7) and (8, 8)
    BlockCache cache = game.ToCache();
    EXPECT_EQ(cache.score, 3);
    EXPECT_FALSE(cache.left.has_value());
    ASSERT_TRUE(cache.center.has_value());
    EXPECT_EQ(cache.center->size(), 5u);
    EXPECT_EQ((*cache.center)[1].x, -1);
    EXPECT_EQ(cache.map[7][8], 1);
    EXPECT_EQ(cache.map[7][7], 1);
    EXPECT_EQ(cache.map[8][8], 1);
    EXPECT_EQ(cache.map[8][7], 0);
    std::string fault;
    std::optional<BlockGame> back = BlockGame::FromCache(GameDifficulty::Hard, cache, &fault);
    ASSERT_TRUE(back.has_value()) << fault;
    EXPECT_EQ(back->Score(), 3);
    EXPECT_EQ(back->Streak(), 0);
    EXPECT_TRUE(back->HolderEmpty(0));
    EXPECT_EQ(back->Holder(1), game.Holder(1));
    EXPECT_EQ(back->ToCache().map, cache.map);
    // An empty list is an empty holder.
    cache.left = std::vector<BlockPoint>{};
    EXPECT_TRUE(BlockGame::FromCache(GameDifficulty::Hard, cache, &fault).has_value());

    struct Case {
        const char* what;
        void (*damage)(BlockCache&);
    };
    const Case cases[] = {
        {"8 rows", [](BlockCache& c) { c.map.pop_back(); }},
        {"a short row", [](BlockCache& c) { c.map[3].pop_back(); }},
        {"a 2 in the map", [](BlockCache& c) { c.map[0][0] = 2; }},
        {"a filled centre", [](BlockCache& c) { c.map[4][4] = 1; }},
        {"a shape outside the catalogue", [](BlockCache& c) { c.right = std::vector<BlockPoint>{{0, 0}, {3, 3}}; }},
        {"a shape not starting at its anchor", [](BlockCache& c) { c.right = std::vector<BlockPoint>{{1, 0}, {0, 0}}; }},
        {"a negative score", [](BlockCache& c) { c.score = -1; }},
    };
    for (const Case& c : cases) {
        BlockCache damaged = game.ToCache();
        c.damage(damaged);
        fault.clear();
        EXPECT_FALSE(BlockGame::FromCache(GameDifficulty::Hard, damaged, &fault).has_value()) << c.what;
        EXPECT_FALSE(fault.empty()) << c.what;
    }
    // The centre may be filled outside Hard.
    BlockCache medium = game.ToCache();
    medium.map[4][4] = 1;
    EXPECT_TRUE(BlockGame::FromCache(GameDifficulty::Medium, medium, &fault).has_value());
}

}  // namespace
}  // namespace games::block
