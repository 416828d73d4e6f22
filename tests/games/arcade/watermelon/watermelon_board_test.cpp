// The fruit box under headless physics: the templates, merges and their points, the line test,
// one held fruit at a time, the clamp against the walls, the aim ray and its dots, and the tools.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody_2d.h"
#include "hub/save_data.h"
#include "tests/games/arcade/watermelon/watermelon_world.h"

namespace games::watermelon::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;

// Drives the page and its box through touches, tool clicks and frames, then reads back the score,
// the held fruit and the released ones. Open() comes first because it sets panel, board and draw;
// where play is needed, NewGame() then restarts the game and runs 0.1 s so that a fruit is held.
// Place() adds released fruits at chosen box points, so merges and tools can be tried without
// aiming. Time passes just while Advance or Step runs, so the waits are part of what is tested.
// The list behind Fruits() holds the held fruit too, which is why ReleasedLevels() filters on
// IsDrop.
class WatermelonBoardTest : public WatermelonWorld {};

// The radius of a level's fruit, box units.
float RadiusOf(int level) {
    const engine::SceneObject* t = WatermelonGameMgr::S().GetFruitTemplate(level);
    // A level with no template gives 0, which would put a fruit placed at kFloor + RadiusOf with
    // its centre on the floor.
    return t ? t->GetComponent<Fruit>()->HalfWidth() : 0;
}

TEST_F(WatermelonBoardTest, TemplatesLoadByLevelAndTheBiggestFitsBetweenTheWalls) {
    ASSERT_TRUE(Open());
    float last = 0;
    for (int level = 1; level <= kMaxFruitLevel; ++level) {
        const engine::SceneObject* t = WatermelonGameMgr::S().GetFruitTemplate(level);
        ASSERT_TRUE(t) << level;
        const Fruit* f = t->GetComponent<Fruit>();
        ASSERT_TRUE(f) << level;
        EXPECT_EQ(f->level, level);
        EXPECT_TRUE(t->CompareTag("Fruit")) << level;
        ASSERT_TRUE(f->body) << level;
        EXPECT_TRUE(f->body->Owner().CompareTag("Fruit")) << level;
        // Starting from 0, this asks for a positive width at level 1 and a strictly larger one at
        // each later level.
        EXPECT_GT(f->HalfWidth(), last) << level;
        last = f->HalfWidth();
    }
    EXPECT_LE(2 * RadiusOf(13), board->Right() - board->Left());
    EXPECT_EQ(WatermelonGameMgr::S().GetFruitTemplate(14), nullptr);
}

TEST_F(WatermelonBoardTest, EqualFruitsMergeWhereTheLowerOneWasAndScore) {
    struct Case {
        int level, points;
    };
    // Points follow the level that is made: two 2s make a 3 and score 3, two 12s make a 13 and
    // score 2000.
    for (const Case c : {Case{1, 1}, Case{2, 3}, Case{12, 2000}}) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(Open());
        NewGame();
        const float r = RadiusOf(c.level);
        Fruit* lower = Place(c.level, 0, kFloor + r);
        // The lower fruit's top is at kFloor + 2r and this one's bottom at kFloor + 2r + 20, so it
        // falls 20 units before they touch.
        Place(c.level, 0, kFloor + 3 * r + 20);
        engine::Vector2 lowerAt = lower->BoxPosition();
        Fruit* merged = nullptr;
        for (int i = 0; i < 200 && !merged; ++i) {
            // Noted before the step, because the merge happens inside it and the new fruit must
            // appear where the lower one last was.
            if (lower) lowerAt = lower->BoxPosition();
            m_Runtime.Step(1.0f / 60);
            for (Fruit* f : Fruits()) {
                // The held fruit is in this list as well; IsDrop keeps it from being taken for the
                // merged one.
                if (f->level == c.level + 1 && f->IsDrop()) merged = f;
            }
        }
        ASSERT_TRUE(merged);
        EXPECT_NEAR(merged->BoxPosition().x, lowerAt.x, 2);
        EXPECT_NEAR(merged->BoxPosition().y, lowerAt.y, 2);
        EXPECT_EQ(board->Score(), c.points);
        EXPECT_EQ(panel->ShownScore(), c.points);
        Advance(1.5f);
        // A single released fruit shows that both sources are gone and that no second merge
        // followed.
        EXPECT_EQ(ReleasedLevels(), std::vector<int>{c.level + 1});
        EXPECT_EQ(WatermelonGameMgr::S().MaxLevel(), c.level + 1);
        Mgr().ClosePanel<WatermelonPanel>();
        Advance(0.3f);
    }
}

