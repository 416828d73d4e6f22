// The knife duel's board from the shipped templates on a scripted clock: presets on the rim,
// bounces and sticks found by the physics world, the counts and dots, the touch halves of a friend
// game and two fingers at once, the computer waiting for the planned target, the stump exchange,
// and the end at 20 reported once.
#include <cmath>
#include <numbers>

#include "tests/games/arcade/knife/knife_world.h"

namespace games::knife::test {
namespace {

using hub::GameDifficulty;
using hub::GameModel;
using hub::GameState;

class KnifeBoardTest : public KnifeWorld {};

TEST_F(KnifeBoardTest, PresetKnivesSitOnTheRimAtTheirAngles) {
    // The scripted index 1 picks the second Easy pattern, two presets at 90 and 270 degrees; index
    // 0 would give an empty stump.
    ASSERT_NE(Open(GameModel::Bot, GameDifficulty::Easy, {1}), nullptr);
    EXPECT_EQ(draw->PatternCall(), "Range(0,2)") << "Easy draws from types 1 and 2";
    KnifeStump* stump = board->Stump();
    ASSERT_NE(stump, nullptr);
    EXPECT_EQ(stump->Points(), (std::vector<float>{90, 270}));
    // Presets count below zero, so two of them give -2. A knife that sticks adds one and a bounce
    // adds nothing, which is why the bounce test below ends at -1.
    EXPECT_EQ(stump->GetKnifeCount(), -2);
    ASSERT_EQ(StuckChildren(), 2);
    const engine::Vector3 centre = stump->GetTransform().Position();
    const float radius = centre.y - stump->MinY();
    EXPECT_GT(radius, 0);
    EXPECT_NEAR(stump->MaxY() - centre.y, radius, 1e-4);
    for (int i = 0; i < 2; ++i) {
        // Relies on the children of knifeParent being in the same order as Points().
        const engine::Transform* knife = stump->knifeParent->GetChild(i);
        const float angle = stump->Points()[static_cast<std::size_t>(i)];
        const float a = angle * std::numbers::pi_v<float> / 180;
        EXPECT_NEAR(knife->Position().x, centre.x + radius * std::cos(a), 1e-3);
        EXPECT_NEAR(knife->Position().y, centre.y + radius * std::sin(a), 1e-3);
        // A knife at angle a is rotated by a - 90: 0 at the top (90), 180 at the bottom (270). The
        // remainder folds the difference into -180 to 180, so an engine that reports -180 for 180
        // still passes.
        EXPECT_NEAR(std::remainder(knife->LocalEulerAngles().z - (angle - 90), 360.0f), 0, 1e-2);
        const Knife* k = knife->Owner().GetComponent<Knife>();
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(k->Enter()) << "presets count as stuck";
    }
    EXPECT_EQ(panel->gameState, GameState::None) << "no throws during the countdown";
}

TEST_F(KnifeBoardTest, AFriendGameDrawsFromAllFivePatterns) {
    // Index 4 exists only in the five-pattern Hard list, which a friend game uses although Easy is
    // passed in.
    ASSERT_NE(Open(GameModel::Friend, GameDifficulty::Easy, {4}), nullptr);
    EXPECT_EQ(draw->PatternCall(), "Range(0,5)");
    EXPECT_EQ(board->Stump()->Points(), (std::vector<float>{45, 90, 135, 225, 270, 315}));
    EXPECT_EQ(StuckChildren(), 6);
}

TEST_F(KnifeBoardTest, AKnifeOntoAStuckKnifeBouncesEmptiesItsDotAndIsBackInThePoolLater) {
    ASSERT_NE(Open(GameModel::Friend, GameDifficulty::Easy, {1}), nullptr);  // presets at 90 and 270
    StartStill();
    ASSERT_EQ(panel->gameState, GameState::Gaming);
    // Taken before the throw, because the throw makes the next knife and WaitingKnife would then
    // return that one.
    Knife* knife = board->WaitingKnife(true);
    ASSERT_NE(knife, nullptr);
    board->DoPlayTouchRedKnife();
    EXPECT_EQ(board->Duel().Count(true), 7) << "the count falls when the flight ends";
    EXPECT_TRUE(knife->InFlight());
    // The flight takes 0.1 s, so 0.15 s is past the landing but well before the bounced knife goes
    // back to the pool.
    Advance(0.15f);
    EXPECT_EQ(board->Duel().Count(true), 6);
    EXPECT_EQ(board->Duel().RedScore(), 0);
    // The dot index is the count after the landing: 7 falls to 6, so the first knife owns dot 6
    // and the second dot 5.
    const KnifeDot* dot = board->Dots(true)[6].Get();
    EXPECT_FALSE(dot->IsHit());
    EXPECT_EQ(dot->Shown(), dot->empty);
    EXPECT_EQ(knife->GetTransform().Parent(), board->Stump()->flyAnim.Get()) << "bouncing away, not spinning";
    EXPECT_TRUE(Shown(&knife->Owner()));
    Advance(0.7f);
    EXPECT_TRUE(Shown(&knife->Owner())) << "0.85 s after the throw";
    Advance(0.1f);
    EXPECT_FALSE(Shown(&knife->Owner())) << "back in the pool 0.8 s after the bounce";
    EXPECT_FALSE(knife->InFlight());

    // Bare wood: the next knife (made at the throw) sticks, scores and marks its dot.
    board->Stump()->Turn(45);
    Knife* second = board->WaitingKnife(true);
    ASSERT_NE(second, nullptr);
    ThrowAndLand(true);
    EXPECT_TRUE(second->Enter());
    EXPECT_EQ(second->GetTransform().Parent(), board->Stump()->knifeParent.Get());
    EXPECT_EQ(board->Duel().RedScore(), 1);
    EXPECT_EQ(panel->RedScore->GetText(), "1");
    EXPECT_TRUE(board->Dots(true)[5]->IsHit());
    EXPECT_EQ(board->Stump()->GetKnifeCount(), -1);
}

TEST_F(KnifeBoardTest, InAFriendGameTheUpperHalfThrowsBlueHalfHeightRedAndTwoFingersThrowBoth) {
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    const float half = static_cast<float>(engine::GetScreen().Height()) / 2;
    Advance(0.2f);
    engine::PointerEventData early = TouchAt(half - 100, 0);
    board->OnPointerDown(early);
    EXPECT_TRUE(board->Duel().Ready(true)) << "no throw before Gaming";
    // From here on the page is Gaming and the stump stands still, so the same kind of touch that
    // was refused above now throws.
    StartStill();

    engine::PointerEventData atHalf = TouchAt(half, 0);
    board->OnPointerDown(atHalf);
    EXPECT_FALSE(board->Duel().Ready(true)) << "half height is red's";
    EXPECT_TRUE(board->Duel().Ready(false));
    Advance(0.15f);
    EXPECT_EQ(board->Duel().Count(true), 6);
    EXPECT_EQ(board->Duel().Count(false), 7);
    // Moves red's stuck knife away from the bottom; without the turn red's second knife would hit
    // it, bounce and leave the score at 1.
    board->Stump()->Turn(30);

    engine::PointerEventData red = TouchAt(100, 0), blue = TouchAt(half + 1, 1);
    // Both touches come before time advances, so the two knives are in flight together and one
    // side's throw must not block the other's.
    board->OnPointerDown(red);
    board->OnPointerDown(blue);
    EXPECT_FALSE(board->Duel().Ready(true));
    EXPECT_FALSE(board->Duel().Ready(false));
    Advance(0.15f);
    EXPECT_EQ(board->Duel().Count(true), 5);
    EXPECT_EQ(board->Duel().Count(false), 6);
    EXPECT_EQ(board->Duel().RedScore(), 2);
    EXPECT_EQ(board->Duel().BlueScore(), 1);
    EXPECT_EQ(panel->BlueScore->GetText(), "1");
}

TEST_F(KnifeBoardTest, TheComputerWaitsForBareWoodToHitAndForAKnifeToMiss) {
    struct Case {
        const char* name;
        float draw;        // the plan's draw for a stump with two presets (0.78 on Easy)
        float waitTurn;    // a turn at which the computer waits
        float throwTurn;   // a turn at which it throws
        bool hit;
    };
    // Easy's base of 0.7 is raised by 0.04 for each of the two presets to 0.78, so a draw of 0.77
    // plans a hit and 0.79 a miss. At turn 0 a preset is at the top, where blue's knife lands; at
    // 45 there is bare wood. A planned hit therefore waits at 0 and a planned miss at 45.
    for (const Case& c : {Case{"hit", 0.77f, 0, 45, true}, Case{"miss", 0.79f, 45, 0, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(GameModel::Bot, GameDifficulty::Easy, {1}, {c.draw}), nullptr);
        EXPECT_EQ(board->BotNextHit(), c.hit);
        StartStill();
        board->Stump()->Turn(c.waitTurn);
        // Longer than the computer's longest pause of 999 ms, so only the missing target can be
        // holding the throw back.
        Advance(1.5f);
        EXPECT_TRUE(board->Duel().Ready(false)) << "waiting for its target at the top";
        EXPECT_EQ(board->Duel().Count(false), 7);
        // Turn adds to the present angle, so the difference is passed: +45 for the hit case, -45
        // for the miss case, which brings the preset back to the top.
        board->Stump()->Turn(c.throwTurn - c.waitTurn);
        Advance(0.2f);
        EXPECT_EQ(board->Duel().Count(false), 6);
        EXPECT_EQ(board->Duel().BlueScore(), c.hit ? 1 : 0);
        EXPECT_EQ(board->Dots(false)[6]->IsHit(), c.hit);
    }
}

// Friend game on empty stumps: throws both sides in turn, turning the stump 25 degrees after each
// pair so that no knife lands on another, until each side has `hits` more points; each exchange
// is waited out and the next stump stopped.
class KnifeExchangeTest : public KnifeWorld {
protected:
    // Needs a game that is Gaming with a still, empty stump. The seven pairs of a stump land at
    // offsets 0 to 150 degrees, so red's and blue's knives, which start 180 apart, stay at least
    // 30 degrees from each other.
    void HitsEach(int hits) {
        for (int i = 0; i < hits; ++i) {
            ThrowAndLand(true);
            ThrowAndLand(false);
            if (board->Duel().Count(true) == 0 && board->Duel().Count(false) == 0) {
                // The exchange ends about 2 s after the last landing. The new stump then starts to
                // spin by itself and has to be stopped, or later knives would land at unplanned
                // angles.
                Advance(2.1f);
                Still();
            } else {
                board->Stump()->Turn(25);
            }
        }
    }
};

TEST_F(KnifeExchangeTest, TheLastKnifeOfAStumpBringsTheNextAfterABurstAndASlide) {
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    StartStill();
    KnifeStump* first = board->Stump();
    // Unlike the raw pointer, the reference can be asked after the stump is destroyed, as the last
    // check does.
    const engine::Ref<KnifeStump> firstRef(first);
    for (int i = 0; i < 6; ++i) {
        ThrowAndLand(true);
        ThrowAndLand(false);
        first->Turn(25);
    }
    ThrowAndLand(true);
    EXPECT_EQ(board->ParkedStump(), nullptr) << "not before the last side's seventh knife";
    EXPECT_EQ(board->WaitingKnife(true), nullptr);
    board->DoPlayTouchBlueKnife();
    Advance(0.13f);  // it lands (after 0.1 s): the exchange starts
    KnifeStump* next = board->ParkedStump();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetTransform().LocalPosition().x, KnifeBoard::kParkedX);
    EXPECT_EQ(board->Duel().RedScore(), 7);
    EXPECT_EQ(board->Duel().BlueScore(), 7);
    EXPECT_FALSE(Shown(&first->exitAnim->Owner()));
    // The times here add up from the landing, about 0.03 s before this line: 0.58 s now, then
    // 1.43, 1.68 and 2.13 s. They fall just after the burst, before the slide, within it and after
    // its end.
    Advance(0.55f);
    EXPECT_TRUE(Shown(&first->exitAnim->Owner())) << "the burst 0.5 s after the last landing";
    Advance(0.85f);
    EXPECT_EQ(next->GetTransform().LocalPosition().x, KnifeBoard::kParkedX) << "parked until 1.5 s";
    Advance(0.25f);
    EXPECT_LT(next->GetTransform().LocalPosition().x, KnifeBoard::kParkedX);
    EXPECT_GT(first->GetTransform().LocalPosition().x, -KnifeBoard::kParkedX);
    EXPECT_LT(first->GetTransform().LocalPosition().x, 0) << "both slide";
    // The old stump stays the current one until the slide is over, so Stump() must not change at
    // its start.
    EXPECT_EQ(board->Stump(), first);
    Advance(0.45f);
    ASSERT_EQ(board->Stump(), next);
    EXPECT_EQ(next->GetTransform().LocalPosition().x, 0);
    EXPECT_TRUE(next->Spin().Rotating());
    EXPECT_EQ(board->Duel().Count(true), 7);
    EXPECT_EQ(board->Duel().Count(false), 7);
    for (bool isRed : {true, false}) {
        for (const auto& dot : board->Dots(isRed)) EXPECT_EQ(dot->Shown(), isRed ? dot->red : dot->blue);
        EXPECT_NE(board->WaitingKnife(isRed), nullptr);
    }
    // Leaves the engine frames in which to carry out the destruction before the reference is read.
    Frames(2);
    EXPECT_EQ(firstRef.Get(), nullptr) << "the old stump is gone";
}

TEST_F(KnifeExchangeTest, BothSidesReachingTwentyTogetherReportOneResultRedsLoss) {
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    StartStill();
    // 19 hits are two full stumps (14) and five knives on the third. Two knives a side are left,
    // so the deciding throws empty no stump and no exchange mixes with the end of the game.
    HitsEach(19);
    ASSERT_EQ(board->Duel().RedScore(), 19);
    ASSERT_EQ(board->Duel().BlueScore(), 19);
    // Both knives have to leave before either lands; after red's twentieth point the page is
    // Finished and blue's throw would be refused.
    board->DoPlayTouchRedKnife();
    board->DoPlayTouchBlueKnife();
    Advance(0.15f);
    EXPECT_EQ(board->Duel().RedScore(), 20);
    EXPECT_EQ(board->Duel().BlueScore(), 20) << "a knife in flight still scores";
    EXPECT_EQ(panel->gameState, GameState::Finished);
    board->DoPlayTouchRedKnife();
    // One knife was left after the deciding throw, so the next is in place. Ready staying true
    // shows that the touch was refused by the state and not for want of a knife.
    EXPECT_TRUE(board->Duel().Ready(true)) << "no throws once finished";
    EXPECT_EQ(CountOf("Finished:KnifeThrower Lost Easy"), 0u) << "the result waits half a second";
    Advance(0.5f);
    EXPECT_EQ(CountOf("Finished:KnifeThrower Lost Easy"), 1u);
    // Long enough for a second report, from blue's own twentieth point, to show up if there were
    // one.
    Advance(2.0f);
    EXPECT_EQ(CountOf("Finished:KnifeThrower Lost Easy"), 1u);
    EXPECT_EQ(CountOf("Finished:KnifeThrower Win Easy"), 0u);
}

}  // namespace
}  // namespace games::knife::test
