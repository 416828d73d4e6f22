// The board's turns on the virtual clock: banners, the computer's mark, the win line and the
// result, the replay of a full board, refused taps, and steps that end with the board.
#include "games/board/tictactoe/tic_tac_toe_board.h"

#include <gtest/gtest.h>

#include <deque>

#include "tests/games/board/tictactoe/board_world.h"

namespace games::tictactoe::test {
namespace {

using hub::GameState;

// Easy computer steered onto given cells: it never blocks (every probability draw is 0.99) and
// its pick from the empty cells (x outer, y inner) is the index of the next target cell.
class SteeredDraw final : public RandomDraw {
public:
    // The board is held by reference because Range must count the empty cells as they stand at the
    // moment of the draw, not as they were when the targets were scripted.
    SteeredDraw(const TicTacToeBoard& board, std::deque<Cell> targets) : m_Board(board), m_Targets(std::move(targets)) {}
    float Value() override { return 0.99f; }
    // The bounds are ignored: the index is worked out from the map. Each target must still be
    // empty when its turn comes, since only then does the index lead the computer to it.
    int Range(int, int) override {
        EXPECT_FALSE(m_Targets.empty()) << "the computer moved more often than scripted";
        // The expectation above does not stop the function, and front() on an empty deque is
        // undefined, so a surplus draw falls back to the first empty cell.
        if (m_Targets.empty()) return 0;
        const Cell target = m_Targets.front();
        m_Targets.pop_front();
        int index = 0;
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) {
                // The target is compared before its own cell is counted, so index is the number of
                // empty cells ahead of it. With only (0,0) marked, target (1,1) has (0,1), (0,2)
                // and (1,0) ahead and gives 3.
                if (Cell{x, y} == target) return index;
                if (m_Board.GetMap()[x][y] == TileStateNormal) ++index;
            }
        // Reached only when the target's coordinates lie outside the board, because the loops
        // visit every cell on it.
        ADD_FAILURE() << "target not on the board";
        return 0;
    }

private:
    const TicTacToeBoard& m_Board;
    std::deque<Cell> m_Targets;
};

class TicTacToeBoardTest : public BoardWorld {
protected:
    // One list serves the whole test: the draw stays in place through StartGame and through a
    // replay, so targets for the second board simply follow those for the first.
    void Steer(std::deque<Cell> targets) { board->SetRandomDraw(std::make_unique<SteeredDraw>(*board, std::move(targets))); }
    // Plays every cell but the last, which is only tapped (its turn check left running).
    void PlayAll(const std::vector<Cell>& cells) {
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) Play(cells[i].x, cells[i].y);
        // The last tap leaves the clock where it is, so a caller can take its start time right
        // after this call. The list must not be empty.
        Tap(cells.back().x, cells.back().y);
    }
    // Counts on the board's map rather than on the tiles, so a mark without a tile would count as
    // well.
    int Marks() const {
        int n = 0;
        for (const auto& col : board->GetMap())
            for (int v : col) n += v != TileStateNormal;
        return n;
    }
};

// A draw: red (0,0) (2,2) (2,0) (1,2) (0,1), blue (1,1) (0,2) (1,0) (2,1).
const std::vector<Cell> kDrawRed{{0, 0}, {2, 2}, {2, 0}, {1, 2}, {0, 1}};
const std::vector<Cell> kDrawBlue{{1, 1}, {0, 2}, {1, 0}, {2, 1}};
std::vector<Cell> Interleave(const std::vector<Cell>& red, const std::vector<Cell>& blue) {
    std::vector<Cell> out;
    // Red leads and must be the longer list or equal, since blue cells past red's length are not
    // copied. Five red and four blue give the nine moves of a full board.
    for (std::size_t i = 0; i < red.size(); ++i) {
        out.push_back(red[i]);
        if (i < blue.size()) out.push_back(blue[i]);
    }
    return out;
}

