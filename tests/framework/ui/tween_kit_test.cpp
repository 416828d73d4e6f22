/*
 * Checks the tween helpers and the small animation components by stepping a runtime with fixed
 * frame times and reading the resulting state. Run() turns seconds into frames, and most runs go
 * slightly past the expected end so that the final frame is included. Some tests set the time
 * scale to zero to tell scaled from unscaled timing, and put it back to one before they end.
 */
#include "framework/ui/tween_kit.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/anim/bubble_anim.h"
#include "framework/ui/anim/number_update_anim.h"
#include "framework/ui/anim/position_tween_behaviour.h"
#include "framework/ui/anim/rotate_forever.h"

namespace {

using engine::Vector3;
using fw::TweenKit;

class TweenKitTest : public testing::Test {
protected:
    // Frames of `dt` seconds until `seconds` have passed.
    void Run(float seconds, float dt = 0.01f) {
        // The small margin keeps float rounding in the sum from adding a frame: Run(0.3f) makes 30
        // steps of 0.01 s and not 31.
        for (float t = 0; t < seconds - 1e-4f; t += dt) m_Runtime.Step(dt);
    }

    engine::Runtime m_Runtime;
    // The object is created after the runtime, which is declared above it. Both references are
    // borrowed and dangle once a test destroys the object.
    engine::SceneObject& m_Object = engine::SceneObject::Create("Card");
    engine::Transform& m_T = m_Object.GetTransform();
};

TEST_F(TweenKitTest, PopShowsFromHalfAndHideTakesAThirdOfASecondWithoutAHandle) {
    int shown = 0;
    // The scale drops to a half inside the call, before any frame has run, so the object is not
    // seen at full size first.
    engine::Tween show = TweenKit::DoPopAnim(m_T, true, 0.5f, [&] { ++shown; });
    EXPECT_TRUE(show.Valid());
    EXPECT_EQ(m_T.LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    Run(0.52f);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(m_T.LocalScale().x, 1.0f);

    int hidden = 0;
    // Hiding ignores the given 5 s: it is unfinished after 0.30 s, done by 0.35 s and ends at
    // scale 0.3. The returned handle is invalid, so a caller can learn of the end through the
    // callback but cannot control the tween.
    engine::Tween hide = TweenKit::DoPopAnim(m_T, false, 5.0f, [&] { ++hidden; });
    EXPECT_FALSE(hide.Valid());
    Run(0.30f);
    EXPECT_EQ(hidden, 0);
    Run(0.05f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(m_T.LocalScale().x, 0.3f);
}

TEST_F(TweenKitTest, AddTimerCallsAtOnceThenOncePerIntervalOnUnscaledTime) {
    // With scaled time frozen, any later call must come from unscaled time.
    engine::Time::SetTimeScale(0);
    std::vector<double> calls;
    // The immediate call is not one of the 3 repeats, so there are 4 calls in all, at about 0, 1,
    // 2 and 3 s.
    TweenKit::AddTimer(3, 1.0f, [&] { calls.push_back(m_Runtime.RealtimeNow()); }, nullptr, true);
    EXPECT_EQ(calls.size(), 1u);
    Run(3.5f, 0.05f);
    // Restored before the first ASSERT, which leaves the test on failure and would otherwise leave
    // the scale at zero.
    engine::Time::SetTimeScale(1);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_NEAR(calls[1] - calls[0], 1.0, 0.06);
    EXPECT_NEAR(calls[3] - calls[2], 1.0, 0.06);
    // Two more seconds would hold two more intervals, so an unchanged count shows that the timer
    // has ended.
    Run(2.0f, 0.05f);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TweenKitTest, ADelayLinkedToADestroyedObjectNeverCalls) {
    int linked = 0, free = 0, scaled = 0;
    TweenKit::Delay(0.5f, [&] { ++linked; }, &m_Object);
    TweenKit::Delay(0.5f, [&] { ++free; });
    Run(0.2f);
    // Destroyed at 0.2 s, before the delay is due at 0.5 s. m_Object and m_T must not be used
    // after this.
    engine::Destroy(&m_Object);
    Run(0.5f);
    EXPECT_EQ(linked, 0);
    EXPECT_EQ(free, 1);
    // Delays run on scaled time.
    engine::Time::SetTimeScale(0);
    TweenKit::Delay(0.1f, [&] { ++scaled; });
    Run(0.5f);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(scaled, 0);
    // The delay made no progress while the scale was zero, so its full 0.1 s passes in this run.
    Run(0.2f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenKitTest, BezierMoveSpeedsUpByDeltaAndEndsOnTheEndPoint) {
    const Vector3 start{0, 0, 0}, end{8, 4, 0};
    // Two seconds over 4 segments is 0.5 s for the first, and each later one is 0.1 s shorter: 0.5
    // + 0.4 + 0.3 + 0.2 = 1.4.
    engine::Sequence s = TweenKit::DoBezierMove(m_T, 4, start, end, 0.1f, 2.0f, 0.1f);
    // Segments of 0.5, 0.4, 0.3 and 0.2 s.
    EXPECT_NEAR(s.Duration(), 1.4f, 1e-4f);
    // The extra 0.1 s is the wait given as the last argument, which Duration() does not include.
    Run(0.1f + 1.41f);
    EXPECT_FLOAT_EQ(m_T.Position().x, 8.0f);
    EXPECT_FLOAT_EQ(m_T.Position().y, 4.0f);
}

TEST_F(TweenKitTest, TypewriterAndUiFades) {
    auto& text = m_Object.AddComponent<engine::Text>();
    text.SetText("old");
    EXPECT_FALSE(TweenKit::DoText(nullptr, "x", 1).Valid());
    EXPECT_FALSE(TweenKit::DoText(&text, "", 1).Valid());
    // The time is per character: three characters at 0.1 s take 0.3 s. The "ñ" is two bytes in
    // UTF-8, so counting bytes would need 0.4 s and could also show half a character on the way.
    // The old text is cleared inside the call.
    TweenKit::DoText(&text, "añb", 0.1f).SetEase(engine::Ease::Linear);
    EXPECT_EQ(text.GetText(), "");
    Run(0.31f);
    EXPECT_EQ(text.GetText(), "añb");

    engine::SceneObject& panel = engine::SceneObject::Create("Panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& image = panel.AddComponent<engine::Image>();
    TweenKit::DoFade(group, 0.0f, 0.2f);
    // Two loops of 0.2 s: down to 0 in the first and back to 1 in the second, so the two checks
    // fall just after each loop ends.
    TweenKit::DoBreathAlpha(image, 0.0f, 0.2f, 2);
    Run(0.21f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_NEAR(image.GetColor().a, 0.0f, 0.01f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);  // yoyo back
}

TEST_F(TweenKitTest, RotateForeverReplacesItsSpinWhenEnabledAgain) {
    auto& spin = m_Object.AddComponent<fw::RotateForever>();
    const engine::Tween first = spin.tweener();
    EXPECT_TRUE(first.IsActive());
    Run(0.5f);
    m_Object.SetActive(false);
    m_Object.SetActive(true);
    // Enabling again must end the earlier spin. Two active tweens would turn the object at double
    // speed, hence the count of exactly one below.
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(spin.tweener().IsActive());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1);
    // One turn in 5 s, clockwise about z: a quarter turn after 1.25 s.
    const float before = m_T.LocalEulerAngles().z;
    Run(1.25f);
    // DeltaAngle gives the shortest signed difference, so the check also holds when the angle
    // wraps around at 360 degrees.
    EXPECT_NEAR(engine::DeltaAngle(before, m_T.LocalEulerAngles().z), -90.0f, 1.0f);
}

TEST_F(TweenKitTest, BubbleWobbleFadesOutAndNumbersCountInWholeSteps) {
    m_T.SetLocalScale({2, 2, 2});
    fw::BubbleAnim::PlayBubbleAction(m_T, 1.0f, 2.0f, 1);
    Run(0.3f);
    EXPECT_NE(m_T.LocalScale().x, 2.0f);
    // What x gains y loses, so their sum stays at 2 + 2 = 4 while each differs from 2.
    EXPECT_FLOAT_EQ(m_T.LocalScale().x + m_T.LocalScale().y, 4.0f);  // squash and stretch
    Run(0.75f);
    EXPECT_NEAR(m_T.LocalScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(m_T.LocalScale().y, 2.0f, 1e-5f);

    engine::SceneObject& label = engine::SceneObject::Create("Score");
    auto& text = label.AddComponent<engine::Text>();
    auto& counter = label.AddComponent<fw::NumberUpdateAnim>();
    counter.InitLabel(0, "$");
    EXPECT_EQ(text.GetText(), "$0");
    // From 0 to 100 in one second is 2 per frame of 0.02 s. One frame gives 2, 25 frames give 50,
    // and the 51st is past the end, where the number must be exactly 100.
    counter.SetTargetValue(100, 1.0f);
    m_Runtime.Step(0.02f);
    EXPECT_EQ(counter.number(), 2);
    for (int i = 0; i < 24; ++i) m_Runtime.Step(0.02f);
    EXPECT_EQ(counter.number(), 50);
    EXPECT_EQ(text.GetText(), "$50");
    for (int i = 0; i < 26; ++i) m_Runtime.Step(0.02f);
    EXPECT_EQ(counter.number(), 100);
    EXPECT_FALSE(counter.isChange());
    // A frame longer than the whole duration adds nothing until the duration has passed.
    counter.SetTargetValue(105, 0.01f);
    // Taking the step in proportion, 5 * 0.02 / 0.01, would add 10 and end on 110. The count stops
    // at the target instead.
    m_Runtime.Step(0.02f);
    EXPECT_EQ(counter.number(), 105);
}

TEST_F(TweenKitTest, PositionBehaviourJumpsToItsStartAndCanBeStopped) {
    auto& mover = m_Object.AddComponent<fw::PositionTweenBehaviour>();
    mover.m_StartPos = {1, 0, 0};
    mover.m_EndPosition = {5, 0, 0};
    mover.m_EaseMode = engine::Ease::Linear;
    mover.m_Duration = 1.0f;
    // The argument is a delay, but the jump to the start position does not wait for it.
    mover.StartAnim(0.5f);
    EXPECT_EQ(m_T.LocalPosition(), (Vector3{1, 0, 0}));
    // Half a second of delay leaves half of the one-second move, so x is midway between 1 and 5,
    // at 3. Stopping keeps it there and does not finish the move.
    Run(1.0f);
    EXPECT_NEAR(m_T.LocalPosition().x, 3.0f, 0.05f);
    mover.StopAnim();
    Run(1.0f);
    EXPECT_NEAR(m_T.LocalPosition().x, 3.0f, 0.05f);
    EXPECT_FALSE(mover.IsRunning());
}

}  // namespace
