// Minesweeper's rules: sizes, the laying of mines, flood rings (against a plain breadth-first
// fill), taps and flags, the win test, the hint's priorities, the revive and the cascade's order,
// and the saved map with its checks.
#include "games/logic/minesweeper/minesweeper_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "tests/games/logic/minesweeper/board_text.h"
#include "tests/games/scripted_random_draw.h"

namespace games::minesweeper::test {
namespace {

using hub::GameDifficulty;

constexpr GameDifficulty kDifficulties[] = {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard};

// Draws from a seeded standard generator, for boards in bulk.
class SeededDraw final : public RandomDraw {
public:
    explicit SeededDraw(unsigned seed) : m_Engine(seed) {}
    float Value() override { return std::uniform_real_distribution<float>(0, 1)(m_Engine); }
    using RandomDraw::Range;
    int Range(int min, int max) override { return std::uniform_int_distribution<int>(min, max - 1)(m_Engine); }

private:
    std::mt19937 m_Engine;
};

TEST(MinesweeperRules, SizesByDifficulty) {
    EXPECT_EQ(MinesweeperHelper::ConfigOf(GameDifficulty::Easy), (MinesweeperConfig{8, 8, 8}));
    EXPECT_EQ(MinesweeperHelper::ConfigOf(GameDifficulty::Medium), (MinesweeperConfig{10, 9, 15}));
    EXPECT_EQ(MinesweeperHelper::ConfigOf(GameDifficulty::Hard), (MinesweeperConfig{14, 9, 27}));
    EXPECT_EQ(MinesweeperHelper::ConfigOf(GameDifficulty::None), (MinesweeperConfig{10, 10, 10}));
    EXPECT_EQ(MinesweeperHelper::ConfigOf(GameDifficulty::None, {3, 4, 5}), (MinesweeperConfig{3, 4, 5}));
}

TEST(MinesweeperRules, LayingDrawsARowThenAColumnAndRedrawsAMine) {
    // 3 rows × 4 columns: (0, 0), then (0, 0) again (redrawn), then (2, 3).
    ScriptedRandomDraw draws({}, {0, 0, 0, 0, 2, 3});
    const NumberGrid map = MinesweeperHelper::GenerateMinesweeperMap(4, 3, 2, draws);
    EXPECT_EQ(map, (NumberGrid{{-1, 1, 0, 0}, {1, 1, 1, 1}, {0, 0, 1, -1}}));
    EXPECT_EQ(draws.Calls(), (std::vector<std::string>{"Range(0,3)", "Range(0,4)", "Range(0,3)", "Range(0,4)", "Range(0,3)", "Range(0,4)"}));
    EXPECT_TRUE(draws.Exhausted());

    ScriptedRandomDraw none({}, {});
    EXPECT_EQ(MinesweeperHelper::GenerateMinesweeperMap(2, 2, 0, none), (NumberGrid{{0, 0}, {0, 0}}));
    EXPECT_EQ(MinesweeperHelper::GenerateMinesweeperMap(2, 2, -3, none), (NumberGrid{{0, 0}, {0, 0}}));
    EXPECT_TRUE(none.Calls().empty());
    // More mines than cells fill the board instead of drawing for ever.
    SeededDraw seeded(3);
    EXPECT_EQ(MinesweeperHelper::GenerateMinesweeperMap(2, 1, 5, seeded), (NumberGrid{{-1, -1}}));
}

TEST(MinesweeperRules, LaidBoardsHoldTheirMinesAndTrueCounts) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        SeededDraw draws(seed);
        const MinesweeperConfig config = MinesweeperHelper::ConfigOf(kDifficulties[seed % 3]);
        const MinesweeperGame game = MinesweeperGame::NewGame(config, draws);
        ASSERT_EQ(game.Rows(), config.rows);
        ASSERT_EQ(game.Columns(), config.columns);
        EXPECT_EQ(static_cast<int>(game.Mines().size()), config.mines) << seed;
        EXPECT_EQ(game.MineCounter(), config.mines);
        // Every check CheckSavedMap makes holds for a fresh board.
        EXPECT_EQ(CheckSavedMap(game.ToSavedMap(), config), std::nullopt) << seed;
    }
}

