/*
 * Exercises the rules as a value: Play and RePlay are called on a constant game and return either
 * the next game or nothing, so a refused move cannot alter the game it was tried on. PlayAll
 * chains such steps into whole positions, from which the tests read map, status, line, score and
 * side to move. A full board is the only status from which RePlay succeeds here, and it hands the
 * first move to the other side. The last test walks the complete game tree through the same calls.
 */
#include "games/board/tictactoe/tic_tac_toe_game.h"

#include "tests/games/board/tictactoe/map_text.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace games::tictactoe {
namespace {

using Status = TicTacToeGame::Status;

// Plays the cells in order; every mark must be accepted.
TicTacToeGame PlayAll(TicTacToeGame game, std::initializer_list<Cell> cells) {
    for (Cell cell : cells) {
        std::optional<TicTacToeGame> next = game.Play(cell);
        // A non-void function cannot use the ASSERT macros, so a refusal is recorded here and the
        // line below returns the position reached so far instead of reading an empty optional.
        EXPECT_TRUE(next) << "refused (" << cell.x << ", " << cell.y << ")";
        if (!next) return game;
        game = *next;
    }
    return game;
}

TEST(TicTacToeGame, MarksAlternateFromRed) {
    TicTacToeGame game;
    EXPECT_TRUE(game.IsRedTurn());
    EXPECT_TRUE(game.RedBegan());
    EXPECT_EQ(game.GetStatus(), Status::Playing);
    EXPECT_EQ(game.GetMap(), Map{});

    game = PlayAll(game, {{1, 1}, {0, 2}});
    EXPECT_EQ(game.GetMap(), MapFromText({"..O", ".X.", "..."}));
    EXPECT_TRUE(game.IsRedTurn());
    EXPECT_TRUE(game.RedBegan());
    EXPECT_EQ(game.GetStatus(), Status::Playing);
    EXPECT_EQ(game.GetScore(), (TicTacToeGame::Score{0, 0}));
}

TEST(TicTacToeGame, RefusedMovesLeaveNoTrace) {
    const TicTacToeGame started = PlayAll({}, {{1, 1}});
    // One marked cell, then cells outside the range 0 to 2 on both axes, below and above.
    for (Cell cell : {Cell{1, 1}, Cell{-1, -1}, Cell{3, 0}, Cell{0, 3}, Cell{-1, 0}})
        EXPECT_FALSE(started.Play(cell)) << cell.x << ", " << cell.y;
    EXPECT_FALSE(started.RePlay());

    const TicTacToeGame won = PlayAll({}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
    ASSERT_EQ(won.GetStatus(), Status::Won);
    // (2,2) is still empty, so it is the won status that refuses the mark, not the cell.
    EXPECT_FALSE(won.Play({2, 2}));
    EXPECT_FALSE(won.RePlay());

    // Fills the board as XXO, OOX, XOX, which holds no line.
    const TicTacToeGame full =
        PlayAll({}, {{0, 0}, {1, 1}, {0, 1}, {0, 2}, {2, 0}, {1, 0}, {1, 2}, {2, 1}, {2, 2}});
    ASSERT_EQ(full.GetStatus(), Status::FullBoard);
    EXPECT_FALSE(full.Play({0, 0}));
}

TEST(TicTacToeGame, AWinEndsTheGameAndScoresTheWinner) {
    const TicTacToeGame red = PlayAll({}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
    EXPECT_EQ(red.GetStatus(), Status::Won);
    EXPECT_EQ(red.GetLine(), (WinLine{TileStateRed, {0, 1}, LineTypeRow}));
    EXPECT_EQ(red.GetScore(), (TicTacToeGame::Score{1, 0}));
    // The side to move after a win is therefore the winner.
    EXPECT_TRUE(red.IsRedTurn());  // the turn does not pass after a win

    const TicTacToeGame blue = PlayAll({}, {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {2, 2}, {2, 0}});
    EXPECT_EQ(blue.GetStatus(), Status::Won);
    EXPECT_EQ(blue.GetLine(), (WinLine{TileStateBlue, {1, 1}, LineTypeRightDiagonal}));
    EXPECT_EQ(blue.GetScore(), (TicTacToeGame::Score{0, 1}));
    EXPECT_FALSE(blue.IsRedTurn());
}

TEST(TicTacToeGame, ANinthMarkThatCompletesTwoLinesWinsWithTheFirst) {
    const TicTacToeGame game = PlayAll(
        {}, {{0, 1}, {1, 1}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {0, 2}, {2, 2}, {0, 0}});
    // The board is full and won at once: the line has to be looked for before the full board, or
    // this game would end as a draw.
    EXPECT_TRUE(CheckGameFinished(game.GetMap()));
    EXPECT_EQ(game.GetStatus(), Status::Won);
    // Row 0 and column 0 are both complete; rows come first.
    EXPECT_EQ(game.GetLine(), (WinLine{TileStateRed, {0, 1}, LineTypeRow}));
    EXPECT_EQ(game.GetScore(), (TicTacToeGame::Score{1, 0}));
}

TEST(TicTacToeGame, AFullBoardReplaysWithTheOtherSideBeginning) {
    // Red begins and places the ninth mark.
    const TicTacToeGame full =
        PlayAll({}, {{0, 0}, {1, 1}, {0, 1}, {0, 2}, {2, 0}, {1, 0}, {1, 2}, {2, 1}, {2, 2}});
    EXPECT_EQ(full.GetStatus(), Status::FullBoard);
    EXPECT_EQ(full.GetLine(), std::nullopt);
    EXPECT_EQ(full.GetScore(), (TicTacToeGame::Score{0, 0}));

    // Whoever begins also places the ninth mark, so here the first move passes from red to blue.
    const std::optional<TicTacToeGame> replay = full.RePlay();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->GetMap(), Map{});
    EXPECT_EQ(replay->GetStatus(), Status::Playing);
    EXPECT_FALSE(replay->IsRedTurn());
    EXPECT_FALSE(replay->RedBegan());
    EXPECT_EQ(replay->GetScore(), (TicTacToeGame::Score{0, 0}));

    // The same cells with blue beginning fill the board again; red begins the next replay.
    const TicTacToeGame fullAgain =
        PlayAll(*replay, {{0, 0}, {1, 1}, {0, 1}, {0, 2}, {2, 0}, {1, 0}, {1, 2}, {2, 1}, {2, 2}});
    // The same moves with the colours swapped: each X of the first full board is now an O and the
    // reverse.
    EXPECT_EQ(fullAgain.GetMap(), MapFromText({"OOX", "XXO", "OXO"}));
    ASSERT_EQ(fullAgain.GetStatus(), Status::FullBoard);
    const std::optional<TicTacToeGame> second = fullAgain.RePlay();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsRedTurn());
    EXPECT_TRUE(second->RedBegan());
}

// Every game of tic-tac-toe, played to its end through the rules, from a board begun by `game`'s
// side to move.
struct GameCounts {
    // Each finished game adds one here and one to exactly one of the three counters below, so
    // total is their sum.
    long total = 0;
    long firstWins = 0;
    long secondWins = 0;
    long fullBoards = 0;
};

// Depth-first search over every legal move. Each step returns a new game, so nothing has to be
// undone on the way back, and the depth is at most nine. firstSide is handed down unchanged
// because the side to move alternates at each level.
void CountGames(const TicTacToeGame& game, int firstSide, GameCounts& counts) {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            const std::optional<TicTacToeGame> next = game.Play({x, y});
            // Marked cells are refused by Play itself, which leaves just the legal moves.
            if (!next) continue;
            switch (next->GetStatus()) {
            case Status::Playing:
                CountGames(*next, firstSide, counts);
                continue;
            case Status::Won:
                ++counts.total;
                // A won game has a line, so it can be read without a test; its mark tells which
                // side's counter goes up.
                ++(next->GetLine()->mark == firstSide ? counts.firstWins : counts.secondWins);
                continue;
            case Status::FullBoard:
                ++counts.total;
                ++counts.fullBoards;
                continue;
            }
        }
    }
}

TEST(TicTacToeGame, EveryGameCountsTheKnownTotals) {
    const TicTacToeGame redBegins;
    // A game begun by blue is obtained by replaying a full board that red began.
    const TicTacToeGame blueBegins =
        *PlayAll({}, {{0, 0}, {1, 1}, {0, 1}, {0, 2}, {2, 0}, {1, 0}, {1, 2}, {2, 1}, {2, 2}}).RePlay();
    for (const TicTacToeGame& start : {redBegins, blueBegins}) {
        GameCounts counts;
        CountGames(start, start.SideToMove(), counts);
        // Games are counted by move order, so two orders that reach the same final map count
        // twice. Wins are kept by who began, not by colour, which is why both starts share these
        // numbers: 131184 + 77904 + 46080 = 255168.
        EXPECT_EQ(counts.total, 255168);
        EXPECT_EQ(counts.firstWins, 131184);
        EXPECT_EQ(counts.secondWins, 77904);
        EXPECT_EQ(counts.fullBoards, 46080);
    }
}

}  // namespace
}  // namespace games::tictactoe
