// Games played disc by disc on the rules value, and a count of every position the drop and the
// line scan reach in the first nine plies.
#include "games/board/fourinrow/in_row_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "games/board/fourinrow/in_row_helper.h"

namespace games::fourinrow {
namespace {

using hub::GameResult;

// Plays the columns given as digits; fails the test on a refused drop.
InRowGame Play(std::string_view columns, InRowGame game = {}) {
    for (char c : columns) {
        std::optional<InRowGame> next = game.Drop(c - '0');
        EXPECT_TRUE(next) << "refused column " << c;
        if (next) game = *next;
    }
    return game;
}

TEST(InRowGame, DropsFallToTheLowestRowAndPassTheTurn) {
    const InRowGame game = Play("333");
    EXPECT_EQ(game.GetMap()[3][0], InRotDotRed);
    EXPECT_EQ(game.GetMap()[3][1], InRotDotBlue);
    EXPECT_EQ(game.GetMap()[3][2], InRotDotRed);
    EXPECT_EQ(game.GetLastCell(), (InRowCell{3, 2}));
    EXPECT_FALSE(game.IsRedTurn());
    EXPECT_EQ(game.GetResult(), GameResult::None);
    // Off the map and a full column are refused; the state stays as it was.
    const InRowGame full = Play("000000", game);
    EXPECT_FALSE(full.Drop(0));
    EXPECT_FALSE(full.Drop(-1));
    EXPECT_FALSE(full.Drop(7));
    EXPECT_TRUE(full.Drop(6));
}

TEST(InRowGame, LinesAndFullBoardsEndTheGameSeenFromRed) {
    struct Case {
        const char* name;
        std::string_view columns;
        GameResult result;
        std::vector<InRowCell> points;
    };
    const Case cases[] = {
        {"red's column", "0101010", GameResult::Win, {{0, 0}, {0, 3}}},
        {"blue's row", "60615253", GameResult::Lost, {{0, 0}, {3, 0}}},
        {"red's diagonal", "01122323363", GameResult::Win, {{0, 0}, {3, 3}}},
        {"full board without a line", "114233422562342465101534411626660030530055", GameResult::Draw, {}},
        // The 42nd disc completes blue's four: a line, not a draw.
        {"last disc with a line", "131325306531355043564621014402241564006226", GameResult::Lost, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InRowGame game = Play(c.columns);
        EXPECT_EQ(game.GetResult(), c.result);
        EXPECT_TRUE(game.IsOver());
        if (!c.points.empty()) {
            EXPECT_EQ(game.GetPoints(), c.points);
        }
        EXPECT_EQ(game.GetPoints().size(), c.result == GameResult::Draw ? 0u : 2u);
        EXPECT_FALSE(game.Drop(6));  // nothing more is taken
    }
}

// A position's key: per column its height (3 bits) and its discs (6 bits, 1 for blue).
std::uint64_t Key(const InRowMap& map) {
    std::uint64_t key = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int height = InRowHelper::GetDropIndex(map, c) < 0 ? kRows : InRowHelper::GetDropIndex(map, c);
        std::uint64_t bits = static_cast<std::uint64_t>(height);
        for (int r = 0; r < height; ++r)
            if (map[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] == InRotDotBlue) bits |= std::uint64_t{8} << r;
        key = key << 9 | bits;
    }
    return key;
}

TEST(InRowGame, EveryGameOfNinePliesReachesThePublishedNumberOfPositions) {
    // Legal 7 x 6 positions after 0 to 9 plies; a position with a line is counted and not played on.
    const std::size_t expected[] = {1, 7, 49, 238, 1120, 4263, 16422, 54859, 184275, 558186};
    std::vector<InRowMap> layer{InRowMap{}};
    for (int ply = 0; ply < 9; ++ply) {
        ASSERT_EQ(layer.size(), expected[ply]) << "ply " << ply;
        const int side = ply % 2 == 0 ? InRotDotRed : InRotDotBlue;
        std::unordered_set<std::uint64_t> seen;
        seen.reserve(expected[ply + 1] * 2);
        std::vector<InRowMap> next;
        for (const InRowMap& map : layer) {
            if (!InRowHelper::GetMapLinePoint(map, OtherSide(side)).empty()) continue;
            for (int c = 0; c < kColumns; ++c) {
                const int row = InRowHelper::GetDropIndex(map, c);
                if (row < 0) continue;
                InRowMap child = map;
                child[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)] = side;
                // The last layer is only counted.
                if (seen.insert(Key(child)).second && ply < 8) next.push_back(child);
            }
        }
        if (ply == 8) {
            EXPECT_EQ(seen.size(), expected[9]);
        }
        layer = std::move(next);
    }
}

}  // namespace
}  // namespace games::fourinrow
