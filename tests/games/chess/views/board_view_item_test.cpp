// Cell marks: the plain colours by parity, the states and their colours, the hint and check marks
// that survive repaints and the tap reset, the move dot, the vibration of a check mark, the move
// trace and the second face of the 3D style.
#include "games/chess/views/board_view_item.h"

#include "games/chess/views/data_handle.h"
#include "tests/games/chess/chess_world.h"

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

using T = BoardItemType;

// Channels are given as 0 to 255 and divided into floats, with alpha fixed at 1. The tests compare
// colours for exact equality, so the view must reach its values by the same division.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Builds twelve cells on rows 0, 1 and 3 of columns 0 to 3. No view exists on row 2, so a test
// must not ask for one there.
class BoardViewItemTest : public ChessWorld {
protected:
    BoardViewItemTest() {
        // The bot game selects the 3D style and has to come before the cells are made, since they
        // take their look from it.
        State().PlayMachineBattleGame(hub::GameDifficulty::Hard);
        // The commas join three calls into one loop body. The last argument is true for row 0
        // alone, which makes those cells the lower edge.
        for (int x = 0; x < 4; ++x) AddCell(x, 0, true), AddCell(x, 1, false), AddCell(x, 3, false);
    }
    static engine::Color Face(const BoardViewItem& cell) { return cell.MainBackTexture->GetColor(); }
    static bool Dot(const BoardViewItem& cell) { return cell.MoveStateImage->ActiveSelf(); }
    // An empty parameter list is the full reset, which also drops hint and check marks.
    void ResetAll(MsgParams params = {}) { Chess().dispatcher.DispatchMessage(ECustomMessageType::ResertBoardState, params); }
    // Passing Hint as the first parameter asks for the gentler reset: selection, capture marks and
    // dots go, while hint and check marks come back in their own colour.
    void TapReset() { ResetAll({static_cast<int>(T::Hint)}); }
};

TEST_F(BoardViewItemTest, PlainCellsTakeTheirColourByParity) {
    // The state names run against the sum of the coordinates: (0, 0) with sum 0 reports OddNumber,
    // and (1, 0) with sum 1 reports Even.
    EXPECT_EQ(Cell(0, 0).GetBoardState(), T::OddNumber);
    EXPECT_EQ(Face(Cell(0, 0)), Rgb(237, 214, 176));
    EXPECT_EQ(Cell(0, 0).DownImage->GetColor(), Rgb(199, 159, 129));
    EXPECT_EQ(Cell(1, 0).GetBoardState(), T::Even);
    EXPECT_EQ(Face(Cell(1, 0)), Rgb(198, 167, 140));
    EXPECT_EQ(Cell(1, 0).DownImage->GetColor(), Rgb(120, 89, 66));
    EXPECT_FALSE(Cell(0, 0).MoveOld->ActiveSelf());
    EXPECT_FALSE(Cell(0, 0).NewState->Owner().ActiveSelf());
}

// Each row: marks made in order on one plain cell, then the state, face, hint flag and dot.
TEST_F(BoardViewItemTest, MarkSequences) {
    // The plain colour is the one for cell (2, 0), whose sum is 2; moving the test to a
    // neighbouring cell would need the other plain colour and the Even state.
    const engine::Color plain = Rgb(237, 214, 176), selected = Rgb(26, 178, 54), hint = Rgb(43, 155, 203),
                        red = Rgb(233, 63, 63), castling = Rgb(253, 168, 75);
    // The reset steps have names of their own because an enumerator called TapReset would hide the
    // fixture's method inside this test.
    enum Op { Hint, Selected, CanMove, CanEat, Checkmate, Castling, TapResetOp, FullReset };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        T state;
        engine::Color face;
        bool tips;
        bool dot;
    };
    // State and face are separate columns because they can differ. After Hint and then Selected
    // the cell still reports Hint but is painted green, and that kept state is what lets the tap
    // reset bring the blue back. The tips flag is true for a check mark as well as for a hint.
    const std::vector<Case> cases = {
        {"selected", {Selected}, T::Selected, selected, false, false},
        {"a move dot keeps the state and colours", {CanMove}, T::OddNumber, plain, false, true},
        {"a capture cell", {CanEat}, T::CanEat, red, false, false},
        {"castling", {Castling}, T::Castling, castling, false, false},
        {"selecting hides the dot", {CanMove, Selected}, T::Selected, selected, false, false},
        {"hint then selected shows selected over the kept hint", {Hint, Selected}, T::Hint, selected, true, false},
        {"hint, selected, tap reset: the hint again", {Hint, Selected, TapResetOp}, T::Hint, hint, true, false},
        {"hint, selected, full reset: plain", {Hint, Selected, FullReset}, T::OddNumber, plain, false, false},
        {"a hint cell asked for a capture shows the hint", {Hint, CanEat}, T::Hint, hint, true, false},
        {"check, then selected, then tap reset", {Checkmate, Selected, TapResetOp}, T::Checkmate, red, true, false},
        {"a hint keeps the dot it had", {CanMove, Hint}, T::Hint, hint, true, true},
        {"the tap reset hides the dot of a hint cell", {CanMove, Hint, TapResetOp}, T::Hint, hint, true, false},
        {"the tap reset clears a plain mark", {Selected, CanMove, TapResetOp}, T::OddNumber, plain, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one cell, and a hint or check mark would outlive a tap reset, so each
        // case starts from a full reset.
        ResetAll();
        BoardViewItem& cell = Cell(2, 0);
        for (Op op : c.ops) {
            switch (op) {
                case Hint: cell.SetBoardViewItemTexture(T::Hint); break;
                case Selected: cell.SetBoardViewItemTexture(T::Selected); break;
                case CanMove: cell.SetBoardViewItemTexture(T::CanMove); break;
                case CanEat: cell.SetBoardViewItemTexture(T::CanEat); break;
                case Checkmate: cell.SetBoardViewItemTexture(T::Checkmate); break;
                case Castling: cell.SetBoardViewItemTexture(T::Castling); break;
                case TapResetOp: TapReset(); break;
                case FullReset: ResetAll(); break;
            }
        }
        EXPECT_EQ(cell.GetBoardState(), c.state);
        EXPECT_EQ(Face(cell), c.face);
        EXPECT_EQ(cell.IsTips(), c.tips);
        EXPECT_EQ(Dot(cell), c.dot);
    }
}