TEST_F(WatermelonBoardTest, TwoBiggestFruitsDoNotMerge) {
    ASSERT_TRUE(Open());
    NewGame();
    const float r = RadiusOf(13);
    Place(13, 0, kFloor + r);
    // A gap of 10 makes the two touch soon, so the unchanged pair after 2 s comes from the level
    // limit and not from missing contact.
    Place(13, 0, kFloor + 3 * r + 10);
    Advance(2.0f);
    EXPECT_EQ(ReleasedLevels(), (std::vector<int>{13, 13}));
    EXPECT_EQ(board->Score(), 0);
}

TEST_F(WatermelonBoardTest, FallingThroughTheLineIsNoEndButALandedFruitPushedInEndsItAHundredthLater) {
    ASSERT_TRUE(Open());
    NewGame();
    ASSERT_TRUE(board->HeldFruit());
    const engine::Vector2 at = ScreenOf({0, 0});
    board->OnTouchDown(at);
    board->OnTouchUp(at);
    Advance(2.5f);
    // The released fruit has crossed the line zone on its way down by now, and play goes on
    // because it had not landed yet.
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    Fruit* landed = nullptr;
    for (Fruit* f : Fruits()) {
        // The next fruit may already be held, so the landed one is found by its drop flag.
        if (f->IsDrop()) landed = f;
    }
    ASSERT_TRUE(landed);
    EXPECT_TRUE(landed->IsCollisionGround());
    // Pushed up into the line zone (its centre 160 below the held fruit).
    landed->Rigidbody()->SetVelocity({0, 0});
    landed->SetBoxPosition({0, -160});
    // Two frames are about 0.033 s: the fruit is in the zone but the game has not ended yet. The
    // end must come within the 0.05 s that follow.
    m_Runtime.Step(1.0f / 60);
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    Advance(0.05f);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    // The log line comes later than the state change, so about half a second in all is allowed
    // before it is looked for.
    Advance(0.45f);
    EXPECT_TRUE(Logged("Finished:Watermelon Lost Easy"));
    EXPECT_EQ(hub::SaveData::GetWatermelonScore(), 0);
}

TEST_F(WatermelonBoardTest, ResetSoonAfterAReleaseLeavesOneHeldFruit) {
    ASSERT_TRUE(Open());
    NewGame();
    const engine::Vector2 at = ScreenOf({100, 0});
    board->OnTouchDown(at);
    board->OnTouchUp(at);
    Advance(0.1f);
    // The restart comes 0.1 s after the release, when the next held fruit may still be due. One
    // left over from the old game would appear as a second fruit during the second that follows.
    panel->RestartGame();
    Advance(1.0f);
    ASSERT_EQ(Fruits().size(), 1u);
    EXPECT_EQ(Fruits()[0], board->HeldFruit());
    EXPECT_FALSE(board->HeldFruit()->IsDrop());
}

TEST_F(WatermelonBoardTest, TouchesNearAWallPutTheFruitFlushAgainstIt) {
    ASSERT_TRUE(Open());
    draw->indices = {5};
    NewGame();
    Fruit* held = board->HeldFruit();
    ASSERT_TRUE(held);
    // Read from the fruit itself, since FruitDraw clamps the scripted 5 into whatever range it is
    // asked for.
    const float half = held->HalfWidth();
    // The touch is far outside the box, so the position reached comes from the clamp: the wall
    // plus or minus half the fruit's width.
    board->OnTouchDown(ScreenOf({-2000, 0}));
    Advance(0.5f);
    EXPECT_NEAR(held->BoxPosition().x, board->Left() + half, 0.01f);
    board->OnTouchMove(ScreenOf({2000, 0}));
    Advance(0.1f);
    EXPECT_NEAR(held->BoxPosition().x, board->Right() - half, 0.01f);
    board->OnTouchUp(ScreenOf({2000, 0}));
    Advance(2.0f);
    EXPECT_LE(held->BoxPosition().x + half, board->Right() + 1);
}