// The second pass starts over the game the first pass left running, so the recorded turns, scores
// and log lines are emptied each time and Finished is set by hand: Gaming can then only come from
// the new game.
TEST_F(TicTacToeBoardTest, NewGameShowsRedAfterATenthOfASecondAndTakesNoTapBefore) {
    for (bool bot : {true, false}) {
        SCOPED_TRACE(bot ? "Bot" : "Friend");
        turns.clear(), scores.clear(), m_Lines.clear();
        panel->gameState = GameState::Finished;  // as after a result dialog
        board->CreateGame(bot, false);
        EXPECT_EQ(scores, std::vector<std::string>{"0:0"});
        Tap(1, 1);
        EXPECT_EQ(Tile(1, 1).State(), TileStateNormal);
        const float waited = StepUntil([this] { return !turns.empty(); });
        // The clock moves in whole frames, so a wait may overrun by one frame; the extra 1e-4
        // absorbs float rounding. Tests that chain several waits allow one frame for each.
        EXPECT_NEAR(waited, TicTacToeBoard::kFirstTurnDelay, kFrame + 1e-4f);
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_TRUE(turns[0].red);
        EXPECT_EQ(turns[0].delay, 0);
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        // The whole log is compared, so the early tap must leave no line and the start event must
        // appear exactly once.
        EXPECT_EQ(m_Lines, std::vector<std::string>{bot ? "Event:TICTACTOE_Gamepage_Computer_Start"
                                                        : "Event:TICTACTOE_Gamepage_Friend_Start"});
        EXPECT_TRUE(board->IsRedTurn());
    }
}

TEST_F(TicTacToeBoardTest, FriendTurnsAlternateHalfASecondAfterEachMark) {
    StartGame(false);
    turns.clear();
    const float t0 = engine::Time::TimeSinceStart();
    Tap(0, 0);
    EXPECT_EQ(Tile(0, 0).State(), TileStateRed);
    EXPECT_EQ(board->GetMap()[0][0], TileStateRed);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_FALSE(turns[0].red);
    EXPECT_FLOAT_EQ(turns[0].delay, TicTacToeBoard::kTurnBannerDelay);
    // The turn is announced at the moment of the mark, and the banner delay is passed along with
    // it instead of being waited out by the board.
    EXPECT_FLOAT_EQ(turns[0].time, t0);

    Tap(1, 1);  // inside the half second: refused
    EXPECT_EQ(Tile(1, 1).State(), TileStateNormal);
    const float waited = StepUntil([this] { return board->AcceptsTaps(); });
    EXPECT_NEAR(waited, TicTacToeBoard::kTurnDelay, kFrame + 1e-4f);

    Tap(0, 0);  // a marked tile changes nothing
    EXPECT_EQ(Tile(0, 0).State(), TileStateRed);
    // A refused tap must not use up the turn: taps stay open and the next mark is still blue's.
    EXPECT_TRUE(board->AcceptsTaps());
    Tap(1, 1);
    EXPECT_EQ(Tile(1, 1).State(), TileStateBlue);
    EXPECT_TRUE(turns.back().red);
}

TEST_F(TicTacToeBoardTest, ComputerMarksFiftyFiveHundredthsAfterItsTurnBeginsAndTapsWaitForIt) {
    board->Init(*panel, hub::GameDifficulty::Easy);
    ScriptedRandomDraw& script = Script({}, {0});
    StartGame(true);
    turns.clear();
    Tap(0, 0);
    const float t0 = engine::Time::TimeSinceStart();
    // 0.7 s lies after the computer's turn begins at 0.5 s and before its mark at 1.05 s, so the
    // tap below falls into its thinking time.
    StepUntil([&] { return engine::Time::TimeSinceStart() - t0 >= 0.7f; });
    Tap(2, 2);  // while the computer thinks
    EXPECT_EQ(Tile(2, 2).State(), TileStateNormal);
    EXPECT_EQ(Tile(0, 1).State(), TileStateNormal);
    // With (0,0) taken eight cells are empty, and the scripted index 0 picks the first of them,
    // (0,1).
    StepUntil([this] { return Tile(0, 1).State() == TileStateBlue; });
    const float botTurn = TicTacToeBoard::kTurnDelay;
    EXPECT_NEAR(engine::Time::TimeSinceStart() - t0, botTurn + 0.55f, 2 * kFrame + 1e-4f);
    EXPECT_EQ(script.Calls(), std::vector<std::string>{"Range(0,8)"});  // no threat: no block draw
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_TRUE(turns[1].red);
    // The computer's mark starts the same turn delay as a player's, so red has to wait again.
    EXPECT_FALSE(board->AcceptsTaps());
    EXPECT_NEAR(StepUntil([this] { return board->AcceptsTaps(); }), TicTacToeBoard::kTurnDelay, kFrame + 1e-4f);
}

