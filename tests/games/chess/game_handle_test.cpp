// The move history's undo on a laid-out board (captures with their tray icons, castling both
// ways, the player's en passant, a promotion, the stalemate flag, the pacing), the castling and
// en passant conditions, check marks, the hint-path check, the search-or-random policy and the
// computer's think time.
#include "games/chess/game_handle.h"

#include "tests/games/chess/chess_world.h"

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

using T = BoardItemType;
using Sq = games::chess::Cell;

// Exercises GameHandle on boards laid out from FEN strings: undoing recorded moves, castling and
// en passant conditions, check marks, hint matching, the choice of the search and the think time.
// PlayMove and Castle change the live board and its views and then append a history record, so
// that Undo has both a real position and a record to work back from; MovePiece changes the
// position alone. Undo starts the cancel, steps time and leaves the callback's delay in callbacks
// for the test to read. A board has to be built before a helper is used, as each test does.
class GameHandleTest : public ChessWorld {
protected:
    // Plays a move on the live board and its views as the board controller does and records it:
    // a capture hides the taken piece, drops it from View_Items and puts its icon first in its
    // tray; with `enPassant` the taken pawn is the one below the target.
    ChessHistoricalRecord& PlayMove(Sq from, Sq to, bool ai, bool enPassant = false) {
        ChessBoard& board = State().Board();
        const PieceId id = board.At(from.x, from.y);
        // Read before anything moves. An en passant capture finds its pawn one row below the
        // target: a move from (4, 4) to (3, 5) takes the piece on (3, 4). That offset fits an
        // upward capture only.
        const PieceId taken = enPassant ? board.At(to.x, to.y - 1) : board.At(to.x, to.y);
        ChessHistoricalRecord record;
        record.ChessState.MoveBoard = taken == kNoPiece;
        record.ChessState.IsAiMove = ai;
        // Saved here because MovePiece sets isMoved below and the old value would be lost to the
        // undo.
        record.ChessState.MoveState = board.Piece(id).isMoved;
        record.ChessState.IsMoveTwo = enPassant;
        record.OldiItem = id;
        record.NewItem = taken;
        record.StartPos = Item(from.x, from.y);
        record.EndPos = Item(to.x, to.y);
        if (taken != kNoPiece) {
            PiecesViewItem& view = *Chess().PieceView(taken);
            view.Owner().SetActive(false);
            Chess().RemoveViewItem(view);
            // Clears the taken piece's own cell. In en passant this is not the target, so moving
            // the capturer would leave the pawn on the board. The piece keeps its currentX and
            // currentY, which still name the cell it was taken on.
            board.SetChessman(kNoPiece, board.Piece(taken).currentX, board.Piece(taken).currentY);
            AddIcon(board.Piece(taken).isWhite, "new");
        }
        MovePiece(id, to);
        handle->AddHistoricalRecord(record);
        // Called for the computer's moves as well, so the counter advances with each record and
        // not once per round.
        State().UserMovePiece();
        // Refers to the record in the history, not to the local one, so a caller can still amend
        // it.
        return Chess()._HistoricalRecords.back();
    }
    // Clears the old cell while currentX and currentY still name it, then fills the new one and
    // brings piece and view into line. It writes no record and handles no capture: a piece already
    // on the target would lose its cell but keep its view, which is why PlayMove removes it first.
    void MovePiece(PieceId id, Sq to) {
        ChessBoard& board = State().Board();
        Chessman& piece = board.Piece(id);
        board.SetChessman(kNoPiece, piece.currentX, piece.currentY);
        board.SetChessman(id, to.x, to.y);
        piece.currentX = to.x;
        piece.currentY = to.y;
        piece.isMoved = true;
        PiecesViewItem& view = *Chess().PieceView(id);
        view.Move(to.x, to.y);
        // Puts the drawn piece on its target at once, without a slide: (3, 4) becomes 3 and 4
        // times kCell. The undo then has a real distance to bring it back.
        view.bottom->SetAnchoredPosition({to.x * kCell, to.y * kCell});
    }
    // Castling of the white king to column kingX, recorded as the board controller records it.
    void Castle(int kingX) {
        // Both ids are looked up before either piece moves. Column 6 pairs the king with the rook
        // from column 7, which lands on 5; any other column takes the rook from 0 to 3.
        const PieceId king = At(4, 0);
        const PieceId rook = At(kingX == 6 ? 7 : 0, 0);
        MovePiece(king, {kingX, 0});
        MovePiece(rook, {kingX == 6 ? 5 : 3, 0});
        ChessHistoricalRecord record;
        record.ChessState.MoveBoard = true;
        // Tells the undo that NewItem is the castling rook, where a capture's record holds the
        // taken piece. One record covers both pieces, so a single undo step has to bring both
        // home.
        record.ChessState.KingAndRook = true;
        record.OldiItem = king;
        record.NewItem = rook;
        record.StartPos = Item(4, 0);
        record.EndPos = Item(kingX, 0);
        handle->AddHistoricalRecord(record);
        State().UserMovePiece();
    }
    void AddIcon(bool whiteTray, const std::string& name) {
        engine::Transform* tray = whiteTray ? host->whiteTray : host->blackTray;
        // The newest icon becomes child 0. Icons lists the names in this order, and the undo is
        // expected to remove from this end.
        engine::SceneObject::CreateWith<engine::RectTransform>(name, &tray->Owner()).GetTransform().SetAsFirstSibling();
    }
    std::vector<std::string> Icons(bool whiteTray) {
        std::vector<std::string> names;
        engine::Transform* tray = whiteTray ? host->whiteTray : host->blackTray;
        for (int i = 0; i < tray->ChildCount(); ++i) names.push_back(tray->GetChild(i)->Owner().Name());
        return names;
    }
    // Starts the undo; the callback records the time. Runs until one frame after it.
    void Undo() {
        // Emptied first, so the list speaks of this undo alone and stays empty if no callback
        // comes.
        callbacks.clear();
        const float start = engine::Time::TimeSinceStart();
        handle->CancelBoardHandle([this, start] { callbacks.push_back(engine::Time::TimeSinceStart() - start); });
        // One second outlasts the 0.5 s that two records take at 0.25 s each.
        Step(1.0f);
    }
    // The board cell, the piece and its view each hold the position separately, so a piece counts
    // as home only when all three agree. The drawn position in bottom is not covered and is
    // compared on its own.
    bool OnGrid(PieceId id, int x, int y) {
        return At(x, y) == id && Piece(id).currentX == x && Piece(id).currentY == y && Chess().PieceView(id)->currentX == x &&
               Chess().PieceView(id)->currentY == y;
    }
    // Seconds from the start of an undo to its callback, one entry per call. The test of the check
    // marks stores plain numbers instead, to tell two callbacks apart.
    std::vector<float> callbacks;
};