TEST_F(WatermelonBoardTest, TheAimRayPassesTheLineZoneAndDotsStopAtTheSurface) {
    ASSERT_TRUE(Open());
    NewGame();
    Advance(0.5f);
    const std::optional<engine::Vector3> floor = board->SurfaceBelow(board->fruit->TransformPoint({0, -150, 0}));
    ASSERT_TRUE(floor);
    // SurfaceBelow returns a world point, so it is turned back into box units before it is
    // compared with kFloor.
    EXPECT_NEAR(board->fruit->InverseTransformPoint(*floor).y, kFloor, 1);
    Place(6, 0, kFloor + RadiusOf(6));
    Advance(0.5f);
    const WatermelonDotLine* aim = board->line.Get();
    ASSERT_TRUE(aim && aim->Shown());
    // The placed fruit rests on the floor, so its top, where the ray now stops, is two radii above
    // kFloor.
    EXPECT_NEAR(aim->MaxHeight(), kFloor + 2 * RadiusOf(6), 3);
    int visible = 0;
    for (const auto& d : aim->Dots()) {
        if (d->Alpha() > 0) ++visible;
        if (d->GetTransform().LocalPosition().y < aim->MaxHeight()) {
            EXPECT_EQ(d->Alpha(), 0);
        }
    }
    // Without this count the loop would also pass if all the dots were hidden.
    EXPECT_GT(visible, 10);
    // Released: nothing held, no dot.
    board->OnTouchDown(ScreenOf({0, 0}));
    board->OnTouchUp(ScreenOf({0, 0}));
    Advance(0.1f);
    for (const auto& d : aim->Dots()) EXPECT_EQ(d->Alpha(), 0);
}

TEST_F(WatermelonBoardTest, BombTakesBothOnesAndTheOldestTwo) {
    ASSERT_TRUE(Open());
    NewGame();
    // The list order is the age order, and the gaps in x keep equal fruits from merging before the
    // bomb.
    const std::pair<int, float> placed[] = {{2, -400}, {1, -240}, {5, -80}, {2, 90}, {1, 250}, {2, 400}};
    std::vector<Fruit*> fruits;
    for (const auto& [level, x] : placed) fruits.push_back(Place(level, x, kFloor + RadiusOf(level)));
    Advance(0.5f);
    panel->OnBombClick();
    EXPECT_EQ(panel->BombUses(), 0);
    EXPECT_TRUE(Logged("Event:Watermelon_Gamepage_Click_Bomb_Suc"));
    // The two 1s go first, then the oldest 2 at x = -400, which leaves 5, 2, 2. The held fruit,
    // also level 1, is not counted: three 1s would have used up the bomb and left all the 2s.
    EXPECT_EQ(ReleasedLevels(), (std::vector<int>{5, 2, 2}));
    EXPECT_TRUE(fruits[0]->Removed());
    EXPECT_FALSE(fruits[3]->Removed());
    Advance(1.5f);
    EXPECT_EQ(board->Score(), 0);
}

TEST_F(WatermelonBoardTest, RainMakesTheHeldAndTheNextFourFruitsLevelFive) {
    ASSERT_TRUE(Open());
    NewGame();
    panel->OnDropClick();
    EXPECT_EQ(panel->DropUses(), 0);
    std::vector<int> held;
    for (int i = 0; i < 6; ++i) {
        Advance(0.1f);
        ASSERT_TRUE(board->HeldFruit()) << i;
        held.push_back(board->HeldFruit()->level);
        // Alternating sides keeps successive fruits apart. Fives on the same side may merge, but
        // the sixth deal is still 1, as FruitDraw gives the lowest Range value and 0 for Value().
        const float x = (i % 2 == 0) ? -300.0f : 300.0f;
        board->OnTouchDown(ScreenOf({x, 0}));
        Advance(0.2f);
        board->OnTouchUp(ScreenOf({x, 0}));
        Advance(0.3f);
    }
    EXPECT_EQ(held, (std::vector<int>{5, 5, 5, 5, 5, 1}));
}

