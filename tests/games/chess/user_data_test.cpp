/*
 * Checks the chess state object that holds the board, the kind of game and the stored counters. A
 * set-up call such as PlayMachineBattleGame or PlayGame picks the game type, the opponent and
 * sometimes the view. InitData then makes an empty board from a level, and SetChessmanType puts
 * pieces on it one at a time, handing out king and rook roles as it goes. The board takes its game
 * type from the set-up, so that call comes before InitData. State changes go out as hub events,
 * and counters go to the preference store.
 */
#include "games/chess/user_data.h"

#include "engine/prefs/preference_store.h"
#include "games/chess/rules/fen.h"
#include "games/chess/rules/perft.h"
#include "tests/games/chess/chess_fixture.h"

#include <gtest/gtest.h>

namespace games::chess {
namespace {

using hub::GameEvent;
using test::Item;
using test::LayOut;
using test::LevelFromFen;

class UserDataTest : public test::ChessFixture {};

// The values a reader meets before a set-up call or InitData has run: a 2 by 4 board, an Endgame
// type and a running game.
TEST_F(UserDataTest, StartValues) {
    EXPECT_EQ(State().Board().SizeX(), 2);
    EXPECT_EQ(State().Board().SizeY(), 4);
    EXPECT_TRUE(Chess().tools.IsPlayerWhite);
    EXPECT_FALSE(Chess().tools.IsAIPlayerWhite);
    EXPECT_TRUE(State().MachineBattle);
    EXPECT_TRUE(State().UserSelectPrcesWhite);
    EXPECT_EQ(State().Difficulty, hub::GameDifficulty::Easy);
    EXPECT_TRUE(State().CheckChessGameState(ChessGameState::Gaming));
    EXPECT_TRUE(State().CheckGameType(ChessGameType::Endgame));
    EXPECT_EQ(State().UserMoveItemNumber, 0);
}

TEST_F(UserDataTest, SetUpsChooseTheKindOfGame) {
    State().PlayMachineBattleGame(hub::GameDifficulty::Hard);
    // The flag is turned off between two set-ups so that the second has something to put back.
    // Without this line the check for true would pass on the start value alone.
    Chess().tools.IsPlayerWhite = false;
    State().PlayMachineBattleGame(hub::GameDifficulty::Hard);
    EXPECT_TRUE(Chess().tools.IsPlayerWhite);
    EXPECT_TRUE(State().CheckGameType(ChessGameType::Match));
    // MachineBattle is false against the bot and true between friends, so code that needs the
    // opponent should read GameModel.
    EXPECT_FALSE(State().MachineBattle);
    EXPECT_EQ(State().GameModel, hub::GameModel::Bot);
    EXPECT_EQ(State().ViewType, ChessViewType::ChessView3D);
    // Without an argument, GetAIDifficultyNumber turns the current Difficulty into a number: Hard
    // gives 3, Medium 2 and None 0.
    EXPECT_EQ(State().GetAIDifficultyNumber(), 3);

    // A friend game keeps the difficulty of the game before.
    State().PlayTwoPlayerGame();
    EXPECT_TRUE(State().CheckGameType(ChessGameType::Match));
    EXPECT_TRUE(State().MachineBattle);
    EXPECT_EQ(State().GameModel, hub::GameModel::Friend);
    EXPECT_EQ(State().ViewType, ChessViewType::ChessView2D);
    EXPECT_EQ(State().Difficulty, hub::GameDifficulty::Hard);

    State().PlayGame(hub::GameDifficulty::Medium);
    EXPECT_TRUE(State().CheckGameType(ChessGameType::Endgame));
    EXPECT_FALSE(State().MachineBattle);
    EXPECT_EQ(State().GameModel, hub::GameModel::None);
    EXPECT_EQ(State().GetAIDifficultyNumber(), 2);
}

TEST_F(UserDataTest, InitDataMakesTheBoardOfTheLevel) {
    State().PlayMachineBattleGame(hub::GameDifficulty::Easy);
    // The back counter and the en passant cell get values of their own here, so the checks after
    // InitData prove a reset and not just untouched defaults.
    State().SetUserBackNumber(4);
    State().Board().SetEnPassant({3, 2});
    // The second argument is the player's colour: false here ends up as IsPlayerWhite false,
    // although the set-up call had just made it true.
    ChessGameData level = LevelFromFen("4k3/8/8/8/8/8/8/4K3", false);
    State().InitData(level);
    const ChessBoard& board = State().Board();
    EXPECT_EQ(board.SizeX(), 8);  // Size {7, 7}: the highest index
    EXPECT_EQ(board.SizeY(), 8);
    EXPECT_EQ(board.EnPassant(), kNoCell);
    // The level lists two kings, yet the board stays empty: InitData prepares cells and sizes, and
    // pieces appear when SetChessmanType is called for them.
    EXPECT_EQ(board.PieceCount(), 0);
    EXPECT_EQ(board.WhiteKing(), kNoPiece);
    EXPECT_TRUE(board.GameType() == ChessGameType::Match);
    EXPECT_FALSE(Chess().tools.IsPlayerWhite);
    EXPECT_EQ(State().UserBackNumber(), 0);
    // One entry for each cell of the full board, 8 x 8 = 64.
    EXPECT_EQ(State().BoardData().size(), 64u);

    // A puzzle board: Size {2, 3} is 3 by 4; only the listed cells are playable.
    level.Size = Item(2, 3);
    level.Board = {Item(0, 0), Item(2, 3), Item(5, 5)};
    State().PlayGame(hub::GameDifficulty::Easy);
    State().InitData(level);
    EXPECT_EQ(State().Board().SizeX(), 3);
    EXPECT_EQ(State().Board().SizeY(), 4);
    EXPECT_TRUE(State().CheckBordState(0, 0));
    EXPECT_TRUE(State().CheckBordState(2, 3));
    // Cell (1, 0) lies inside the 3 by 4 board but is not listed in the level, so it counts as
    // unplayable just like a cell beyond the edge.
    EXPECT_FALSE(State().CheckBordState(1, 0));
    EXPECT_FALSE(State().CheckBordState(5, 5));  // outside the board
    // With 3 columns the highest x is 2, so x = 3 is refused with an empty result. Callers have to
    // test the result before they dereference it.
    EXPECT_FALSE(State().SetChessmanType(ChessType::Pawn, true, 3, 0));
}

// Roles follow the order of the SetChessmanType calls within one colour, not the column a rook
// stands on.
TEST_F(UserDataTest, KingsAndRooksTakeTheirRolesByCreationOrder) {
    State().PlayMachineBattleGame(hub::GameDifficulty::Easy);
    State().InitData(LevelFromFen("8/8/8/8/8/8/8/8"));
    const PieceId first = *State().SetChessmanType(ChessType::Rook, true, 0, 0);
    const PieceId second = *State().SetChessmanType(ChessType::Rook, true, 7, 0);
    const PieceId king = *State().SetChessmanType(ChessType::King, true, 4, 0);
    const PieceId blackRook = *State().SetChessmanType(ChessType::Rook, false, 7, 7);
    const PieceId knight = *State().SetChessmanType(ChessType::Knight, true, 1, 0);
    EXPECT_EQ(State().WhiteRook1(), first);
    EXPECT_EQ(State().WhiteRook2(), second);
    EXPECT_EQ(State().BlackRook1(), blackRook);
    // Black has made one rook so far, so its second slot still holds kNoPiece; the two white rooks
    // did not use up black slots.
    EXPECT_EQ(State().BlackRook2(), kNoPiece);
    EXPECT_EQ(State().Board().WhiteKing(), king);
    const ChessBoard& board = State().Board();
    EXPECT_EQ(board.Piece(first).piecesState, PiecesState::WhiteRook1);
    EXPECT_EQ(board.Piece(second).piecesState, PiecesState::WhiteRook2);
    EXPECT_EQ(board.Piece(king).piecesState, PiecesState::WhiteKing);
    EXPECT_EQ(board.Piece(blackRook).piecesState, PiecesState::BlackRook1);
    EXPECT_EQ(board.Piece(knight).piecesState, PiecesState::None);

    // A promoted rook replaces the pawn in its cell and takes over the WhiteRook2 reference.
    const PieceId pawn = *State().SetChessmanType(ChessType::Pawn, true, 3, 7);
    // This is the third white rook. The first slot is left alone and the second is overwritten, so
    // WhiteRook2 no longer names the rook made on (7, 0).
    const PieceId promoted = *State().SetChessmanType(ChessType::Rook, true, 3, 7);
    EXPECT_EQ(State().WhiteRook1(), first);
    EXPECT_EQ(State().WhiteRook2(), promoted);
    EXPECT_EQ(board.Piece(promoted).piecesState, PiecesState::WhiteRook2);
    EXPECT_EQ(board.At(3, 7), promoted);
    // The replaced pawn keeps its id as a value, but the id no longer stands for a piece on the
    // board.
    EXPECT_FALSE(board.OnBoard(pawn));

    // The next game starts the roles again.
    State().InitData(LevelFromFen("8/8/8/8/8/8/8/8"));
    // A rook on column 7 becomes WhiteRook1 here because it is the first one made since InitData;
    // a slot left over from the last game would have made it WhiteRook2.
    const PieceId again = *State().SetChessmanType(ChessType::Rook, true, 7, 0);
    EXPECT_EQ(State().WhiteRook1(), again);
    EXPECT_EQ(State().WhiteRook2(), kNoPiece);
}

TEST_F(UserDataTest, TheStartLevelLaysOutTheStartPosition) {
    State().PlayMachineBattleGame(hub::GameDifficulty::Easy);
    LayOut(State(), LevelFromFen(kStartPlacement));
    EXPECT_EQ(FenPlacement(State().Board()), kStartPlacement);
    // From the start position there are 20, 400 and 8,902 move sequences of one, two and three
    // half moves. A wrong piece, side or castling role in the layout could pass the text
    // comparison above and still show up in play, so the moves are counted too.
    EXPECT_EQ(Perft(State().Board(), true, 3, PerftEnPassant::Closed), 8'902u);
    // The layout has to create the rook of column 0 before that of column 7, since creation order
    // alone decides which one is WhiteRook1.
    EXPECT_EQ(State().Board().Piece(State().WhiteRook1()).currentX, 0);
    EXPECT_EQ(State().Board().Piece(State().WhiteRook2()).currentX, 7);
}

TEST_F(UserDataTest, EveryStateChangeButMovingSendsItsEvent) {
    RecordEvents();
    State().SetChessGameState(ChessGameState::Moving);
    // Moving is stored without an event, so listeners hear nothing while a piece is on its way.
    EXPECT_TRUE(m_Events.empty());
    EXPECT_TRUE(State().CheckChessGameState(ChessGameState::Moving));
    State().SetChessGameState(ChessGameState::Gaming);
    // The same state is set twice on purpose: an event goes out for each call, even when the state
    // does not change.
    State().SetChessGameState(ChessGameState::Gaming);
    State().SetChessGameState(ChessGameState::Finished);
    State().SetChessGameState(ChessGameState::Failed);
    State().SetChessGameState(ChessGameState::Draw);
    EXPECT_EQ(m_Events, (std::vector<GameEvent>{GameEvent::ChessGaming, GameEvent::ChessGaming, GameEvent::ChessGameWin,
                                                 GameEvent::ChessGameLost, GameEvent::ChessGameDraw}));
    EXPECT_EQ(State().GetChessGameState(), ChessGameState::Draw);
}

TEST_F(UserDataTest, CountersAreStoredAtOnce) {
    State().Difficulty = hub::GameDifficulty::Medium;
    EXPECT_FALSE(engine::Preferences().HasKey("GetAIDifficultyNumber_kay_2"));
    // Passing false writes the key without raising the count, while true adds one. The calls in
    // this test therefore give 0, then 1, then 2.
    State().SetAIDifficultyNumber(2, false);  // a fresh store: the key is created with 0
    EXPECT_TRUE(engine::Preferences().HasKey("GetAIDifficultyNumber_kay_2"));
    EXPECT_EQ(State().GetAIDifficultyNumber(2), 0);
    State().SetAIDifficultyNumber(2, true);
    State().SetAIDifficultyNumber(2, true);
    EXPECT_EQ(State().GetLevelIndex(), 1);
    // Raises the unlocked level of the current difficulty from 1 to 2. Difficulty is Medium,
    // number 2, so the value lands under "UnlockLevel_2".
    State().SuccessHandle();
    State().SetUserBackNumber(3);

    // Closing the store drops what is held in memory, so the reads below come from what was saved.
    engine::ClosePreferences();  // the values were saved with each write
    EXPECT_EQ(engine::Preferences().GetInt("GetAIDifficultyNumber_kay_2"), 2);
    EXPECT_EQ(engine::Preferences().GetInt("UnlockLevel_2"), 2);
    EXPECT_EQ(engine::Preferences().GetInt("UserBackNumber_Kay"), 3);
    EXPECT_EQ(State().GetUserLevelIndex(), 2);
    // Level progress is kept per difficulty: switching to None selects another key, whose level
    // index is still the starting 1.
    State().Difficulty = hub::GameDifficulty::None;
    EXPECT_EQ(State().GetAIDifficultyNumber(), 0);
    EXPECT_EQ(State().GetLevelIndex(), 1);  // "UnlockLevel_0"
}

}  // namespace
}  // namespace games::chess
