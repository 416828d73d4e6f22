/*
 * Checks how a running game becomes its saved record and JSON text, and which records are refused
 * on the way back. RecordedGame plays moves on the fixture's board and keeps the list of live
 * pieces and the move history in step with it; Save hands all three to MakeSaveChessData. The
 * tests then look at the pieces, captures, last move and marked cells of the result. A player's
 * move that the computer has not answered shows on the board but not yet among the captures, so
 * several tests depend on who moved last.
 */
#include "games/chess/save_chess_data.h"

#include "framework/runtime/json_helper.h"
#include "games/chess/board_item_type.h"
#include "tests/games/chess/chess_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace games::chess {
namespace {

using test::Item;

// Compared byte for byte, so the order of the keys, their odd spellings and the difference between
// 0.0 and 0 all belong to the format. Adjoining literals join without a line break.
constexpr std::string_view kExampleText =
    R"({"hint":false,"ChessPiecesData":[{"ChessPiecesState":{"UserPiecesState":1,"bingMoveTawo":false},)"
    R"("PiecesPos":{"x":4,"y":0,"magnitude":0.0,"sqrMagnitude":0},"ChessType":0,"IsWhite":true,"IsMove":false}],)"
    R"("ChessBoardDatas":[],"CapturePieceData":{"white":[],"black":[1],"m_MovePos":{"Old_x":3,"Old_y":6,"Pos_x":3,)"
    R"("Pos_y":4}},"IsPlayerWhite":true})";

// A game played by hand on the chess state as the board controller plays it: each move on the
// board, its record in the history, a captured piece out of the live list.
class RecordedGame {
public:
    // The ids are listed last because they must come from the board that the layout leaves behind.
    // The state is kept by reference and has to outlive this object.
    explicit RecordedGame(UserData& state, std::string_view fen = kStartPlacement) : m_State(state) {
        state.PlayMachineBattleGame(hub::GameDifficulty::Easy);
        test::LayOut(state, test::LevelFromFen(fen));
        for (PieceId id = 0; id < state.Board().PieceCount(); ++id) pieces.push_back(id);
    }

    // Moves the piece on `from` to `to`, taking what stands there (or `taken`, for en passant).
    void Play(Cell from, Cell to, bool ai, PieceId taken = kNoPiece) {
        ChessBoard& board = m_State.Board();
        const PieceId mover = board.At(from.x, from.y);
        // A failed ASSERT leaves Play but not the calling test; nothing has been moved or recorded
        // by then.
        ASSERT_NE(mover, kNoPiece);
        // Read before the next line fills in `taken`; afterwards an ordinary capture would look
        // like en passant.
        const bool enPassant = taken != kNoPiece;
        if (!enPassant) taken = board.At(to.x, to.y);
        ChessHistoricalRecord record;
        record.ChessState.MoveBoard = taken == kNoPiece;
        record.ChessState.IsAiMove = ai;
        // Whether the piece had moved before this move, so it is read ahead of board.Move.
        record.ChessState.MoveState = board.Piece(mover).isMoved;
        record.ChessState.IsMoveTwo = enPassant;
        record.OldiItem = mover;
        record.NewItem = taken;
        record.StartPos = Item(from.x, from.y);
        record.EndPos = Item(to.x, to.y);
        if (taken != kNoPiece) {
            // Clears the victim's own cell, which in en passant is not the target: a pawn going to
            // (3, 5) takes the one on (3, 4). In an ordinary capture both cells are the same, so
            // clearing after the move would wipe out the mover.
            board.SetChessman(kNoPiece, board.Piece(taken).currentX, board.Piece(taken).currentY);
            pieces.erase(std::find(pieces.begin(), pieces.end(), taken));
        }
        board.Move(mover, to.x, to.y);
        history.push_back(record);
    }

