/*
 * Checks the rules of the checkers game object through its public calls: move legality, continued
 * captures, crowning, endings, undo and the saved form. A test builds a position with New, FromMap
 * or FromCache. Play then hands back a new game, or nothing for a refused move, and leaves the old
 * one as it was, so one position can serve several branches. Points are (row, column) with row 0
 * at the bottom: red men advance towards higher x, blue men towards lower x. The text maps list
 * row 7 first, so they read as seen from red's side.
 */
#include "games/board/checkers/checkers_game.h"

#include <gtest/gtest.h>

#include <vector>

#include "games/board/checkers/checkers_helper.h"
#include "tests/games/board/checkers/map_text.h"

namespace games::checkers {
namespace {

using test::MapOf;

// Every legal (from, to) of the side to move.
std::vector<std::pair<Point, Point>> Moves(const CheckersGame& game) {
    std::vector<std::pair<Point, Point>> out;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            // Continuing() names the one piece that may go on capturing. Its cell is let through
            // even if CanSelect refuses it, so the list also holds in the middle of a continued
            // capture.
            if (!game.CanSelect({x, y}) && game.Continuing() != Point{x, y}) continue;
            for (const Point to : CheckersHelper::Targets(game.GetMap(), {x, y})) out.push_back({{x, y}, to});
        }
    }
    return out;
}

TEST(CheckersGame, OpeningPlacesTwelveASideAndCountsPublishedMoves) {
    const CheckersGame game = CheckersGame::New();
    EXPECT_TRUE(game.IsRedTurn());
    EXPECT_EQ(game.TurnCount(), 1);
    EXPECT_FALSE(game.DrawDue());
    EXPECT_EQ(game.RedCount(), 12);
    EXPECT_EQ(game.BlueCount(), 12);
    // Piece is {red, king}. Men stand on cells whose x + y is even, red on rows 0 to 2 and blue on
    // rows 5 to 7, so (0,1) is empty.
    EXPECT_EQ(game.Get({0, 0}), (Piece{true, false}));
    EXPECT_EQ(game.Get({2, 6}), (Piece{true, false}));
    EXPECT_EQ(game.Get({5, 1}), (Piece{false, false}));
    EXPECT_EQ(game.Get({7, 7}), (Piece{false, false}));
    EXPECT_FALSE(game.Get({0, 1}));
    // 7 opening moves, 49 two-ply sequences (no capture is possible yet, so optional and
    // compulsory captures agree).
    const auto first = Moves(game);
    // Only red's row 2 can move: the man on (2,0) has the single step to (3,1), and those on
    // columns 2, 4 and 6 have two each, 1 + 3 * 2 = 7.
    EXPECT_EQ(first.size(), 7u);
    std::size_t plies = 0;
    for (const auto& [from, to] : first) {
        // Play does not alter `game`, so each of the seven moves is tried from the same opening
        // position.
        const auto next = game.Play(from, to);
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->IsRedTurn());
        EXPECT_EQ(next->TurnCount(), 2);
        plies += Moves(*next).size();
    }
    // Blue's front row mirrors red's, so each first move leaves seven replies: 7 * 7 = 49.
    EXPECT_EQ(plies, 49u);
}

TEST(CheckersGame, MoveRulesTable) {
    struct Case {
        const char* name;
        std::array<std::string_view, 8> rows;
        bool redTurn;
        Point from, to;
        bool legal;
    };
    // A red man on (2,2) beside a blue man on (3,3), with (4,4) empty.
    constexpr std::array<std::string_view, 8> kCapture{
        "........", "..b.....", "........", "........", "...b....", "..r.....", "........", "........"};
    // A red man on (4,4) with a blue man behind it on (3,3) and (2,2) empty.
    constexpr std::array<std::string_view, 8> kBehind{
        "........", "......b.", "........", "....r...", "...b....", "........", "........", "........"};
    // A red king on (3,3) and a blue man.
    constexpr std::array<std::string_view, 8> kKing{
        "........", "......b.", "........", "........", "...R....", "........", "........", "........"};
    // Rows that share a map differ in one respect, so a failure points at one rule. For example,
    // (2,2)-(4,0) has the length of a jump, but its middle cell (3,1) is empty, and "not the side
    // to move" repeats the first row's legal step with only the turn changed.
    const Case cases[] = {
        {"step beside a capture", kCapture, true, {2, 2}, {3, 1}, true},
        {"the capture", kCapture, true, {2, 2}, {4, 4}, true},
        {"man steps back", kCapture, true, {2, 2}, {1, 1}, false},
        {"two cells without a piece between", kCapture, true, {2, 2}, {4, 0}, false},
        {"off the diagonal", kCapture, true, {2, 2}, {3, 2}, false},
        {"three cells", kCapture, true, {2, 2}, {5, 5}, false},
        {"off the board", kCapture, true, {2, 2}, {3, -1}, false},
        {"not the side to move", kCapture, false, {2, 2}, {3, 1}, false},
        {"no backward capture by a man", kBehind, true, {4, 4}, {2, 2}, false},
        {"king steps back", kKing, true, {3, 3}, {2, 2}, true},
        {"king steps forward", kKing, true, {3, 3}, {4, 2}, true},
        {"king moves one cell only", kKing, true, {3, 3}, {1, 1}, false},
        {"blue man steps down", kCapture, false, {6, 2}, {5, 1}, true},
        {"blue man steps up", kCapture, false, {3, 3}, {4, 2}, false},
    };
    for (const Case& c : cases) {
        const CheckersGame game = CheckersGame::FromMap(MapOf(c.rows), c.redTurn);
        EXPECT_EQ(game.Play(c.from, c.to).has_value(), c.legal) << c.name;
    }
}