TEST_F(GameHandleTest, UndoOfACaptureAndItsReplyRestoresBothAndTheNewestTrayIcon) {
    for (bool puzzle : {false, true}) {
        SCOPED_TRACE(puzzle ? "puzzle" : "full game");
        const char* fen = "4k3/8/8/3p4/8/8/8/3RK3";
        if (puzzle) BuildPuzzle(fen);
        else BuildGame(fen);
        // Empties both trays, so the lists compared below hold only icons added in this pass. The
        // loop reads the tray again after each removal and ends only because the icon is destroyed
        // at once.
        for (bool tray : {false, true}) {
            while (!Icons(tray).empty()) engine::DestroyImmediate(&host->CaptureTray(tray)->GetChild(0)->Owner());
        }
        // With an older icon in the tray, the test can see which of the two the undo takes.
        AddIcon(false, "old");
        const PieceId rook = At(3, 0);
        const PieceId pawn = At(3, 4);
        const PieceId king = At(4, 7);
        PlayMove({3, 0}, {3, 4}, false);  // the rook takes the pawn
        PlayMove({4, 7}, {4, 6}, true);   // the computer's reply
        EXPECT_EQ(Icons(false), (std::vector<std::string>{"new", "old"}));
        // Read after both moves, so two less is the count from before them.
        const int counter = State().UserMoveItemNumber;
        host->givenBack = 0;
        Undo();
        EXPECT_TRUE(OnGrid(rook, 3, 0));
        EXPECT_TRUE(OnGrid(pawn, 3, 4));
        EXPECT_TRUE(OnGrid(king, 4, 7));
        EXPECT_EQ(At(4, 6), kNoPiece);
        EXPECT_TRUE(Chess().PieceView(pawn)->Owner().ActiveSelf());
        EXPECT_TRUE(Chess().InViewItems(*Chess().PieceView(pawn)));
        EXPECT_FALSE(Piece(rook).isMoved);
        // The tray icon goes in a full game only; the counters: one move back, two records.
        EXPECT_EQ(Icons(false), puzzle ? (std::vector<std::string>{"new", "old"}) : (std::vector<std::string>{"old"}));
        EXPECT_EQ(host->givenBack, 1);
        EXPECT_EQ(State().UserMoveItemNumber, counter - 2);
        EXPECT_TRUE(Chess()._HistoricalRecords.empty());
        // 0.25 s per record, the callback, then the pieces slid home.
        ASSERT_EQ(callbacks.size(), 1u);
        // Two records at 0.25 s put the callback at 0.5 s. Time advances in frames, hence the two
        // frames of tolerance; the 1e-4 absorbs float rounding.
        EXPECT_NEAR(callbacks[0], 2 * GameHandle::kCancelTime, 2 * kFrame + 1e-4f);
        EXPECT_EQ(Chess().PieceView(rook)->bottom->AnchoredPosition(), (engine::Vector2{3 * kCell, 0}));
    }
}