TEST_F(WatermelonBoardTest, HammerWaitsForAReleasedFruitAndANewGameEndsItsMode) {
    ASSERT_TRUE(Open());
    NewGame();
    panel->OnHammerClick();
    // With just the held fruit there is nothing to strike, so the click costs no use, starts no
    // mode and logs no event.
    EXPECT_EQ(panel->HammerUses(), 1);
    EXPECT_FALSE(board->IsHammer());
    EXPECT_FALSE(Logged("Event:Watermelon_Gamepage_Click_Hammer"));
    Fruit* target = Place(3, 0, kFloor + RadiusOf(3));
    Advance(0.3f);
    panel->OnHammerClick();
    EXPECT_TRUE(board->IsHammer());
    // The use is spent on entering the mode, before any fruit is struck.
    EXPECT_EQ(panel->HammerUses(), 0);
    // Touches on the box do nothing in hammer mode.
    Fruit* held = board->HeldFruit();
    board->OnTouchDown(ScreenOf({0, 0}));
    board->OnTouchUp(ScreenOf({0, 0}));
    EXPECT_EQ(board->HeldFruit(), held);
    panel->RestartGame();
    Advance(0.2f);
    EXPECT_FALSE(board->IsHammer());
    EXPECT_FALSE(board->hammer->Owner().ActiveSelf());
    ASSERT_TRUE(board->HeldFruit());
    EXPECT_TRUE(board->HeldFruit()->Owner().GetComponent<engine::Image>()->Enabled());
    board->OnTouchDown(ScreenOf({0, 0}));
    board->OnTouchUp(ScreenOf({0, 0}));
    // The release empties the hand at once; the next fruit comes later. It also shows that touches
    // work again after the mode.
    EXPECT_EQ(board->HeldFruit(), nullptr);
    Advance(0.1f);
    EXPECT_EQ(ReleasedLevels(), std::vector<int>{1});  // the old game's fruit went with it
    (void)target;
}

TEST_F(WatermelonBoardTest, HammerStrikeRemovesTheTappedFruitWithoutPoints) {
    ASSERT_TRUE(Open());
    NewGame();
    Fruit* target = Place(4, -200, kFloor + RadiusOf(4));
    Place(2, 200, kFloor + RadiusOf(2));
    Advance(0.3f);
    panel->OnHammerClick();
    ASSERT_TRUE(board->IsHammer());
    // The tap starts the strike. The fruit is gone within 0.35 s, and the mode has ended 0.2 s
    // after that.
    target->OnFruitClick();
    Advance(0.35f);
    EXPECT_EQ(ReleasedLevels(), std::vector<int>{2});
    Advance(0.2f);
    EXPECT_FALSE(board->IsHammer());
    EXPECT_EQ(board->Score(), 0);
}

TEST_F(WatermelonBoardTest, ARewardAfterTheEndAddsNothing) {
    ASSERT_TRUE(Open());
    NewGame();
    panel->OnBombClick();
    panel->OnBombClick();  // no use left: asks for an advertisement
    ASSERT_TRUE(m_Links->pendingReward);
    m_Links->pendingReward(true);
    Advance(0.1f);
    EXPECT_EQ(panel->BombUses(), 1);
    EXPECT_TRUE(Logged("Event:Watermelon_Gamepage_Click_Bomb_Reward"));
    // Cleared so that the reward event logged above cannot be found by the last check.
    m_Lines.clear();
    panel->OnBombClick();
    panel->OnBombClick();
    ASSERT_TRUE(m_Links->pendingReward);
    // The game ends while the advertisement is pending, so the reward arrives too late and the
    // count stays at 0.
    panel->gameState = GameState::Finished;
    m_Links->pendingReward(true);
    Advance(0.1f);
    EXPECT_EQ(panel->BombUses(), 0);
    EXPECT_FALSE(Logged("Event:Watermelon_Gamepage_Click_Bomb_Reward"));
}

}  // namespace
}  // namespace games::watermelon::test