TEST(CheckersGame, CaptureContinuesWithTheSamePieceOnly) {
    // Red (0,0) can jump (1,1) to (2,2), then (3,3) to (4,4); another red man on (0,6).
    const CheckersGame game = CheckersGame::FromMap(
        MapOf({"........", "b.......", "........", "........", "...b....", "........", ".b......", "r.....r."}), true, 7);
    // The starting count of 7 makes the reset to 0 visible. The blue man on (6,0) is never taken,
    // so the later jump passes the turn instead of ending the game.
    const auto jumped = game.Play({0, 0}, {2, 2});
    ASSERT_TRUE(jumped);
    EXPECT_TRUE(jumped->IsRedTurn());
    EXPECT_EQ(jumped->Continuing(), (Point{2, 2}));
    EXPECT_EQ(jumped->TurnCount(), 0);  // a capture restarts the count
    EXPECT_FALSE(jumped->Get({1, 1}));
    EXPECT_FALSE(jumped->CanSelect({0, 6}));
    EXPECT_FALSE(jumped->Play({0, 6}, {1, 5}));
    EXPECT_TRUE(jumped->History().back().isEat);
    // isEat marks a capture, while isEatMore marks only the second and later jumps of one chain,
    // so the first jump has it false.
    EXPECT_FALSE(jumped->History().back().isEatMore);

    // The second jump is recorded as a continuation and passes the turn.
    const auto twice = jumped->Play({2, 2}, {4, 4});
    ASSERT_TRUE(twice);
    EXPECT_TRUE(twice->History().back().isEatMore);
    EXPECT_FALSE(twice->IsRedTurn());
    // The second capture sets the count to 0 and passing the turn adds one.
    EXPECT_EQ(twice->TurnCount(), 1);
    EXPECT_FALSE(twice->Continuing());

    // A plain step of the continuing piece ends the turn, and so does finishing the move.
    const auto step = jumped->Play({2, 2}, {3, 1});
    ASSERT_TRUE(step);
    EXPECT_FALSE(step->IsRedTurn());
    const auto finished = jumped->FinishMove();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->IsRedTurn());
    // FinishMove needs a continued capture to finish: with no jump made yet, it gives nothing.
    EXPECT_FALSE(game.FinishMove());
}

TEST(CheckersGame, ManCrownedByAJumpGoesOnCapturingBackwards) {
    // Red (5,1) jumps (6,2) to (7,3), is crowned, and as a king can jump (6,4) to (5,5).
    const CheckersGame game = CheckersGame::FromMap(
        MapOf({"........", "..b.b...", ".r......", "........", "........", "........", "........", "......b."}), true);
    const auto crowned = game.Play({5, 1}, {7, 3});
    ASSERT_TRUE(crowned);
    EXPECT_TRUE(crowned->Get({7, 3})->king);
    // The piece on the board is already a king, but the record still says man, as the piece was
    // when it started the jump.
    EXPECT_FALSE(crowned->History().back().isKing);
    EXPECT_EQ(crowned->Continuing(), (Point{7, 3}));
    // The jump from row 7 down to row 5 is open only to a king, so it shows that the crown counts
    // within the same turn.
    EXPECT_TRUE(crowned->Play({7, 3}, {5, 5}));
}