TEST(MinesweeperRules, FloodRingsFollowTheNeighbourOrder) {
    const MinesweeperGame game = Board({
        "....*",
        ".....",
        ".....",
        "f...*",
    });
    // From the bottom-left's neighbour (0, 1): its neighbours in offset order; (0, 0) is flagged.
    const Rings rings = MinesweeperHelper::GetOpenedMap(game.Cells(), 0, 1);
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_EQ(CellsText(rings[0]), "0-1");
    EXPECT_EQ(CellsText(rings[1]), "0-2 1-0 1-1 1-2");
    EXPECT_EQ(CellsText(rings[2]), "0-3 1-3 2-0 2-1 2-2 2-3");
    EXPECT_EQ(CellsText(rings[3]), "3-0 3-1 3-2 3-3");
    // No empty cell borders 1-4 or 2-4, and the flag stays closed: nothing more opens.
    // Off the board nothing; a cell whose neighbours are all opened or flagged opens alone.
    EXPECT_TRUE(MinesweeperHelper::GetOpenedMap(game.Cells(), 4, 0).empty());
    EXPECT_TRUE(MinesweeperHelper::GetOpenedMap(game.Cells(), 0, -1).empty());
    const MinesweeperGame boxed = Board({"ooo", "o.f", "ooo", "..."});
    EXPECT_EQ(MinesweeperHelper::GetOpenedMap(boxed.Cells(), 2, 1), (Rings{{{2, 1}}}));
}

// The cells a plain breadth-first fill opens: the start, and from every empty cell reached its
// closed, unflagged neighbours.
std::set<std::pair<int, int>> PlainFill(const MinesweeperGame& game, Cell start) {
    std::set<std::pair<int, int>> seen{{start.x, start.y}};
    std::vector<Cell> queue{start};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Cell at = queue[i];
        if (i > 0 && !game.At(at)->IsEmpty()) continue;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const Cell next{at.x + dr, at.y + dc};
                const MineCell* cell = game.At(next);
                if (!cell || cell->IsOpened() || cell->IsFlag() || !seen.insert({next.x, next.y}).second) continue;
                queue.push_back(next);
            }
    }
    return seen;
}

TEST(MinesweeperRules, FloodRingsOpenWhatAPlainFillOpensEachCellOnce) {
    int floods = 0;
    for (unsigned seed = 0; seed < 120; ++seed) {
        SeededDraw draws(seed);
        MinesweeperGame game = MinesweeperGame::NewGame(MinesweeperHelper::ConfigOf(kDifficulties[seed % 3]), draws);
        // A few flags and opened numbers in the way.
        for (int i = 0; i < 6; ++i) {
            const Cell cell{draws.Range(0, game.Rows()), draws.Range(0, game.Columns())};
            if (game.At(cell)->IsMine()) game.SetState(cell, kStateFlag);
            else if (!game.At(cell)->IsEmpty()) game.SetState(cell, i % 2 ? kStateOpened : kStateFlag);
        }
        for (int r = 0; r < game.Rows(); ++r)
            for (int c = 0; c < game.Columns(); ++c) {
                const MineCell& cell = *game.At({r, c});
                if (!cell.IsEmpty() || cell.state != kStateNone) continue;
                const Rings rings = MinesweeperHelper::GetOpenedMap(game.Cells(), r, c);
                std::set<std::pair<int, int>> opened;
                std::size_t total = 0;
                for (const auto& ring : rings)
                    for (const Cell cell : ring) {
                        opened.insert({cell.x, cell.y});
                        ++total;
                        EXPECT_FALSE(game.At(cell)->IsMine());
                    }
                ASSERT_EQ(opened.size(), total) << "a cell in two rings, seed " << seed;
                ASSERT_EQ(opened, PlainFill(game, {r, c})) << "seed " << seed << " from " << r << "-" << c;
                ++floods;
            }
    }
    EXPECT_GT(floods, 400);
}