// All cases share one board. Each new game must therefore bring the line back to its starting
// size, whatever length the case before left it with, and the finish must come with the tap
// itself, ahead of the animation and the result.
TEST_F(TicTacToeBoardTest, LinesEndTheGameWithTheFirstLineDrawnAndTheResultOneSecondLater) {
    struct Case {
        const char* name;
        std::vector<Cell> moves;  // red first, alternating
        const char* result;
        const char* score;
        Cell middle;
        float rotation;
        float length;  // the line's length once drawn
    };
    const Case cases[] = {
        {"red row", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, "Win", "1:0", {0, 1}, 180, 674},
        {"red column", {{0, 2}, {0, 0}, {1, 2}, {1, 1}, {2, 2}}, "Win", "1:0", {1, 2}, 90, 674},
        {"blue right diagonal, seen from red", {{0, 0}, {0, 2}, {0, 1}, {1, 1}, {2, 2}, {2, 0}}, "Lost", "0:1", {1, 1}, 45, 910},
        // The ninth mark completes both diagonals: a win, drawn on the left one.
        {"ninth mark, two diagonals",
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}, "Win", "1:0", {1, 1}, 135, 910},
        // The ninth mark completes row 0 and column 0: the row comes first.
        {"ninth mark, row before column",
         {{0, 1}, {1, 1}, {0, 2}, {2, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {0, 0}}, "Win", "1:0", {0, 1}, 180, 674},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame(false);
        // Starting a game reports "0:0", which would spoil the exact score comparison. The log is
        // emptied because several cases end in the same result text, and an old line would end the
        // wait below at once.
        scores.clear(), m_Lines.clear();
        for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) Play(c.moves[i].x, c.moves[i].y);
        // Guards the table: no move before the last may complete a line.
        ASSERT_EQ(panel->gameState, GameState::Gaming);
        Tap(c.moves.back().x, c.moves.back().y);
        EXPECT_EQ(panel->gameState, GameState::Finished);
        EXPECT_EQ(scores, std::vector<std::string>{c.score});
        engine::RectTransform& line = Line();
        EXPECT_TRUE(line.Owner().ActiveSelf());
        const engine::Vector3 at = line.Position(), middle = Tile(c.middle.x, c.middle.y).GetTransform().Position();
        EXPECT_NEAR(at.x, middle.x, 1e-3f);
        EXPECT_NEAR(at.y, middle.y, 1e-3f);
        EXPECT_NEAR(line.LocalEulerAngles().z, c.rotation, 1e-2f);
        EXPECT_EQ(line.SizeDelta(), (engine::Vector2{300, 70}));

        // Taps during the line animation change nothing.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) Tap(x, y);
        const int marks = Marks();
        // The result is worded from red's side even between friends, so a blue win reads "Lost".
        const std::string finished = std::string("Finished:TicTacToe ") + c.result + " Easy";
        const float waited = StepUntil([&] { return Logged(finished); });
        EXPECT_NEAR(waited, TicTacToeBoard::kLineDialogDelay, kFrame + 1e-4f);
        EXPECT_EQ(Marks(), marks);
        EXPECT_NEAR(line.SizeDelta().x, c.length, 1e-3f);
        EXPECT_NEAR(line.SizeDelta().y, 40, 1e-3f);
        EXPECT_EQ(line.Owner().GetComponent<engine::Image>()->GetColor().a, 1);
        // One result per game, although every tile was tapped during the animation.
        EXPECT_EQ(CountOf(finished), 1u);
    }
}

TEST_F(TicTacToeBoardTest, FullBoardClearsAndTheOtherSideBeginsWithScoresKept) {
    StartGame(false);
    scores.clear();
    PlayAll(Interleave(kDrawRed, kDrawBlue));
    const float t0 = engine::Time::TimeSinceStart();
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_FALSE(board->AcceptsTaps());
    // Earlier banners are dropped so that the wait for a turn further down can only end with the
    // replay's own.
    turns.clear();
    // The clearing starts one second after the ninth mark; the board takes no tap until the replay.
    StepUntil([this] { return Marks() == 0; });
    EXPECT_NEAR(engine::Time::TimeSinceStart() - t0, TicTacToeBoard::kFullBoardDelay, kFrame + 1e-4f);
    Tap(1, 1);
    EXPECT_EQ(Marks(), 0);
    StepUntil([this] { return !turns.empty(); });
    // 1 s until the clearing plus 1.2 s for it; two waits in a row, hence two frames of tolerance.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - t0, 2.2f, 2 * kFrame + 1e-4f);
    EXPECT_FALSE(turns[0].red);
    EXPECT_FLOAT_EQ(turns[0].delay, TicTacToeBoard::kTurnBannerDelay);
    StepUntil([this] { return board->AcceptsTaps(); });
    Tap(1, 1);
    EXPECT_EQ(Tile(1, 1).State(), TileStateBlue);
    // The replay reports no score at all, so the display keeps what it had.
    EXPECT_TRUE(scores.empty());  // still 0 and 0
    EXPECT_FALSE(Logged("Finished:TicTacToe Win Easy") || Logged("Finished:TicTacToe Lost Easy"));
}