    // The player's castling with the king on (4, 0) and the rook on `rookFrom`.
    void Castle(int rookFrom) {
        ChessBoard& board = m_State.Board();
        const PieceId king = board.At(4, 0);
        const PieceId rook = board.At(rookFrom, 0);
        // Castle(7) takes the king to (6, 0) and the rook to (5, 0); Castle(0) takes them to (2,
        // 0) and (3, 0).
        const int kingTo = rookFrom == 0 ? 2 : 6;
        ChessHistoricalRecord record;
        record.ChessState.MoveBoard = true;
        record.ChessState.KingAndRook = true;
        record.OldiItem = king;
        // This field otherwise names a captured piece; KingAndRook marks the record as castling,
        // and the rook stays in the live list.
        record.NewItem = rook;
        record.StartPos = Item(4, 0);
        record.EndPos = Item(kingTo, 0);
        board.Move(king, kingTo, 0);
        board.Move(rook, rookFrom == 0 ? 3 : 5, 0);
        history.push_back(record);
    }

    // The two flags match `hint` false and `IsPlayerWhite` true in the example text.
    SaveChessData Save(const CapturePiece& restored = {}, std::span<const ChessBoardData> cells = {}) const {
        return MakeSaveChessData({m_State.Board(), pieces, cells, history, restored}, false, true);
    }