TEST(MinesweeperRules, TapsAndFlags) {
    MinesweeperGame game = Board({"*1.", "11.", "..."});
    // Open mode: a numbered cell opens; a second tap on it does nothing.
    EXPECT_EQ(game.Tap({1, 1}, false).kind, MoveKind::Number);
    EXPECT_TRUE(game.At({1, 1})->IsOpened());
    EXPECT_EQ(game.Tap({1, 1}, false).kind, MoveKind::Nothing);
    EXPECT_EQ(game.Tap({1, 1}, true).kind, MoveKind::Nothing);
    // Flag mode toggles; an open-mode tap on a flag does nothing.
    EXPECT_EQ(game.Tap({2, 0}, true).kind, MoveKind::Flagged);
    EXPECT_EQ(game.MineCounter(), 0);
    EXPECT_EQ(game.Tap({2, 0}, false).kind, MoveKind::Nothing);
    EXPECT_EQ(game.ToggleFlag({2, 0}).kind, MoveKind::Unflagged);
    EXPECT_EQ(game.MineCounter(), 1);
    // More flags than mines take the counter below 0.
    game.ToggleFlag({0, 0});
    game.ToggleFlag({0, 1});
    EXPECT_EQ(game.MineCounter(), -1);
    EXPECT_EQ(game.ToggleFlag({1, 1}).kind, MoveKind::Nothing);  // opened
    EXPECT_EQ(game.ToggleFlag({3, 0}).kind, MoveKind::Nothing);  // off the board
    // An empty cell floods without opening anything yet; the rings open the closed cells.
    const Move flood = game.Tap({0, 2}, false);
    ASSERT_EQ(flood.kind, MoveKind::Flood);
    EXPECT_EQ(flood.rings.size(), 3u);
    for (const auto& ring : flood.rings) game.OpenCells(ring);
    EXPECT_EQ(States(game), (std::vector<std::string>{"*oo", ".oo", "ffo"}));
    // The first tap may be a mine: it opens as the hit mine.
    MinesweeperGame fresh = Board({"*1.", "11.", "..."});
    const Move boom = fresh.Tap({2, 0}, false);
    EXPECT_EQ(boom.kind, MoveKind::Mine);
    EXPECT_EQ(fresh.HitMine(), (Cell{2, 0}));
    EXPECT_EQ(fresh.Select(), (Cell{2, 0}));
    EXPECT_TRUE(fresh.At({2, 0})->IsOpened());
}

TEST(MinesweeperRules, WinTestCountsCellsNotOpenedOnce) {
    struct Case {
        std::vector<std::string> board;
        bool won;
    };
    const Case cases[] = {
        {{"*o", "oo"}, true},
        {{"Fo", "oo"}, true},    // flags neither help
        {{"*f", "oo"}, false},   // nor hinder: a wrong flag is a cell not opened
        {{"*.", "oo"}, false},
        {{"**", "oo"}, true},
    };
    for (const Case& c : cases) {
        MinesweeperGame game = Board(c.board);
        EXPECT_EQ(game.IsWon(), c.won) << testing::PrintToString(c.board);
        EXPECT_EQ(game.CheckWin(), c.won);
        EXPECT_FALSE(game.CheckWin()) << "a win counts once";
    }
    EXPECT_FALSE(MinesweeperGame().IsWon());
    // The win sequence flags the mines neither opened nor flagged, in row order.
    const MinesweeperGame won = Board({"*oF", "ooo", "*o*"});
    EXPECT_EQ(CellsText(won.UnflaggedMines()), "0-0 0-2 2-0");
}