TEST_F(TicTacToeBoardTest, InBotModeTheComputerBeginsTheReplay) {
    std::deque<Cell> blue(kDrawBlue.begin(), kDrawBlue.end());
    // On the empty board (2,2) is the last of nine cells, index 8. In the draw this cell is red's,
    // so a blue mark there can only belong to the replay.
    blue.push_back({2, 2});  // its first mark on the cleared board
    Steer(blue);
    StartGame(true);
    // Only red is tapped; the computer fills in the four blue cells between the taps.
    PlayAll(kDrawRed);
    ASSERT_EQ(Marks(), 9);
    const float t0 = engine::Time::TimeSinceStart();
    StepUntil([this] { return Tile(2, 2).State() == TileStateBlue && Marks() == 1; });
    // 1 s full board, 1.2 s clearing, 0.5 s turn, 0.05 + 0.5 s the computer's move.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - t0, 3.25f, 3 * kFrame + 1e-4f);
    StepUntil([this] { return board->AcceptsTaps(); });
    EXPECT_TRUE(board->IsRedTurn());
}

TEST_F(TicTacToeBoardTest, ANewGameDropsTheStepsOfTheLastOne) {
    StartGame(false);
    PlayAll(Interleave(kDrawRed, kDrawBlue));
    // The clearing began at 1 s and blue's banner is due at 2.2 s, so the old steps have 0.7 s
    // left. The 3 s advanced after CreateGame run well past that point.
    Advance(1.5f);  // inside the replay's wait
    turns.clear();
    board->CreateGame(false, false);
    Advance(3);
    ASSERT_EQ(turns.size(), 1u);  // the new game's red banner, no replay banner for blue
    EXPECT_TRUE(turns[0].red);
    EXPECT_TRUE(board->AcceptsTaps());
    Tap(0, 0);
    EXPECT_EQ(Tile(0, 0).State(), TileStateRed);
}

// Each moment stops the board inside a different pending step, destroys the panel, then lets time
// run on. A step that outlived its board would show up as a log line.
TEST_F(TicTacToeBoardTest, ClosingThePanelMidStepEndsTheStepsWithoutTouchingIt) {
    enum class Moment { NewGame, ComputerThinks, LineAnimation, Replay };
    for (Moment moment : {Moment::NewGame, Moment::ComputerThinks, Moment::LineAnimation, Moment::Replay}) {
        SCOPED_TRACE(static_cast<int>(moment));
        if (!panel) Build();  // the last moment destroyed its panel
        Steer({{1, 0}, {1, 1}});
        switch (moment) {
        case Moment::NewGame: board->CreateGame(true, false); break;
        // 0.8 s after the tap is between the start of the computer's turn (0.5 s) and its mark
        // (1.05 s).
        case Moment::ComputerThinks: StartGame(true); Tap(0, 0); Advance(0.8f); break;
        case Moment::LineAnimation:
            StartGame(false);
            PlayAll({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
            Advance(0.3f);
            break;
        case Moment::Replay: StartGame(false); PlayAll(Interleave(kDrawRed, kDrawBlue)); Advance(1.5f); break;
        }
        m_Lines.clear();
        engine::Destroy(&panel->Owner());
        // Both pointers dangle after Destroy; the null panel also tells the next pass to build a
        // new one.
        panel = nullptr, board = nullptr;
        Advance(4);
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // log.
        EXPECT_TRUE(m_Lines.empty()) << m_Lines.front();
    }
}

TEST_F(TicTacToeBoardTest, AComputerCellWithoutATileStillCountsAndRedPlaysOn) {
    // Only the tile goes; the cell stays in the map, so the computer can still choose it. With
    // (0,0) marked it is index 7, the last empty cell.
    std::erase_if(board->tiles, [](const auto& t) { return t->x == 2 && t->y == 2; });
    Steer({{2, 2}});
    StartGame(true);
    Tap(0, 0);
    StepUntil([this] { return board->AcceptsTaps(); });
    EXPECT_EQ(board->GetMap()[2][2], TileStateBlue);
    EXPECT_TRUE(board->IsRedTurn());
    EXPECT_TRUE(m_Capture.Contains("no tile at (2, 2)"));
}

}  // namespace
}  // namespace games::tictactoe::test