TEST(CheckersGame, EndTestTable) {
    struct Case {
        const char* name;
        std::array<std::string_view, 8> rows;
        bool redTurn;
        Point from, to;
        // The first member is true when the last piece was taken and false when a side is blocked;
        // the second is true when red wins. No value means the game goes on.
        std::optional<CheckersGame::End> end;
    };
    const Case cases[] = {
        // Red takes the last blue piece: the win-flag form.
        {"last blue piece taken",
         {"........", "........", "........", "........", "........", "........", ".b......", "r......."}, true, {0, 0}, {2, 2},
         CheckersGame::End{true, true}},
        {"last red piece taken",
         {"........", "........", "........", "........", "........", "........", ".r......", "..B....."}, false, {0, 2}, {2, 0},
         CheckersGame::End{true, false}},
        // After red's king steps to (6,6), backed by (5,5), blue's man on (7,7) has no move: Win.
        {"blue blocked after red's move",
         {".....R.b", "........", ".....r..", "........", "........", "........", "........", "r......."}, true, {7, 5}, {6, 6},
         CheckersGame::End{false, true}},
        // After blue's step to (1,1), backed by (2,2), red's man on (0,0) has no move: Lost.
        {"red blocked after blue's move",
         {"........", "......b.", "........", "........", "........", "b.b.....", "........", "r......."}, false, {2, 0}, {1, 1},
         CheckersGame::End{false, false}},
        // A side is judged only right after the other side moved: blue's step that leaves blue
        // itself without a move goes on.
        {"mover's own lack of moves",
         {"........", "........", "........", "........", "........", "..b.....", "........", "r.r....."}, false, {2, 2}, {1, 1},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const CheckersGame game = CheckersGame::FromMap(MapOf(c.rows), c.redTurn);
        const auto next = game.Play(c.from, c.to);
        ASSERT_TRUE(next) << c.name;
        EXPECT_EQ(next->GetEnd(), c.end) << c.name;
        // At an end the game is closed: the mover keeps the turn and even the deciding move cannot
        // be undone.
        if (c.end) {
            EXPECT_EQ(next->IsRedTurn(), c.redTurn) << c.name << ": the turn does not change at the end";
            EXPECT_FALSE(next->Play(c.from, c.to)) << c.name;
            EXPECT_FALSE(next->Undo()) << c.name;
        }
    }
}

TEST(CheckersGame, UndoTakesBackTheReplyAndTheMoveWithKings) {
    // Red steps (0,0)-(1,1); blue's man on (6,2) replies with three jumps, over a man, a king and a
    // man, and is crowned on (0,4).
    const CheckersGame start = CheckersGame::FromMap(
        MapOf({"........", "..b.....", "...r....", "........", ".....R..", "........", ".....r..", "r......."}), true, 5);
    auto g = start.Play({0, 0}, {1, 1});
    ASSERT_TRUE(g);
    ASSERT_FALSE(g->IsRedTurn());
    const std::vector<Point> chain{{6, 2}, {4, 4}, {2, 6}, {0, 4}};
    CheckersGame blue = *g;
    // Each pass plays one jump, from chain[k - 1] to chain[k]. The moves must run on from the
    // latest state, because the next jump is legal only for the piece that has just captured.
    for (std::size_t k = 1; k < chain.size(); ++k) {
        auto next = blue.Play(chain[k - 1], chain[k]);
        ASSERT_TRUE(next) << k;
        blue = *next;
    }
    // One step by red and three jumps by blue, each with its own record.
    ASSERT_EQ(blue.History().size(), 4u);
    EXPECT_TRUE(blue.IsRedTurn());
    EXPECT_TRUE(blue.Get({0, 4})->king);
    // Red began with four pieces and lost those on (5,3), (3,5) and (1,5).
    EXPECT_EQ(blue.RedCount(), 1);
    const auto undone = blue.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->records.size(), 4u);
    // The records come back newest first: blue's third, second and first jump, then red's step. So
    // the last one is red's (isWhite means red), and index 1 is the second jump, which took the
    // king on (3,5).
    EXPECT_TRUE(undone->records.back().isWhite);
    EXPECT_TRUE(undone->records[1].isEatKing);
    EXPECT_EQ(undone->game.GetMap(), start.GetMap());
    EXPECT_TRUE(undone->game.IsRedTurn());
    EXPECT_TRUE(undone->game.History().empty());
    EXPECT_FALSE(undone->game.Continuing());
}

TEST(CheckersGame, UndoOfACrowningLeavesAMan) {
    const CheckersGame start = CheckersGame::FromMap(
        MapOf({"........", "r.......", "........", "....b...", "........", "........", "........", "........"}), true);
    // The turn has passed to blue, which has not replied, so the undo has only red's own step to
    // take back.
    const auto crowned = start.Play({6, 0}, {7, 1});
    ASSERT_TRUE(crowned && crowned->Get({7, 1})->king);
    const auto undone = crowned->Undo();
    ASSERT_TRUE(undone);
    // The piece must return as a man, so undo has to restore its rank as well as its cell.
    EXPECT_EQ(undone->game.Get({6, 0}), (Piece{true, false}));
}

