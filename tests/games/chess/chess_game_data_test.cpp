/*
 * Runs level text through ParseChessGameData and level objects through CheckChessGameData, and
 * checks what is accepted and how a refusal is worded. kPuzzleText is the accepted base: one test
 * reads it as it is, and another damages copies of it, writes each back to JSON and parses that,
 * so both the reader and the rules behind it take part. The full-game test skips the text and
 * hands positions built by LevelFromFen straight to CheckChessGameData, which returns no value for
 * a good level and the fault as a string otherwise.
 */
#include "games/chess/chess_game_data.h"

#include "engine/core/log.h"
#include "framework/runtime/json_helper.h"
#include "tests/games/chess/chess_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace games::chess {
namespace {

using test::Item;
using test::LevelFromFen;

// A mate in one on a 3 x 4 board with a hole, written with other letter cases and extra members.
constexpr std::string_view kPuzzleText = R"({"isPlayerWhite":true,"MOVECOUNT":1,"author":"tests",
  "pieces":[{"pos":{"x":2,"y":3,"magnitude":3.6},"type":0,"isWhite":false},
            {"Pos":{"X":2,"Y":1},"TYPE":0,"ISWHITE":true},
            {"Pos":{"x":0,"y":0},"Type":4,"IsWhite":true,"speed":9}],
  "board":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":0,"y":1},{"x":2,"y":1},
           {"x":0,"y":2},{"x":1,"y":2},{"x":2,"y":2},{"x":0,"y":3},{"x":1,"y":3},{"x":2,"y":3}],
  "hintMoves":[{"start":{"x":0,"y":0},"end":{"x":0,"y":3}}],
  "size":{"x":2,"y":3}})";

TEST(ChessGameDataTest, ReadsMembersInAnyCaseAndIgnoresUnknownOnes) {
    // Parsing as Endgame applies the playability rules as well as the reader, so a result here
    // also shows that a board with a hole is allowed as long as no piece stands on it.
    const auto level = ParseChessGameData(kPuzzleText, "chess_easy_1", ChessGameType::Endgame);
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->IsPlayerWhite);
    EXPECT_EQ(level->MoveCount, 1);
    ASSERT_EQ(level->Pieces.size(), 3u);
    EXPECT_EQ(level->Pieces[1].Pos.x, 2);
    EXPECT_EQ(level->Pieces[1].Pos.y, 1);
    EXPECT_TRUE(level->Pieces[1].IsWhite);
    EXPECT_EQ(level->Pieces[2].Type, 4);
    // Three columns by four rows make 12 cells; (1, 1) is not listed, which leaves 11.
    EXPECT_EQ(level->Board.size(), 11u);
    ASSERT_EQ(level->HintMoves.size(), 1u);
    EXPECT_EQ(level->HintMoves[0].End.y, 3);
    // Size holds the highest x and y and not the counts: a 3 x 4 board has Size (2, 3).
    EXPECT_EQ(level->Size.x, 2);
    EXPECT_EQ(level->Size.y, 3);
}

TEST(ChessGameDataTest, AbsentMembersKeepTheirDefaults) {
    // ToObject reads the members without the level rules. ParseChessGameData would refuse this
    // text, since a puzzle with MoveCount 0 cannot be played.
    const auto level = fw::JsonHelper::ToObject<ChessGameData>(R"({"Size":{"x":7,"y":7}})");
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->IsPlayerWhite);
    EXPECT_EQ(level->MoveCount, 0);
    EXPECT_TRUE(level->Pieces.empty());
    EXPECT_TRUE(level->HintMoves.empty());
}

