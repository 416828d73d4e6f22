#include "games/board/tictactoe/tic_tac_toe_helper.h"

#include "games/board/tictactoe/tic_tac_toe_game.h"
#include "games/common/engine_random_draw.h"
#include "engine/platform/platform_random.h"
#include "tests/games/board/tictactoe/map_text.h"
#include "tests/games/scripted_random_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::tictactoe {
namespace {

using hub::GameDifficulty;

// Red threatens (0,2) and blue can win at (1,2); empty cells (0,2), (1,2), (2,1), (2,2).
constexpr std::array<std::string_view, 3> kThreatAndWin{"XX.", "OO.", "X.."};
// Blue can win at (2,0); red has no two on an open line; empty (0,1), (1,0), (2,0), (2,2).
constexpr std::array<std::string_view, 3> kWinOnly{"X.O", ".OX", ".X."};
// Red threatens (0,2) and (2,0), blue cannot win; empty (0,2), (1,2), (2,0), (2,1).
constexpr std::array<std::string_view, 3> kTwoThreats{"XX.", "XO.", "..O"};
// Red threatens the centre through the right diagonal only.
constexpr std::array<std::string_view, 3> kCentreThreat{"O.X", "...", "X.."};
constexpr std::array<std::string_view, 3> kEmpty{"...", "...", "..."};

TEST(TicTacToeHelper, ChoosesByDifficultyWithScriptedDraws) {
    struct Case {
        const char* name;
        GameDifficulty difficulty;
        std::array<std::string_view, 3> map;
        std::vector<float> values;
        std::vector<int> indices;
        Cell expected;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // Easy blocks below 0.6, otherwise picks any empty cell (here its own win, by chance).
        {"easy blocks", GameDifficulty::Easy, kThreatAndWin, {0.59f}, {0}, {0, 2}, {"Value", "Range(0,1)"}},
        {"easy at 0.6 picks any", GameDifficulty::Easy, kThreatAndWin, {0.6f}, {1}, {1, 2}, {"Value", "Range(0,4)"}},
        {"easy at 1 picks any", GameDifficulty::Easy, kThreatAndWin, {1.0f}, {3}, {2, 2}, {"Value", "Range(0,4)"}},
        // Easy never looks for its own line: no threat means no probability draw.
        {"easy ignores its win", GameDifficulty::Easy, kWinOnly, {}, {0}, {0, 1}, {"Range(0,4)"}},
        {"no difficulty is easy", GameDifficulty::None, kThreatAndWin, {0.0f}, {0}, {0, 2}, {"Value", "Range(0,1)"}},
        // Medium tries to block (0.7) before it tries to win (0.8).
        {"medium blocks", GameDifficulty::Medium, kThreatAndWin, {0.69f}, {0}, {0, 2}, {"Value", "Range(0,1)"}},
        {"medium wins", GameDifficulty::Medium, kThreatAndWin, {0.7f, 0.79f}, {0}, {1, 2},
         {"Value", "Value", "Range(0,1)"}},
        {"medium picks any", GameDifficulty::Medium, kThreatAndWin, {0.7f, 0.8f}, {2}, {2, 1},
         {"Value", "Value", "Range(0,4)"}},
        {"medium wins, no threat", GameDifficulty::Medium, kWinOnly, {0.0f}, {0}, {2, 0}, {"Value", "Range(0,1)"}},
        {"medium misses its win", GameDifficulty::Medium, kWinOnly, {0.8f}, {1}, {1, 0}, {"Value", "Range(0,4)"}},
        {"medium, nothing to see", GameDifficulty::Medium, kEmpty, {}, {8}, {2, 2}, {"Range(0,9)"}},
        // Hard wins when it can, else blocks, else picks any cell: no probability draws.
        {"hard wins over blocking", GameDifficulty::Hard, kThreatAndWin, {}, {0}, {1, 2}, {"Range(0,1)"}},
        {"hard blocks", GameDifficulty::Hard, kTwoThreats, {}, {1}, {2, 0}, {"Range(0,2)"}},
        {"hard blocks the centre", GameDifficulty::Hard, kCentreThreat, {}, {0}, {1, 1}, {"Range(0,1)"}},
        // Candidates run x outer, y inner: index 1 of the empty board is (0, 1), index 3 is (1, 0).
        {"hard any, second", GameDifficulty::Hard, kEmpty, {}, {1}, {0, 1}, {"Range(0,9)"}},
        {"hard any, fourth", GameDifficulty::Hard, kEmpty, {}, {3}, {1, 0}, {"Range(0,9)"}},
        {"easy blocks, two threats", GameDifficulty::Easy, kTwoThreats, {0.3f}, {0}, {0, 2}, {"Value", "Range(0,2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandomDraw random(c.values, c.indices);
        EXPECT_EQ(TicTacToeHelper::GetBotNextMove(MapFromText(c.map), c.difficulty, random), c.expected);
        EXPECT_EQ(random.Calls(), c.calls);
        EXPECT_TRUE(random.Exhausted());
    }
}

TEST(TicTacToeHelper, FullBoardGivesNoCellAndDrawsNothing) {
    for (GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
        ScriptedRandomDraw random({}, {});
        EXPECT_EQ(TicTacToeHelper::GetBotNextMove(MapFromText({"XXO", "OOX", "XOX"}), difficulty, random),
                  std::nullopt);
        EXPECT_TRUE(random.Calls().empty());
    }
}

TEST(TicTacToeHelper, MaxCountTakesTheBestOpenLineThroughTheCell) {
    struct Case {
        std::array<std::string_view, 3> map;
        Cell cell;
        int side;
        int expected;
    };
    const Case cases[] = {
        {{"X..", "...", "..X"}, {1, 1}, TileStateRed, 2},   // left diagonal through the centre
        {{"..X", "...", "X.."}, {1, 1}, TileStateRed, 2},   // right diagonal through the centre
        {{"..X", "...", "X.."}, {0, 0}, TileStateRed, 1},   // a corner lies on one diagonal only
        {{"XO.", "X..", "..."}, {2, 0}, TileStateRed, 2},   // column 0
        {{"XO.", "...", "..."}, {0, 2}, TileStateRed, 0},   // row 0 holds blue; column 2, diagonal empty
        {{"XO.", "...", "..."}, {0, 2}, TileStateBlue, 0},  // row 0 holds red
        {{"OX.", "O..", "X.."}, {1, 1}, TileStateBlue, 1},  // one nought at most; crosses close the rest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TicTacToeHelper::GetMaxCount(MapFromText(c.map), c.cell, c.side), c.expected)
            << c.map[0] << "|" << c.map[1] << "|" << c.map[2] << " at " << c.cell.x << ", " << c.cell.y;
    }
}

// The production draws come from the engine's seeded source: every choice is an empty cell, and
// the same seed plays the same games.
TEST(TicTacToeHelper, EngineDrawsPlayWholeGamesDeterministically) {
    auto playAll = [] {
        engine::random::Seed(7);
        EngineRandomDraw random;
        std::vector<Map> ends;
        for (GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
            for (int round = 0; round < 50; ++round) {
                TicTacToeGame game;
                while (game.GetStatus() == TicTacToeGame::Status::Playing) {
                    const std::optional<Cell> cell = TicTacToeHelper::GetBotNextMove(game.GetMap(), difficulty, random);
                    EXPECT_TRUE(cell);
                    const std::optional<TicTacToeGame> next = game.Play(*cell);
                    if (!next) {
                        ADD_FAILURE() << "chose a marked cell";
                        break;
                    }
                    game = *next;
                }
                ends.push_back(game.GetMap());
            }
        }
        return ends;
    };
    EXPECT_EQ(playAll(), playAll());
}

}  // namespace
}  // namespace games::tictactoe