    // Public so that a test can put its own lists in place of the played ones.
    std::vector<PieceId> pieces;
    std::vector<ChessHistoricalRecord> history;

private:
    UserData& m_State;
};

// Searches the saved list rather than the board, comparing the type as the number that is written.
bool HasPieceOn(const SaveChessData& save, int x, int y, int type) {
    return std::any_of(save.ChessPiecesData.begin(), save.ChessPiecesData.end(), [&](const ChessPiecesData& p) {
        return p.PiecesPos.x == x && p.PiecesPos.y == y && p.ChessType == type;
    });
}

class SaveChessDataTest : public test::ChessFixture {};

TEST_F(SaveChessDataTest, TheExampleTextIsWrittenByteForByteAndReadBack) {
    // The white king alone on the board; a black pawn was taken, then the computer played d7d5.
    RecordedGame game(State(), "8/3p4/8/8/8/8/3p4/4K3");
    ChessHistoricalRecord capture;
    // The history is filled in by hand and nothing moves, so the pawn's id can still be read from
    // (3, 1). It gives the 1, a pawn, in the black list.
    capture.NewItem = State().Board().At(3, 1);
    capture.StartPos = Item(4, 0);
    capture.EndPos = Item(3, 1);
    ChessHistoricalRecord reply;
    reply.ChessState.MoveBoard = true;
    reply.ChessState.IsAiMove = true;
    reply.StartPos = Item(3, 6);
    reply.EndPos = Item(3, 4);
    game.history = {capture, reply};
    // The pawns still stand on the board, but the save writes the pieces of this list, hence the
    // single king in the text.
    game.pieces = {State().Board().WhiteKing()};
    const std::string text = fw::JsonHelper::ToJson(game.Save());
    EXPECT_EQ(text, kExampleText);

    const auto read = fw::JsonHelper::ToObject<SaveChessData>(kExampleText);
    ASSERT_TRUE(read);
    // Writing the record again shows whether reading lost or altered a field.
    EXPECT_EQ(fw::JsonHelper::ToJson(*read), kExampleText);
    EXPECT_EQ(CheckSaveChessData(*read), std::nullopt);
}

TEST_F(SaveChessDataTest, APendingReplyKeepsThePlayersMoveOnTheBoardOnly) {
    RecordedGame game(State());
    game.Play({4, 1}, {4, 3}, false);  // e2e4
    game.Play({3, 6}, {3, 4}, true);   // d7d5
    game.Play({4, 3}, {3, 4}, false);  // exd5, not answered yet
    SaveChessData save = game.Save();
    // 32 pieces less the pawn taken on d5: the board part already includes the pending move.
    EXPECT_EQ(save.ChessPiecesData.size(), 31u);
    EXPECT_TRUE(HasPieceOn(save, 3, 4, static_cast<int>(ChessType::Pawn)));
    EXPECT_TRUE(save.CapturePieceData.black.empty());
    ASSERT_TRUE(save.CapturePieceData.m_MovePos);
    EXPECT_EQ(fw::JsonHelper::ToJson(*save.CapturePieceData.m_MovePos), R"({"Old_x":3,"Old_y":6,"Pos_x":3,"Pos_y":4})");
    EXPECT_EQ(game.history.size(), 3u);  // the history itself is untouched

    // With this reply the pending capture counts too: exd5 puts a black pawn and Qxd5 a white one
    // into the lists, each as type 1. The last move now starts from the queen's row 7.
    game.Play({3, 7}, {3, 4}, true);  // Qxd5
    save = game.Save();
    EXPECT_EQ(save.CapturePieceData.black, std::vector<int>{1});
    EXPECT_EQ(save.CapturePieceData.white, std::vector<int>{1});
    EXPECT_EQ(save.CapturePieceData.m_MovePos->Old_y, 7);
}

TEST_F(SaveChessDataTest, OnlyTheFirstMoveMadeLeavesNoLastMove) {
    RecordedGame game(State());
    game.Play({6, 0}, {5, 2}, false);
    const SaveChessData save = game.Save();
    // The saved last move is the computer's, and it has not moved yet; in the text the field is an
    // explicit null rather than left out.
    EXPECT_FALSE(save.CapturePieceData.m_MovePos);
    EXPECT_TRUE(save.CapturePieceData.white.empty());
    EXPECT_TRUE(save.CapturePieceData.black.empty());
    EXPECT_TRUE(HasPieceOn(save, 5, 2, static_cast<int>(ChessType::Knight)));
    EXPECT_NE(fw::JsonHelper::ToJson(save).find(R"("m_MovePos":null)"), std::string::npos);
}

TEST_F(SaveChessDataTest, CastlingAddsNoCaptureAndEnPassantAddsAPawn) {
    RecordedGame game(State(), "4k3/8/8/3pP3/8/8/8/4K2R");
    game.Castle(7);
    game.Play({4, 7}, {3, 7}, true);
    // The id has to be fetched while the pawn is still on the board, since Play cannot find it
    // from the target cell (3, 5).
    const PieceId passed = State().Board().At(3, 4);
    game.Play({4, 4}, {3, 5}, false, passed);  // exd6 e.p.
    // The king's move answers the en passant capture; unanswered, it would be missing from the
    // black list.
    game.Play({3, 7}, {2, 7}, true);
    const SaveChessData save = game.Save();
    EXPECT_EQ(save.CapturePieceData.black, std::vector<int>{1});
    EXPECT_TRUE(save.CapturePieceData.white.empty());
    EXPECT_FALSE(HasPieceOn(save, 3, 4, static_cast<int>(ChessType::Pawn)));
    EXPECT_TRUE(HasPieceOn(save, 6, 0, static_cast<int>(ChessType::King)));
    EXPECT_TRUE(HasPieceOn(save, 5, 0, static_cast<int>(ChessType::Rook)));
    // Type 4 is the rook, and this position has just one, so the first match is the castled piece.
    const auto rook = std::find_if(save.ChessPiecesData.begin(), save.ChessPiecesData.end(),
                                   [](const ChessPiecesData& p) { return p.ChessType == 4; });
    EXPECT_TRUE(rook->IsMove);
    EXPECT_EQ(rook->ChessPiecesState.UserPiecesState, static_cast<int>(PiecesState::WhiteRook1));
}

TEST_F(SaveChessDataTest, OnlyCheckMarkedCellsAreWritten) {
    RecordedGame game(State());
    const auto cell = [](int x, int y, BoardItemType type, bool tips) {
        return ChessBoardData{Item(x, y), static_cast<int>(type), tips};
    };
    // The Hint cell has its tips flag set and is still dropped, so the cell type decides and not
    // the flag.
    const std::vector<ChessBoardData> plain = {cell(0, 0, BoardItemType::OddNumber, false),
                                               cell(1, 0, BoardItemType::Hint, true),
                                               cell(2, 0, BoardItemType::CanEat, false)};
    EXPECT_TRUE(game.Save({}, plain).ChessBoardDatas.empty());

    std::vector<ChessBoardData> checked = plain;
    checked.push_back(cell(4, 7, BoardItemType::Checkmate, true));
    const SaveChessData save = game.Save({}, checked);
    // One marked cell does not bring the others along: of four cells, the Checkmate one, type 7,
    // is written.
    ASSERT_EQ(save.ChessBoardDatas.size(), 1u);
    EXPECT_EQ(fw::JsonHelper::ToJson(save.ChessBoardDatas[0]),
              R"({"BoardPos":{"x":4,"y":7,"magnitude":0.0,"sqrMagnitude":0},"m_BoardItemType":7,"IsTips":true})");
}

TEST_F(SaveChessDataTest, ARestoredGameKeepsItsCapturesAndLastMove) {
    CapturePiece restored;
    restored.white = {1, 2};
    restored.black = {5};
    restored.m_MovePos = MovePos{1, 7, 2, 5};
    RecordedGame game(State());
    // With no moves played since, the restored captures and last move pass through unchanged.
    EXPECT_EQ(fw::JsonHelper::ToJson(game.Save(restored).CapturePieceData), fw::JsonHelper::ToJson(restored));

    game.Play({4, 1}, {4, 3}, false);  // unanswered: the restored last move stays
    EXPECT_EQ(game.Save(restored).CapturePieceData.m_MovePos->Old_x, 1);
    game.Play({3, 6}, {3, 4}, true);
    game.Play({4, 3}, {3, 4}, false);
    game.Play({3, 7}, {3, 4}, true);
    const CapturePiece captures = game.Save(restored).CapturePieceData;
    // New captures go after the restored ones: 1 and 2 from before, then the pawn that the queen
    // took.
    EXPECT_EQ(captures.white, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(captures.black, (std::vector<int>{5, 1}));
    EXPECT_EQ(captures.m_MovePos->Old_y, 7);
}

TEST_F(SaveChessDataTest, RecordsThatCannotBeRestoredAreRefused) {
    const SaveChessData example = *fw::JsonHelper::ToObject<SaveChessData>(kExampleText);
    // Each change spoils one thing in a record that otherwise passes, so the refusal can be traced
    // to it. Coordinates are tried just outside 0 to 7 and piece types just outside 0 to 5.
    const std::pair<const char*, std::function<void(SaveChessData&)>> cases[] = {
        {"coordinate 8", [](SaveChessData& s) { s.ChessPiecesData[0].PiecesPos.x = 8; }},
        {"negative coordinate", [](SaveChessData& s) { s.ChessPiecesData[0].PiecesPos.y = -1; }},
        {"piece type 6", [](SaveChessData& s) { s.ChessPiecesData[0].ChessType = 6; }},
        {"two on one cell", [](SaveChessData& s) { s.ChessPiecesData.push_back(s.ChessPiecesData[0]); }},
        {"marked cell outside", [](SaveChessData& s) { s.ChessBoardDatas.push_back({Item(0, 8), 7, false}); }},
        {"capture type -1", [](SaveChessData& s) { s.CapturePieceData.white.push_back(-1); }},
        {"capture type 6", [](SaveChessData& s) { s.CapturePieceData.black.push_back(6); }},
        {"last move outside", [](SaveChessData& s) { s.CapturePieceData.m_MovePos->Pos_x = 8; }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // A fresh copy per case keeps one change from hiding behind an earlier one.
        SaveChessData save = example;
        change(save);
        // A value means refusal; the intact example gives nullopt in the first test.
        EXPECT_TRUE(CheckSaveChessData(save));
    }
}

}  // namespace
}  // namespace games::chess