TEST(ChessGameDataTest, LevelsThatCannotBePlayedAreRefusedNamingTheAsset) {
    // The base for the cases below: a black king on (2, 3), a white king on (2, 1) and a white
    // piece of type 4 on (0, 0), with one hint move for MoveCount 1.
    const ChessGameData puzzle = *fw::JsonHelper::ToObject<ChessGameData>(kPuzzleText);
    // One edit to the good puzzle and the words that must follow the asset's name in the log.
    struct Case {
        const char* fault;
        std::function<void(ChessGameData&)> change;
    };
    // Some edits break two rules at once. A piece on (-1, 0) is out of range and also on no listed
    // cell, and the range fault is the one that must be logged. Moving it to (1, 1) uses the hole
    // in the board. White is the player, so turning Pieces[0], the black king, into type 5 takes
    // the defender's king.
    const Case cases[] = {
        {"Size (8, 7) is outside 0..7", [](ChessGameData& l) { l.Size = Item(8, 7); }},
        {"the cell (0, 9) is outside 0..7", [](ChessGameData& l) { l.Board.push_back(Item(0, 9)); }},
        {"a piece on (-1, 0) is outside 0..7", [](ChessGameData& l) { l.Pieces[2].Pos = Item(-1, 0); }},
        {"the piece on (0, 0) has type 6", [](ChessGameData& l) { l.Pieces[2].Type = 6; }},
        {"the piece on (1, 1) stands on no listed cell", [](ChessGameData& l) { l.Pieces[2].Pos = Item(1, 1); }},
        {"the piece on (3, 0) is outside Size",
         [](ChessGameData& l) {
             // The cell has to be listed too, or the piece would break the listed-cell rule of the
             // case before. With it, the remaining fault is x 3 against Size.x 2.
             l.Board.push_back(Item(3, 0));
             l.Pieces[2].Pos = Item(3, 0);
         }},
        {"two pieces stand on (2, 1)", [](ChessGameData& l) { l.Pieces[2].Pos = Item(2, 1); }},
        {"a hint move leaves 0..7", [](ChessGameData& l) { l.HintMoves[0].End = Item(0, 8); }},
        {"the defender has no king", [](ChessGameData& l) { l.Pieces[0].Type = 5; }},
        {"MoveCount 0 is below 1", [](ChessGameData& l) { l.MoveCount = 0; }},
        {"1 hint moves for MoveCount 2", [](ChessGameData& l) { l.MoveCount = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case starts from a fresh copy, so the edits do not add up.
        ChessGameData level = puzzle;
        c.change(level);
        // Going back through JSON makes the damaged level take the same road as a level asset's
        // text.
        const std::string text = fw::JsonHelper::ToJson(level);
        engine::LogCapture log;
        EXPECT_FALSE(ParseChessGameData(text, "chess_hard_7", ChessGameType::Endgame));
        EXPECT_TRUE(log.Contains(std::string("chess level chess_hard_7: ") + c.fault));
    }
}

TEST(ChessGameDataTest, TextThatIsNoLevelIsRefusedNamingTheAsset) {
    // In order: JSON cut off in the middle, a bare word, no text at all, and well-formed JSON
    // whose Pieces is an object where a list is expected. All four end in the same message.
    for (std::string_view text : {std::string_view("{\"Pieces\":[{\"Pos\":"), std::string_view("chess"),
                                  std::string_view(""), std::string_view(R"({"Pieces":{"x":1}})")}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        EXPECT_FALSE(ParseChessGameData(text, "chess_medium_2", ChessGameType::Endgame));
        EXPECT_TRUE(log.Contains("chess level chess_medium_2: not a level"));
    }
}

TEST(ChessGameDataTest, AFullGameIsTheStartPositionWithTheQueensideRookFirst) {
    const ChessGameData start = LevelFromFen(kStartPlacement);
    EXPECT_EQ(CheckChessGameData(start, ChessGameType::Match), std::nullopt);

    // Pieces 0 and 7 are the white rooks on (0, 0) and (7, 0). Swapping them leaves the position
    // the same and changes just the list order, which is a rule of its own for a full game.
    ChessGameData swapped = start;
    std::swap(swapped.Pieces[0], swapped.Pieces[7]);
    EXPECT_EQ(CheckChessGameData(swapped, ChessGameType::Match),
              "the rook on (0, 0) must be listed before the rook on (7, 0)");

    ChessGameData blackPlayer = start;
    blackPlayer.IsPlayerWhite = false;
    EXPECT_EQ(CheckChessGameData(blackPlayer, ChessGameType::Match), "a full game's player holds white");

    // The last rank has king and queen exchanged. The number of pieces is still 32, so this is
    // caught by comparing squares, and (3, 0), where the queen belongs, is the one named.
    EXPECT_EQ(CheckChessGameData(LevelFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKQBNR"), ChessGameType::Match),
              "the piece on (3, 0) is not the start position's");
    ChessGameData missing = start;
    // Drops the last listed piece, leaving 31.
    missing.Pieces.pop_back();
    EXPECT_EQ(CheckChessGameData(missing, ChessGameType::Match), "a full game starts with 32 pieces");
}

}  // namespace
}  // namespace games::chess