TEST_F(GameHandleTest, UndoOfCastlingPutsKingAndRookHomeUnmoved) {
    for (int kingX : {6, 2}) {
        SCOPED_TRACE(kingX);
        BuildGame("4k3/8/8/8/8/8/8/R3K2R");
        const PieceId king = At(4, 0);
        const PieceId rook = At(kingX == 6 ? 7 : 0, 0);
        Castle(kingX);
        Undo();  // a single record: the second step does nothing and the callback still runs
        EXPECT_EQ(callbacks.size(), 1u);
        EXPECT_TRUE(OnGrid(king, 4, 0));
        EXPECT_TRUE(OnGrid(rook, kingX == 6 ? 7 : 0, 0));
        EXPECT_FALSE(Piece(king).isMoved);
        EXPECT_FALSE(Piece(rook).isMoved);
        // Covers the cells the castled pieces stood on, 6 and 5 or 2 and 3, so neither may leave
        // an id behind.
        for (int x : {1, 2, 3, 5, 6}) EXPECT_EQ(At(x, 0), kNoPiece) << x;
        EXPECT_EQ(Chess().PieceView(rook)->bottom->AnchoredPosition(), (engine::Vector2{(kingX == 6 ? 7 : 0) * kCell, 0}));
    }
}

TEST_F(GameHandleTest, UndoOfThePlayersEnPassantRestoresThePassedPawnWithItsFlag) {
    BuildGame("4k3/8/8/3pP3/8/8/8/4K3");
    const PieceId white = At(4, 4);
    const PieceId black = At(3, 4);
    // The flag is true during the capture and cleared before the undo, so the true value found
    // afterwards must have been set by the undo.
    State().Board().Piece(black).isMovedTwoSteps = true;
    PlayMove({4, 4}, {3, 5}, false, true);
    State().Board().Piece(black).isMovedTwoSteps = false;  // as a capture leaves it
    EXPECT_EQ(At(3, 4), kNoPiece);
    Undo();
    EXPECT_TRUE(OnGrid(white, 4, 4));
    EXPECT_TRUE(OnGrid(black, 3, 4));
    EXPECT_TRUE(Piece(black).isMovedTwoSteps);
    EXPECT_EQ(At(3, 5), kNoPiece);
    EXPECT_TRUE(Chess().PieceView(black)->Owner().ActiveSelf());
}