TEST_F(BoardViewItemTest, ACheckMarkVibratesEveryTime) {
    Cell(1, 1).SetBoardViewItemTexture(T::Checkmate);
    // Marking a cell that already shows check must vibrate again, so the view may not skip a
    // repeated state.
    Cell(1, 1).SetBoardViewItemTexture(T::Checkmate);
    Cell(2, 1).SetBoardViewItemTexture(T::Hint);
    Cell(2, 1).SetBoardViewItemTexture(T::Checkmate);
    Cell(2, 1).SetBoardViewItemTexture(T::Selected);
    // Three calls ask for Checkmate: two on (1, 1) and one on (2, 1). The hint and the selection
    // add nothing, and the earlier hint does not swallow the vibration.
    EXPECT_EQ(m_Capture.Count("vibrate: constant"), 3);
    EXPECT_EQ(Face(Cell(2, 1)), Rgb(26, 178, 54));
}

TEST_F(BoardViewItemTest, TheMoveTraceMarksStartAndEndAndClearsWithoutArguments) {
    // The parameters are start x, start y, end x, end y, so the move runs from (3, 1) to (3, 3).
    Chess().dispatcher.DispatchMessage(ECustomMessageType::MoveTrace, {3, 1, 3, 3});
    // The message reaches all cells and each compares the coordinates with its own, so the loop
    // also proves that the other ten stay unmarked.
    for (const auto& cell : Chess().BoardViewItemList) {
        SCOPED_TRACE(std::to_string(cell->BoardX()) + "," + std::to_string(cell->BoardY()));
        const bool start = cell->BoardX() == 3 && cell->BoardY() == 1;
        const bool end = cell->BoardX() == 3 && cell->BoardY() == 3;
        EXPECT_EQ(cell->MoveOld->ActiveSelf(), start);
        EXPECT_EQ(cell->MoveNew->ActiveSelf(), end);
    }
    // Without parameters there is no start or end to match, and both marks are switched off.
    Chess().dispatcher.DispatchMessage(ECustomMessageType::MoveTrace);
    for (const auto& cell : Chess().BoardViewItemList) {
        EXPECT_FALSE(cell->MoveOld->ActiveSelf());
        EXPECT_FALSE(cell->MoveNew->ActiveSelf());
    }
}

TEST_F(BoardViewItemTest, TheSecondFaceShowsOnLowerEdgeCellsInThe3DStyleOnly) {
    EXPECT_TRUE(Cell(0, 0).DownImage->Owner().ActiveSelf());
    EXPECT_TRUE(Cell(0, 0).shadown->ActiveSelf());
    EXPECT_FALSE(Cell(0, 1).DownImage->Owner().ActiveSelf());
    State().PlayTwoPlayerGame();
    // PlayTwoPlayerGame changes the view type to 2D in the state; the cells pick the new style up
    // when this message reaches them.
    Chess().dispatcher.DispatchMessage(ECustomMessageType::RefreshPiecesImage);
    EXPECT_FALSE(Cell(0, 0).DownImage->Owner().ActiveSelf());
    EXPECT_FALSE(Cell(0, 0).shadown->ActiveSelf());
}

}  // namespace
}  // namespace games::chess::test