TEST(CheckersGame, UndoOfASecondJumpResumesTheContinuedCapture) {
    const CheckersGame start = CheckersGame::FromMap(
        MapOf({"........", "b.......", ".....b..", "........", "...b....", "........", ".b......", "r.....r."}), true);
    auto g = start.Play({0, 0}, {2, 2});
    g = g->Play({2, 2}, {4, 4});
    // The blue man on (5,5) can still be jumped to (6,6), so red keeps the turn after two
    // captures.
    ASSERT_TRUE(g && g->Continuing());
    const auto undone = g->Undo();
    ASSERT_TRUE(undone);
    // Only the latest jump is taken back, not the whole chain, which is why the game returns to
    // the middle of the capture on (2,2).
    EXPECT_EQ(undone->records.size(), 1u);
    EXPECT_EQ(undone->game.Continuing(), (Point{2, 2}));
    EXPECT_TRUE(undone->game.Get({3, 3}));
    EXPECT_FALSE(undone->game.CanSelect({0, 6}));
    EXPECT_TRUE(undone->game.Play({2, 2}, {4, 4}));
    // The resumed capture offers both choices again: jump on or stop.
    EXPECT_TRUE(undone->game.FinishMove());
}

TEST(CheckersGame, CacheRoundTripAndTurnPassOnRestore) {
    CheckersGame game = CheckersGame::New();
    game = *game.Play({2, 2}, {3, 3});
    const CheckersCache cache = game.ToCache(true);
    // All 24 pieces are stored, and isWhite is false because blue is to move after red's step.
    EXPECT_EQ(cache.red, 12);
    EXPECT_EQ(cache.chesses.size(), 24u);
    EXPECT_FALSE(cache.isWhite);
    const auto back = CheckersGame::FromCache(cache);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetMap(), game.GetMap());
    EXPECT_FALSE(back->IsRedTurn());
    EXPECT_EQ(back->TurnCount(), 2);

    // Saved with the side to move having made the last record (inside a continued capture): the
    // turn passes, counting no turn.
    CheckersCache inside = cache;
    // The last record is red's (2,2)-(3,3), so naming red as the side to move too makes the last
    // mover and the next mover the same.
    inside.isWhite = true;
    const auto passed = CheckersGame::FromCache(inside);
    ASSERT_TRUE(passed);
    EXPECT_FALSE(passed->IsRedTurn());
    EXPECT_EQ(passed->TurnCount(), 2);
}

TEST(CheckersGame, DamagedCachesAreRefused) {
    const CheckersCache good = CheckersGame::New().ToCache(false);
    struct Case {
        const char* name;
        // The entries are lambdas without captures, so they convert to a plain function pointer.
        void (*damage)(CheckersCache&);
    };
    // Each damage breaks one rule and leaves the rest of the save intact where it can: the 13th
    // red man goes on (4,4), a free cell of the right colour, so the count is what is wrong there.
    const Case cases[] = {
        {"light cell", [](CheckersCache& c) { c.chesses[0] = {0, 1, true, false}; }},
        {"off the board", [](CheckersCache& c) { c.chesses[0] = {8, 0, true, false}; }},
        {"two on a cell", [](CheckersCache& c) { c.chesses[1] = c.chesses[0]; }},
        {"13 red", [](CheckersCache& c) { c.chesses.push_back({4, 4, true, false}); }},
        {"no piece", [](CheckersCache& c) { c.chesses.clear(); }},
        {"no blue", [](CheckersCache& c) { std::erase_if(c.chesses, [](const CheckersChessCache& p) { return !p.isWhite; }); }},
        {"history off the board", [](CheckersCache& c) { c.histories.push_back({.toX = -1}); }},
        {"negative turn count", [](CheckersCache& c) { c.turnCount = -1; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one damage from carrying over into the next.
        CheckersCache cache = good;
        c.damage(cache);
        std::string fault;
        EXPECT_FALSE(CheckersGame::FromCache(cache, &fault)) << c.name;
        EXPECT_FALSE(fault.empty()) << c.name;
    }
    // The undamaged save is accepted, so the refusals above come from the damage. The fault text
    // is optional for the caller.
    EXPECT_TRUE(CheckersGame::FromCache(good));
}

}  // namespace
}  // namespace games::checkers