TEST_F(GameHandleTest, UndoOfAPromotionDestroysTheNewPieceAndShowsThePawn) {
    BuildGame("4k3/P7/8/8/8/8/8/4K3");
    const PieceId pawn = At(0, 6);
    PlayMove({0, 6}, {0, 7}, false);
    // The promotion is played out by hand after the pawn's move is recorded: the pawn's view is
    // hidden and dropped from the list, the queen is added on the same cell, and the record is
    // amended to name her.
    PiecesViewItem& pawnView = *Chess().PieceView(pawn);
    pawnView.Owner().SetActive(false);
    Chess().RemoveViewItem(pawnView);
    PiecesViewItem& queen = AddPiece({Item(0, 7), static_cast<int>(ChessType::Queen), true});
    // The undo destroys the queen, after which the plain reference must not be used. The Ref turns
    // false instead and can still be asked.
    engine::Ref<PiecesViewItem> queenRef = &queen;
    Chess()._HistoricalRecords.back().ChessState.Promotion = true;
    Chess()._HistoricalRecords.back().PromotionItem = queen.m_Chessman;
    Undo();
    EXPECT_FALSE(queenRef);
    EXPECT_TRUE(pawnView.Owner().ActiveSelf());
    EXPECT_TRUE(Chess().InViewItems(pawnView));
    EXPECT_TRUE(OnGrid(pawn, 0, 6));
    EXPECT_EQ(At(0, 7), kNoPiece);
}

TEST_F(GameHandleTest, AfterAStalemateOneRecordGoesAndAnEmptyHistoryNeverCallsBack) {
    BuildGame("4k3/8/8/8/8/8/8/R3K3");
    PlayMove({0, 0}, {0, 1}, false);
    PlayMove({4, 7}, {4, 6}, true);
    // With this flag set only the newest record, the computer's move, is taken back. The player's
    // move from (0, 0) to (0, 1) stays in the history and gets the trace.
    host->stalemate = true;
    Undo();
    EXPECT_FALSE(host->stalemate);
    ASSERT_EQ(Chess()._HistoricalRecords.size(), 1u);
    EXPECT_TRUE(Cell(0, 0).MoveOld->ActiveSelf());  // the trace of the record now last
    EXPECT_TRUE(Cell(0, 1).MoveNew->ActiveSelf());
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], GameHandle::kCancelTime, 2 * kFrame + 1e-4f);
    // The first of these calls takes the remaining record and the second meets an empty history.
    // Undo clears callbacks each time, so the empty list describes the second call.
    Undo();
    Undo();
    EXPECT_TRUE(callbacks.empty());
    EXPECT_FALSE(Cell(0, 0).MoveOld->ActiveSelf());
}

TEST_F(GameHandleTest, UndoClearsTheMarksThenMarksTheKingInCheckAfterTheCallback) {
    // The undo takes back the last two of the four moves below. That returns the white king to (3,
    // 0) while the black rook stays on (0, 0), with nothing between them in the row.
    BuildGame("r3k3/8/8/8/8/8/8/4K3");
    PlayMove({4, 0}, {3, 0}, false);
    PlayMove({0, 7}, {0, 0}, true);  // check
    PlayMove({3, 0}, {3, 1}, false);
    PlayMove({4, 7}, {4, 6}, true);
    // A mark away from all the pieces. It is checked below before any time is stepped, so it has
    // to go when the undo starts and not when it ends.
    Cell(5, 5).SetBoardViewItemTexture(T::Hint);
    handle->CancelBoardHandle([this] {
        callbacks.push_back(0);
        EXPECT_EQ(Cell(3, 0).GetBoardState(), T::Even);  // not yet marked
    });
    EXPECT_FALSE(Cell(5, 5).IsTips());
    handle->CancelBoardHandle([this] { callbacks.push_back(1); });  // refused while one runs
    EXPECT_TRUE(handle->IsCancelling());
    Step(0.6f);
    EXPECT_EQ(callbacks, std::vector<float>{0});
    EXPECT_FALSE(handle->IsCancelling());
    EXPECT_EQ(Cell(3, 0).GetBoardState(), T::Checkmate);  // the white king, back on (3, 0), in check
}

