// The water-sort board and tubes from the shipped panel template, on the virtual clock: the
// moments of a pour, the rows, the side a pour comes from, taps that select, switch, pour or do
// nothing, the stuck report, undo, and a restart in the middle of a pour.
#include "tests/games/levels/watersort/water_sort_world.h"

#include <cmath>

namespace games::watersort::test {
namespace {

using V = std::vector<int>;

float ZAngle(const engine::Transform& t) {
    const float z = t.LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

class BottleBoardTest : public WaterSortWorld {
protected:
    void OpenLevel(const std::string& tubes) {
        UseLevels({tubes});
        ASSERT_NE(Open(), nullptr);
        ASSERT_NE(board, nullptr);
    }
    float RestY(int i) { return Tube(i).GetTransform().LocalPosition().y; }
    // The board of the open panel starts the level of these tubes.
    void Start(const std::string& tubes) {
        UseLevels({tubes});
        if (!panel) {
            ASSERT_NE(Open(), nullptr);
        }
        board->InitGame(*WaterSortConfigs::S().GetLevelItem(hub::GameDifficulty::Easy, 1), false, false, false, panel->sortOrder());
    }
};

TEST_F(BottleBoardTest, APourOfTwoFromThreeChangesTheDataAtItsMoments) {
    OpenLevel("0112" "0000" "0022");
    const float restY = RestY(0);
    Tap(0);
    Advance(0.2f);
    EXPECT_NEAR(RestY(0), restY + Tube(0).liftdistance, 0.01f) << "lifted";
    Tap(1);
    // At once: the counts and the target's slots; the source keeps its colours until the end.
    EXPECT_EQ(Ids(Tube(1).Contents()), (V{0, 0, 1, 1}));
    EXPECT_EQ(Tube(1).Contents().Units(), 2);
    EXPECT_EQ(Ids(Tube(0).Contents()), (V{0, 1, 1, 2}));
    EXPECT_EQ(Tube(0).Contents().Units(), 1);
    EXPECT_TRUE(Tube(0).GetState(PourWaterState::PourWater));
    EXPECT_TRUE(Tube(1).GetState(PourWaterState::CatchWater));
    EXPECT_EQ(board->Selected(), -1);

    // Tube 1 is at position 1 of 3, so the pour comes from its left: a clockwise tilt to
    // rotationValues[3 - 1 units left] by the end of the 0.4 s move, and then the stream.
    Advance(0.35f);
    EXPECT_FALSE(Tube(0).stream->Owner().ActiveSelf());
    Advance(0.07f);
    EXPECT_NEAR(ZAngle(Tube(0).GetTransform()), -static_cast<float>(Tube(0).rotationValues[2]), 1.0f);
    EXPECT_TRUE(Tube(0).stream->Owner().ActiveSelf());
    Advance(0.38f);  // 0.8 s: "_SARM" has reached 0.86
    EXPECT_NEAR(Tube(0).Fill()->GetFloat("_SARM"), 0.86f, 0.01f);
    Advance(0.56f);  // 1.36 s: not back yet
    EXPECT_EQ(Ids(Tube(0).Contents()), (V{0, 1, 1, 2}));
    EXPECT_TRUE(WaterSortDataManager::GetRetreat());
    Advance(0.07f);  // 1.43 s: at rest, emptied, recorded
    EXPECT_EQ(Ids(Tube(0).Contents()), (V{0, 0, 0, 2}));
    EXPECT_TRUE(Tube(0).GetState(PourWaterState::Normal));
    EXPECT_NEAR(RestY(0), restY, 0.01f);
    EXPECT_NEAR(ZAngle(Tube(0).GetTransform()), 0, 0.01f);
    ASSERT_EQ(WaterSortDataManager::Count(), 1u);
    const OperationEvent record = *WaterSortDataManager::UserRetreat();
    EXPECT_EQ(record.BottleID, 0);
    EXPECT_EQ(record.TargetBottleID, 1);
    EXPECT_EQ(record.WaterNumber, 2);

    // Undo of the pour puts both tubes back at once.
    board->OnBackStep(record);
    EXPECT_EQ(Ids(Tube(0).Contents()), (V{0, 1, 1, 2}));
    EXPECT_EQ(Ids(Tube(1).Contents()), (V{0, 0, 0, 0}));
    EXPECT_EQ(Tube(0).Contents().Units(), 3);
    EXPECT_EQ(Tube(1).Contents().Units(), 0);
    EXPECT_FLOAT_EQ(Tube(1).Fill()->GetFloat("_FillAmount"), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(BottleBoardTest, RowsForTwoToSevenTubesAndTheExtraTube) {
    struct Case {
        int tubes, top, bottom;
    };
    for (const Case c : {Case{2, 2, 0}, Case{5, 5, 0}, Case{6, 3, 3}, Case{7, 4, 3}}) {
        SCOPED_TRACE(c.tubes);
        std::string d;
        for (int i = 0; i < c.tubes; ++i) d += i % 2 ? "0000" : "0011";
        Start(d);
        EXPECT_EQ(board->TubesInRow(0), c.top);
        EXPECT_EQ(board->TubesInRow(1), c.bottom);
        // The top row holds the first tubes, in order.
        EXPECT_EQ(board->Handle(0)->GetTransform().Parent(), &board->line1->GetTransform());
        EXPECT_EQ(board->Handle(c.tubes - 1)->GetTransform().Parent(),
                  c.bottom ? &board->line2->GetTransform() : &board->line1->GetTransform());
        if (c.tubes == 2) {
            const float gap = board->Handle(1)->GetTransform().LocalPosition().x - board->Handle(0)->GetTransform().LocalPosition().x;
            EXPECT_GT(gap, BottleBoard::kPairSpacing) << "two tubes stand apart";
        }
        if (c.tubes == 5) {
            board->AddBottles();
            EXPECT_EQ(board->TubesInRow(0), 3);
            EXPECT_EQ(board->TubesInRow(1), 3);
            EXPECT_EQ(board->Handle(5)->Contents().Units(), 0);
        }
    }
}

TEST_F(BottleBoardTest, APourComesFromTheTargetsRightInTheFirstHalfOfARowElseFromItsLeft) {
    struct Case {
        std::string level;
        int source, target;
        bool fromLeft;
    };
    const Case cases[] = {
        {"0111" "0000" "0000" "0001", 0, 1, false},  // row of four: positions 0 and 1 from the right
        {"0111" "0000" "0000" "0001", 0, 2, true},   // 2 and 3 from the left
        {"0000" "0000" "0000" "0001" "0111", 4, 1, false},  // row of five: 0 and 1 from the right
        {"0111" "0000" "0000" "0001" "0000", 0, 2, true},   // 2 to 4 from the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + " " + std::to_string(c.target));
        Start(c.level);
        Tap(c.source);
        Advance(0.2f);
        Tap(c.target);
        Advance(0.45f);
        const float sx = Tube(c.source).GetTransform().Position().x;
        const float tx = Tube(c.target).GetTransform().Position().x;
        EXPECT_EQ(sx < tx, c.fromLeft);
        EXPECT_EQ(ZAngle(Tube(c.source).GetTransform()) < 0, c.fromLeft) << "tilted toward the target";
        Advance(1.2f);
    }
}

TEST_F(BottleBoardTest, TapsSelectSwitchPourOrDoNothing) {
    OpenLevel("0000" "1111" "0111" "0122" "0332");
    Tap(0);
    EXPECT_EQ(board->Selected(), -1) << "an empty tube selects nothing";
    Tap(1);
    EXPECT_EQ(board->Selected(), -1) << "nor does a complete one";

    const float rest = RestY(2);
    Tap(2);
    Advance(0.2f);
    EXPECT_EQ(board->Selected(), 2);
    Tap(1);  // complete: nothing, the selection stays lifted
    Advance(0.2f);
    EXPECT_EQ(board->Selected(), 2);
    EXPECT_NEAR(RestY(2), rest + Tube(2).liftdistance, 0.01f);

    Tap(4);  // another top colour without room for the run: the selection moves there
    Advance(0.2f);
    EXPECT_EQ(board->Selected(), 4);
    EXPECT_NEAR(RestY(2), rest, 0.01f);
    Tap(4);  // the same tube again: lowered, nothing selected
    Advance(0.2f);
    EXPECT_EQ(board->Selected(), -1);

    // Three reds onto a red top with one free slot: one moves, two stay.
    Pour(2, 3);
    EXPECT_EQ(Ids(Tube(2).Contents()), (V{0, 0, 1, 1}));
    EXPECT_EQ(Ids(Tube(3).Contents()), (V{1, 1, 2, 2}));
    EXPECT_EQ(Tube(2).Contents().Units(), 2);
    EXPECT_EQ(Tube(3).Contents().Units(), 4);
}

TEST_F(BottleBoardTest, ThePourThatLeavesNoWayOutReportsStuckAndTheLevelGoesOn) {
    OpenLevel("0033" "0023" "3313");
    std::vector<bool> reports;
    board->OnGameFinish.Add(engine::Delegate<void(bool)>([&reports](bool solved) { reports.push_back(solved); }));
    Pour(2, 0);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(panel->gameState, hub::GameState::Gaming);
    EXPECT_TRUE(Tube(0).IsSuccess()) << "the completed tube's effect played";
}

TEST_F(BottleBoardTest, UndoKeepsALiftedTubeLifted) {
    OpenLevel("0011" "0000" "0122");
    Pour(0, 1);
    const float rest = RestY(2);
    Tap(2);
    Advance(0.2f);
    board->OnBackStep(*WaterSortDataManager::UserRetreat());
    Advance(0.2f);
    EXPECT_EQ(board->Selected(), 2);
    EXPECT_NEAR(RestY(2), rest + Tube(2).liftdistance, 0.01f);
    EXPECT_EQ(Ids(Tube(0).Contents()), (V{0, 0, 1, 1}));
    // The run read when it was lifted still pours.
    Tap(1);
    Advance(1.6f);
    EXPECT_EQ(Ids(Tube(1).Contents()), (V{0, 0, 0, 1}));
}

TEST_F(BottleBoardTest, ARestartInTheMiddleOfAPourLeavesNoRecordAndNoCheck) {
    OpenLevel("0011" "0000" "0122");
    std::vector<bool> reports;
    board->OnGameFinish.Add(engine::Delegate<void(bool)>([&reports](bool solved) { reports.push_back(solved); }));
    Tap(0);
    Advance(0.2f);
    Tap(1);
    Advance(0.6f);
    panel->OnResetClick();
    Advance(2);
    EXPECT_TRUE(WaterSortDataManager::GetRetreat());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Ids(Tube(0).Contents()), (V{0, 0, 1, 1}));
    EXPECT_EQ(Ids(Tube(1).Contents()), (V{0, 0, 0, 0}));
    EXPECT_TRUE(Tube(0).GetState(PourWaterState::Normal));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace games::watersort::test