TEST(MinesweeperRules, HintFlagsAMineThenOpensAWrongFlagThenASafeCell) {
    // Two unflagged mines: the second (row order) is flagged.
    MinesweeperGame game = Board({"*f.", "...", "*.F"}, 3);
    ScriptedRandomDraw draws({}, {1, 0, 0});
    const Move first = game.UseHint(draws);
    EXPECT_EQ(first.kind, MoveKind::Flagged);
    EXPECT_EQ(first.cell, (Cell{2, 0}));
    EXPECT_EQ(game.MineCounter(), 2);
    const Move second = game.UseHint(draws);
    EXPECT_EQ(second.cell, (Cell{0, 0}));
    // Every mine flagged: the wrong flag opens (the counter rises by 1).
    const Move third = game.UseHint(draws);
    EXPECT_TRUE(third.unflagged);
    EXPECT_EQ(third.cell, (Cell{2, 1}));
    EXPECT_EQ(third.kind, MoveKind::Number);
    EXPECT_EQ(game.MineCounter(), 2);
    EXPECT_EQ(game.Select(), (Cell{2, 1}));
    EXPECT_EQ(States(game), (std::vector<std::string>{"Fo.", "...", "F.F"}));
    EXPECT_EQ(draws.Calls(), (std::vector<std::string>{"Range(0,2)", "Range(0,1)", "Range(0,1)"}));

    // No wrong flag: a random closed safe cell; an empty one floods.
    MinesweeperGame safe = Board({"F..", "...", "..."});
    ScriptedRandomDraw pick({}, {7});
    const Move flood = safe.UseHint(pick);
    EXPECT_EQ(flood.kind, MoveKind::Flood);
    EXPECT_EQ(flood.cell, (Cell{2, 2}));
    EXPECT_FALSE(flood.unflagged);
    // Nothing left to give.
    MinesweeperGame done = Board({"Fo", "oo"});
    ScriptedRandomDraw unused({}, {});
    EXPECT_EQ(done.UseHint(unused).kind, MoveKind::Nothing);
}

TEST(MinesweeperRules, ReviveFlagsTheHitMineAndTheCascadeListsEveryMine) {
    MinesweeperGame game = Board({"F.*", "...", "f.*"});
    ASSERT_EQ(game.Tap({2, 2}, false).kind, MoveKind::Mine);
    EXPECT_EQ(game.MineCounter(), 3);  // the flags above were not counted by the helper
    EXPECT_EQ(game.Revive(), (Cell{2, 2}));
    EXPECT_TRUE(game.At({2, 2})->IsFlag());
    EXPECT_EQ(game.MineCounter(), 2);
    // Flagged and opened mines alike, in row order; wrong flags are no part of it.
    game.Tap({0, 2}, false);
    EXPECT_EQ(CellsText(game.Mines()), "0-2 2-0 2-2");
}

TEST(MinesweeperRules, SavedMapRoundTripAndFaults) {
    MinesweeperGame game = Board({"*1.", "11.", "..."});
    game.ToggleFlag({2, 0});
    game.Tap({1, 1}, false);
    const MinesweeperConfig config{3, 3, 1};
    const SavedMap saved = game.ToSavedMap();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2][0], (MinesweeperPoint{-1, kStateFlag}));
    EXPECT_EQ(saved[1][1], (MinesweeperPoint{1, kStateOpened}));
    const std::optional<MinesweeperGame> restored = MinesweeperGame::FromSavedMap(config, saved);
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->Cells(), game.Cells());
    EXPECT_EQ(restored->MineCounter(), 0);  // the mines minus the restored flags
    EXPECT_FALSE(restored->WinCounted());

    struct Case {
        const char* what;
        std::function<void(SavedMap&)> damage;
        MinesweeperConfig config;
    };
    const Case cases[] = {
        {"rows", [](SavedMap& m) { m.pop_back(); }, config},
        {"cells", [](SavedMap& m) { m[1].push_back({0, 0}); }, config},
        {"outside -1 to 8", [](SavedMap& m) { m[0][0].x = 9; }, config},
        {"outside -1 to 8", [](SavedMap& m) { m[0][0].x = -2; }, config},
        {"outside 0 to 2", [](SavedMap& m) { m[0][0].y = 3; }, config},
        {"neighbouring mines", [](SavedMap& m) { m[0][0].x = 1; }, config},
        {"mines, not", [](SavedMap& m) { m[2][0].x = 1; }, config},
        {"is open", [](SavedMap& m) { m[2][0].y = kStateOpened; }, config},
        {"rows", [](SavedMap&) {}, MinesweeperConfig{8, 8, 8}},
    };
    for (const Case& c : cases) {
        SavedMap damaged = saved;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(MinesweeperGame::FromSavedMap(c.config, damaged, &error).has_value()) << c.what;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace games::minesweeper::test