// ---- conditions ----

TEST_F(GameHandleTest, CastlingNeedsUnmovedPiecesOnTheirCellsFreeAndSafeCellsAndNoCheck) {
    struct Case {
        const char* name;
        const char* fen;
        bool left;
        bool right;
    };
    // Left is the rook on column 0, right the one on column 7. Rooks on d8 and f8 attack (3, 0)
    // and (5, 0), closing both sides; a rook on c8 attacks (2, 0), where the king would land, and
    // closes the left. A rook on b8 attacks (1, 0), which only the castling rook crosses, so both
    // sides stay open.
    const Case cases[] = {
        {"both sides free", "4k3/8/8/8/8/8/8/R3K2R", true, true},
        {"a knight between", "4k3/8/8/8/8/8/8/RN2K1NR", false, false},
        {"a passed cell attacked", "3rkr2/8/8/8/8/8/8/R3K2R", false, false},
        {"only the left passed cell attacked", "2r1k3/8/8/8/8/8/8/R3K2R", false, true},
        {"b1 attacked is no passed cell", "1r2k3/8/8/8/8/8/8/R3K2R", true, true},
        {"in check", "4r1k1/8/8/8/8/8/8/R3K2R", false, false},
        {"no rook on the corner", "4k3/8/8/8/8/8/8/1R2K1R1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildGame(c.fen);
        EXPECT_EQ(handle->Check_RookAndKing_State(true), c.left);
        EXPECT_EQ(handle->Check_RookAndKing_State(false), c.right);
    }
    // A moved king or rook.
    BuildGame("4k3/8/8/8/8/8/8/R3K2R");
    // Sets the flag with the piece still in place, so the refusal rests on isMoved alone. The
    // rook's flag closes its own side; the king's then closes the left side too, which was open
    // just before.
    State().Board().Piece(At(7, 0)).isMoved = true;
    EXPECT_TRUE(handle->Check_RookAndKing_State(true));
    EXPECT_FALSE(handle->Check_RookAndKing_State(false));
    State().Board().Piece(At(4, 0)).isMoved = true;
    EXPECT_FALSE(handle->Check_RookAndKing_State(true));
}

TEST_F(GameHandleTest, APromotedRookNeverCastles) {
    // The right rook is gone and a new rook, registered as the second rook, stands unmoved.
    BuildGame("4k3/8/8/8/8/8/8/R3K3");
    // The diagram has one white rook, so the new one fills the second slot without having moved.
    // Slot and flag would both allow castling; only its cell, (2, 7) instead of the corner, rules
    // it out.
    PiecesViewItem& promoted = AddPiece({Item(2, 7), static_cast<int>(ChessType::Rook), true});
    EXPECT_EQ(State().WhiteRook2(), promoted.m_Chessman);
    EXPECT_FALSE(handle->Check_RookAndKing_State(false));
    // Walked to the corner it has moved.
    MovePiece(promoted.m_Chessman, {7, 0});
    EXPECT_FALSE(handle->Check_RookAndKing_State(false));
    EXPECT_TRUE(handle->Check_RookAndKing_State(true));
}

TEST_F(GameHandleTest, CastlingMarksForASelectedKingOrRook) {
    BuildGame("4k3/8/8/8/8/8/8/R3K2R");
    handle->Slect_Check_RookAndKing_State(ViewAt(4, 0));
    EXPECT_EQ(Cell(0, 0).GetBoardState(), T::Castling);
    EXPECT_EQ(Cell(7, 0).GetBoardState(), T::Castling);
    // Clears the marks of the king's selection, so what follows comes from selecting the rook.
    Chess().dispatcher.DispatchMessage(ECustomMessageType::ResertBoardState);
    handle->Slect_Check_RookAndKing_State(ViewAt(7, 0));
    EXPECT_EQ(Cell(4, 0).GetBoardState(), T::Castling);
    // No valid column, so the 0 and 7 below show that the call wrote the rook's column, whichever
    // of king and rook is passed first.
    int rookX = -1;
    EXPECT_TRUE(handle->CheckRookAndKing_State(ViewAt(4, 0), ViewAt(0, 0), rookX));
    EXPECT_EQ(rookX, 0);
    EXPECT_TRUE(handle->CheckRookAndKing_State(ViewAt(7, 0), ViewAt(4, 0), rookX));
    EXPECT_EQ(rookX, 7);
    EXPECT_FALSE(handle->CheckRookAndKing_State(ViewAt(7, 0), ViewAt(0, 0), rookX));
    // In check nothing is marked.
    BuildGame("4k3/8/8/8/8/8/4r3/R3K2R");
    handle->Slect_Check_RookAndKing_State(ViewAt(4, 0));
    // The resting state of this cell. The name does not follow x + y: (0, 0) rests at OddNumber,
    // while (3, 0) and (4, 7) rest at Even.
    EXPECT_EQ(Cell(0, 0).GetBoardState(), T::OddNumber);
}

TEST_F(GameHandleTest, EnPassantNeedsAnOpponentPawnJustDoubleSteppedAndASafeKing) {
    struct Case {
        const char* name;
        const char* fen;
        bool flag;
        bool open;
    };
    // The capture takes two pawns off row 4 at once. In the fourth case that opens the row from
    // the rook on (7, 4) to the king on (0, 4), so the move is refused; in the fifth the knight on
    // (5, 4) still blocks it.
    const Case cases[] = {
        {"an opponent pawn after its double step", "4k3/8/8/3pP3/8/8/8/4K3", true, true},
        {"without the two-step flag", "4k3/8/8/3pP3/8/8/8/4K3", false, false},
        {"an own pawn", "4k3/8/8/3PP3/8/8/8/4K3", true, false},
        {"the king left open along the row", "4k3/8/8/K2pP2r/8/8/8/8", true, false},
        {"the row closed by another piece", "4k3/8/8/K2pPN1r/8/8/8/8", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildGame(c.fen);
        State().Board().Piece(At(3, 4)).isMovedTwoSteps = c.flag;
        MoveGrid allowed;
        handle->CheckCapturePawn_State(ViewAt(4, 4), allowed);
        EXPECT_EQ(allowed.Get(3, 5), c.open);
        // The count shows that this call adds the en passant cell alone; the pawn's ordinary step
        // to (4, 5) is not among its results.
        EXPECT_EQ(allowed.Count(), c.open ? 1 : 0);
    }
    // The capture is told apart and its pawn found.
    BuildGame("4k3/8/8/3pP3/8/8/8/4K3");
    EXPECT_TRUE(GameHandle::UserCheckCapturePawn_State(ViewAt(4, 4), nullptr, Item(4, 4), Item(3, 5), false));
    EXPECT_FALSE(GameHandle::UserCheckCapturePawn_State(ViewAt(4, 4), nullptr, Item(4, 4), Item(3, 5), true));
    EXPECT_FALSE(GameHandle::UserCheckCapturePawn_State(ViewAt(4, 4), nullptr, Item(4, 4), Item(4, 5), false));
    // The taken pawn stands in the target's column and the start's row, here (3, 4).
    EXPECT_EQ(handle->GetCapturePawnItem(Item(4, 4), Item(3, 5)), &ViewAt(3, 4));
}

TEST_F(GameHandleTest, CheckMarksAndTheHintPath) {
    BuildGame("4k3/8/8/8/8/8/8/4K2r");
    handle->CheckBornAndPiecesState();
    EXPECT_EQ(Cell(4, 0).GetBoardState(), T::Checkmate);
    EXPECT_EQ(Cell(4, 7).GetBoardState(), T::Even);

    BuildPuzzle("4k3/8/8/8/8/8/8/R3K3");
    // True means the player has left the hint line. The first move follows it and the reply in
    // between is not held against the hints; the second goes to (0, 6) where the hint names (1,
    // 7).
    std::vector<HintMovesItem> hints = {{Item(0, 0), Item(0, 7)}, {Item(0, 7), Item(1, 7)}};
    EXPECT_FALSE(handle->CheckMove_Handle(hints));
    PlayMove({0, 0}, {0, 7}, false);
    PlayMove({4, 7}, {4, 6}, true);
    EXPECT_FALSE(handle->CheckMove_Handle(hints));
    PlayMove({0, 7}, {0, 6}, false);
    EXPECT_TRUE(handle->CheckMove_Handle(hints));
    EXPECT_TRUE(handle->CheckMove_Handle(std::vector<HintMovesItem>{hints[0]}));  // beyond the hint moves
}

TEST_F(GameHandleTest, TheSearchDecidesByDifficulty) {
    BuildGame("4k3/8/8/8/8/8/8/4K3", hub::GameDifficulty::Medium);
    // On Medium the search is used at counts 0, 3 and 6. The loop leaves the count at 7, where
    // Medium says no, so the yes for Hard below comes from the difficulty.
    for (int count = 0; count <= 7; ++count) {
        State().UserMoveItemNumber = count;
        EXPECT_EQ(handle->CheckUseAI(), count % 3 == 0) << count;
    }
    State().Difficulty = hub::GameDifficulty::Hard;
    EXPECT_TRUE(handle->CheckUseAI());
    State().Difficulty = hub::GameDifficulty::None;
    EXPECT_FALSE(handle->CheckUseAI());
    State().Difficulty = hub::GameDifficulty::Easy;
    EXPECT_FALSE(handle->CheckUseAI());
    // The rook on (4, 0) checks the black king on (4, 7), and a king in check gets the search even
    // on Easy.
    BuildGame("4k3/8/8/8/8/8/8/4R1K1", hub::GameDifficulty::Easy);
    EXPECT_TRUE(handle->CheckUseAI());
}

TEST_F(GameHandleTest, ThinkTimesStayWithinTheirBoundsAndAreNoneInPuzzles) {
    struct Case {
        hub::GameDifficulty difficulty;
        bool puzzle;
        float low;
        float high;
    };
    const Case cases[] = {
        {hub::GameDifficulty::Easy, false, 0.5f, 1.5f},   {hub::GameDifficulty::Medium, false, 0.5f, 1.75f},
        {hub::GameDifficulty::Hard, false, 0.5f, 2.0f},   {hub::GameDifficulty::None, false, 0.5f, 1.0f},
        {hub::GameDifficulty::Hard, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        for (float t : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.difficulty)) + (c.puzzle ? " puzzle" : "") + " t=" + std::to_string(t));
            if (c.puzzle) BuildPuzzle("4k3/8/8/8/8/8/8/4K3", true, c.difficulty);
            else BuildGame("4k3/8/8/8/8/8/8/4K3", c.difficulty);
            // The scripted draw returns one end of its range, so 0 must give the lower bound of
            // the think time and 1 the upper.
            handle->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{t}, std::vector<int>{}));
            host->played.clear();
            const float start = engine::Time::TimeSinceStart();
            // Starts the think time; the move is then set and handed over in the same frame. The
            // delay is therefore measured from here.
            handle->Aistate_Start(false);
            handle->SetObject(At(4, 7), 4, 6);
            handle->AiState_Handle();
            // Longer than the longest bound, 2.0 s on Hard.
            Step(2.5f);
            ASSERT_EQ(host->played.size(), 1u);
            EXPECT_EQ(host->played[0].piece, At(4, 7));
            const float expected = t == 0 ? c.low : c.high;
            // A puzzle has no think time, yet the move is expected one frame later, so the
            // expected value is never below kFrame.
            EXPECT_NEAR(host->played[0].time - start, std::max(expected, kFrame), 2 * kFrame + 1e-4f);
        }
    }
    // A move handed over after the think time is played at once; a resignation ends the game.
    handle->AiState_Handle();
    EXPECT_EQ(host->played.size(), 2u);
    // With this flag set the handover reports a loss to the host instead of playing a move, and
    // clears the flag so that it counts once.
    handle->AIFailState = true;
    handle->AiState_Handle();
    EXPECT_EQ(host->fails, 1);
    EXPECT_FALSE(handle->AIFailState);
}

}  // namespace
}  // namespace games::chess::test
