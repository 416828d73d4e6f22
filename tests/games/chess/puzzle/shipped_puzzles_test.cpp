// The shipped chess puzzles: one file per level the game list announces, numbered from 1 without
// gaps, each a sound puzzle whose hint line mates against every defence in exactly its moves; and
// the check that judges them, shown rejecting unsound levels.
#include "games/chess/puzzle/puzzle_check.h"

#include "tests/games/chess/puzzle/shipped_puzzles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <string_view>

namespace games::chess::test {
namespace {

// Checks the puzzle files against the game list and against CheckPuzzleLevel, which returns
// nothing for a sound level and a fault text otherwise. The first test reads the levels through
// ShippedPuzzles and judges each one; the second compares the file names in the folder with the
// listed counts. The last turns the check on itself: Level builds small positions from diagrams,
// some are copied and damaged in one point, and each must be rejected for its own reason.
TEST(ShippedChessPuzzles, EveryListedLevelIsASoundPuzzleOfItsDifficulty) {
    const std::vector<ShippedPuzzle> puzzles = ShippedPuzzles();
    EXPECT_EQ(puzzles.size(), 90u);
    int playerBlack[3] = {0, 0, 0};
    int notFull[3] = {0, 0, 0};
    for (const ShippedPuzzle& puzzle : puzzles) {
        EXPECT_EQ(puzzle.level.MoveCount, puzzle.moves) << puzzle.name;
        EXPECT_EQ(CheckPuzzleLevel(puzzle.level), std::nullopt) << puzzle.name;
        // ShippedPuzzles sets moves to 1, 2 or 3, so the index runs from 0 to 2 and matches
        // kPuzzleDifficulties.
        const std::size_t d = static_cast<std::size_t>(puzzle.moves - 1);
        playerBlack[d] += puzzle.level.IsPlayerWhite ? 0 : 1;
        // Size holds the highest column and row, not their number: (7, 7) means 8 by 8, or 64
        // cells.
        const int cells = (puzzle.level.Size.x + 1) * (puzzle.level.Size.y + 1);
        // A holed board can still measure 8 by 8, so the listed cells are counted too: Size (7, 7)
        // with 62 cells in Board is not full.
        notFull[d] += cells < 64 || puzzle.level.Board.size() < 64 ? 1 : 0;
    }
    for (std::size_t d = 0; d < 3; ++d) {
        // About a third for the player holding black, a few on smaller or holed boards.
        EXPECT_GE(playerBlack[d], 8) << kPuzzleDifficulties[d];
        EXPECT_LE(playerBlack[d], 12) << kPuzzleDifficulties[d];
        EXPECT_GE(notFull[d], 2) << kPuzzleDifficulties[d];
        EXPECT_LE(notFull[d], 10) << kPuzzleDifficulties[d];
    }
}

TEST(ShippedChessPuzzles, TheGameListCountsEqualTheFiles) {
    const std::regex pattern("chess_(easy|medium|hard)_([0-9]+)\\.json");
    std::map<std::string, std::set<int>> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(PuzzleFolder())) {
        const std::string file = entry.path().filename().string();
        std::smatch match;
        // The whole name has to match, so other files in the folder are passed over.
        // chess_hard_7.json puts 7 under "hard".
        if (std::regex_match(file, match, pattern)) numbers[match[1]].insert(std::stoi(match[2]));
    }
    for (const char* difficulty : kPuzzleDifficulties) {
        const int count = ListedPuzzleCount(difficulty);
        EXPECT_EQ(count, 30) << difficulty;
        std::set<int> expected;
        for (int n = 1; n <= count; ++n) expected.insert(n);
        // Comparing whole sets finds a gap in the numbering as well as a file beyond the listed
        // count.
        EXPECT_EQ(numbers[difficulty], expected) << difficulty;
    }
}

// A level drawn like a board diagram (top row first; upper case the player's, lower case the
// defender's, '#' a hole), the player holding white, with these hint moves.
ChessGameData Level(std::initializer_list<std::string_view> rows, std::vector<std::pair<Cell, Cell>> hints) {
    ChessGameData level;
    level.IsPlayerWhite = true;
    // Taken from the hints, so a level whose two numbers disagree has to be changed after it is
    // built.
    level.MoveCount = static_cast<int>(hints.size());
    const std::vector<std::string_view> lines(rows);
    const int sizeY = static_cast<int>(lines.size());
    const int sizeX = static_cast<int>(lines.front().size());
    level.Size = {sizeX - 1, sizeY - 1};
    // A letter's place is the piece's number in the level data, from k as 0 to q as 5, so the
    // order must not change. A diagram may hold only these letters in either case, '.' and '#'.
    constexpr std::string_view kLetters = "kpnbrq";
    // Cells and pieces are listed column by column, each from the bottom up. The erasures in the
    // test below count on this order.
    for (int x = 0; x < sizeX; ++x) {
        for (int y = 0; y < sizeY; ++y) {
            const char c = lines[static_cast<std::size_t>(sizeY - 1 - y)][static_cast<std::size_t>(x)];
            if (c == '#') continue;
            level.Board.push_back({x, y});
            if (c == '.') continue;
            const bool player = c >= 'A' && c <= 'Z';
            const auto kind = kLetters.find(player ? static_cast<char>(c - 'A' + 'a') : c);
            level.Pieces.push_back({{x, y}, static_cast<int>(kind), player});
        }
    }
    for (const auto& [from, to] : hints) level.HintMoves.push_back({{from.x, from.y}, {to.x, to.y}});
    return level;
}

TEST(ShippedChessPuzzles, TheCheckRejectsUnsoundLevels) {
    // 1.Kg6 and 2.Ra8 mate against every reply but bxa1, which takes the rook.
    const ChessGameData pawnTakes = Level({".......k",
                                           "........",
                                           ".....K..",
                                           "........",
                                           "........",
                                           "........",
                                           ".p......",
                                           "R......."},
                                          {{{5, 5}, {6, 5}}, {{0, 0}, {0, 7}}});
    ChessGameData sound = pawnTakes;
    // The rook on (0, 0) is listed first and the pawn on (1, 1) second.
    sound.Pieces.erase(sound.Pieces.begin() + 1);  // the pawn on b2
    // Two of the faulty levels are copies of this one, so it must pass first; otherwise their
    // faults could have another cause.
    ASSERT_EQ(CheckPuzzleLevel(sound), std::nullopt);

    // Qg6 walls the king in without attacking it.
    const ChessGameData stalemate = Level({".......k",
                                           ".....K..",
                                           "........",
                                           "........",
                                           "........",
                                           "........",
                                           "........",
                                           "......Q."},
                                          {{{6, 0}, {6, 5}}});
    ChessGameData offBoard = sound;
    offBoard.Board.erase(offBoard.Board.begin());  // a1, under the rook
    // Ra8 already mates here, with the king on g6 guarding g7 and h7, while the two hints set
    // MoveCount to 2.
    ChessGameData quicker = Level({".......k",
                                   "........",
                                   "......K.",
                                   "........",
                                   "........",
                                   "........",
                                   "........",
                                   "R......."},
                                  {{{0, 0}, {0, 7}}, {{6, 5}, {5, 5}}});
    ChessGameData tooManyHints = sound;
    tooManyHints.HintMoves.push_back(tooManyHints.HintMoves.back());

    struct Case {
        const char* name;
        // A reference, so the levels must outlive the loop, as the locals above do.
        const ChessGameData& level;
        const char* fault;
    };
    for (const Case& c : {Case{"second hint move fails against one reply", pawnTakes,
                               "move 2 a1a8 is not legal after f6g6 b2a1"},
                          Case{"the line stalemates the defender", stalemate, "stalemated after g1g6"},
                          Case{"a piece off the board's cells", offBoard, "(0, 0) stands on no listed cell"},
                          Case{"a quicker mate", quicker, "mates in fewer than 2 moves"},
                          Case{"more hint moves than moves", tooManyHints, "3 hint moves for MoveCount 2"}}) {
        const std::optional<std::string> fault = CheckPuzzleLevel(c.level);
        // Stops the test when no fault is reported, since the next line reads the text.
        ASSERT_TRUE(fault.has_value()) << c.name;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << c.name << ": " << *fault;
    }
}

}  // namespace
}  // namespace games::chess::test
