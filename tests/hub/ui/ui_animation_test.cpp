/*
 * Drives UI animation components through a real runtime, one 1/60 s frame at a time, and checks
 * the values they leave on a transform, canvas group or image. A test gets its component from a
 * factory or from GetUIAnimation, sets its fields, calls Play and runs frames before it reads the
 * element back. Play only prepares or rejects an animation; the frames move it and, at the end,
 * remove it. Once a component may have been removed, checks go through the element and no longer
 * through the old reference. The last two tests apply the same pattern to UIRotate and SafeArea.
 */
#include "hub/ui/ui_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hub/ui/safe_area.h"
#include "hub/ui/ui_rotate.h"

namespace {

using hub::UIAnimation;
using AnimationType = UIAnimation::AnimationType;

// Run adds 0.5 before the cast so that the frame count is rounded and not cut off: 0.25 s gives
// 15.5, hence 15 frames.
class UIAnimationTest : public testing::Test {
protected:
    // Whole frames of 1/60 s until `seconds` have passed.
    void Run(float seconds) { m_Runtime.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // Members are built in declaration order, so the runtime exists before the element is created,
    // and it is destroyed last.
    engine::Runtime m_Runtime;
    engine::SceneObject& m_Element = engine::SceneObject::CreateWith<engine::RectTransform>("Card");
    // The cast holds because CreateWith was asked for a RectTransform as the element's transform.
    engine::RectTransform& m_Rect = static_cast<engine::RectTransform&>(m_Element.GetTransform());
};

TEST_F(UIAnimationTest, EasingsAtHalfTime) {
    UIAnimation& anim = UIAnimation::GetUIAnimation(m_Element, AnimationType::PositionX);
    anim.duration = 2;
    // Time 1 of 2 is progress 0.5. EaseIn expects its cube, 0.125, and EaseOut the mirror image, 1
    // - 0.125 = 0.875.
    const struct {
        UIAnimation::Style style;
        float expected;
    } cases[] = {{UIAnimation::Style::Linear, 0.5f}, {UIAnimation::Style::EaseIn, 0.125f}, {UIAnimation::Style::EaseOut, 0.875f}};
    for (const auto& c : cases) {
        anim.style = c.style;
        EXPECT_FLOAT_EQ(anim.GetLerpT(1), c.expected) << fw::EnumToString(c.style);
        EXPECT_FLOAT_EQ(anim.GetLerpT(5), 1) << "time past the end is held at 1";
    }
    // A zero duration must count as finished at time 0, where elapsed / duration would be 0 / 0.
    anim.duration = 0;
    EXPECT_FLOAT_EQ(anim.GetLerpT(0), 1);
}

TEST_F(UIAnimationTest, CustomCurveMayOvershootButColoursClamp) {
    UIAnimation& anim = UIAnimation::GetUIAnimation(m_Element, AnimationType::PositionX);
    anim.style = UIAnimation::Style::Custom;
    anim.duration = 1;
    anim.fromValue = 0;
    anim.toValue = 100;
    // Each key is a time followed by a value and three further numbers. The middle key puts 1.5 at
    // time 0.5, so the number becomes 0 + 1.5 * (100 - 0) = 150.
    anim.animationCurve = {{0, {0, 0, 0, 0}}, {0.5f, {1.5f, 0, 0, 0}}, {1, {1, 0, 0, 0}}};
    EXPECT_FLOAT_EQ(anim.GetLerpT(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(anim.GetValue(anim.GetLerpT(0.5f)), 150) << "numbers are not clamped";

    anim.fromColor = engine::Color::Black();
    anim.toColor = engine::Color::White();
    // The same factor of 1.5 stops at the end colour, and a negative one at the start colour.
    EXPECT_EQ(anim.GetColorValue(1.5f), engine::Color::White());
    EXPECT_EQ(anim.GetColorValue(-1), engine::Color::Black());
}

TEST_F(UIAnimationTest, ZeroDurationJumpsToTheEndOnTheFirstFrameAndRemovesItself) {
    int finished = 0;
    UIAnimation& anim = UIAnimation::PositionX(m_Rect, 10, 300, 0);
    // The callback can still read anim because destruction is only marked at this point. After the
    // step the component is gone from the element, so the later checks leave anim alone.
    anim.OnAnimationFinished = [&](engine::SceneObject& element) {
        EXPECT_EQ(&element, &m_Element);
        EXPECT_TRUE(anim.isDestroyed) << "removal is requested before the callback";
        ++finished;
    };
    // The start value 10 is never seen: Play writes nothing here, and the first frame goes
    // straight to 300.
    anim.Play();
    EXPECT_FLOAT_EQ(m_Rect.AnchoredPosition().x, 0) << "nothing moves before the first frame";
    m_Runtime.Step();
    EXPECT_FLOAT_EQ(m_Rect.AnchoredPosition().x, 300);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(m_Element.GetComponents<UIAnimation>().empty());
}

TEST_F(UIAnimationTest, ReversePingPongsWithoutEnd) {
    UIAnimation& anim = UIAnimation::GetUIAnimation(m_Element, AnimationType::Width);
    anim.loopType = UIAnimation::LoopType::Reverse;
    anim.fromValue = 0;
    anim.toValue = 100;
    anim.duration = 0.5f;
    anim.Play();
    std::vector<float> ends;
    // Each pass is 30 frames. The vectors are compared exactly, so every pass has to land on its
    // end value before turning round.
    for (int pass = 0; pass < 4; ++pass) {
        Run(0.5f);
        ends.push_back(m_Rect.SizeDelta().x);
    }
    EXPECT_EQ(ends, (std::vector<float>{100, 0, 100, 0}));
    EXPECT_TRUE(anim.IsPlaying());
}

// With useCurrentFrom the second pass starts from where the first ended, so it runs from 50 to 50.
// A start fixed at 0 would show about 25 at the third check.
TEST_F(UIAnimationTest, RepeatFromTheCurrentValueStaysAtTheEndAfterTheFirstPass) {
    UIAnimation& anim = UIAnimation::GetUIAnimation(m_Element, AnimationType::PositionY);
    anim.loopType = UIAnimation::LoopType::Repeat;
    anim.useCurrentFrom = true;
    anim.toValue = 50;
    anim.duration = 0.5f;
    anim.Play();
    Run(0.25f);
    EXPECT_NEAR(m_Rect.AnchoredPosition().y, 25, 1);
    Run(0.25f);
    EXPECT_FLOAT_EQ(m_Rect.AnchoredPosition().y, 50);
    Run(0.25f);
    EXPECT_FLOAT_EQ(m_Rect.AnchoredPosition().y, 50);
    EXPECT_TRUE(anim.IsPlaying());
}

// The end-only overload takes the target and the duration, and the start comes from the element.
// The first run goes from 1 to 2 and is interrupted near 1.5; the second Play then runs from there
// to 3 over a full second.
TEST_F(UIAnimationTest, SecondEndOnlyCallReusesThePlayingComponentAndRereadsItsStart) {
    UIAnimation& first = UIAnimation::ScaleX(m_Rect, 2, 1);
    first.Play();
    Run(0.5f);
    const float halfway = m_Element.GetTransform().LocalScale().x;
    // One frame changes the scale by 1/60, about 0.017, so the tolerance allows a difference of
    // one frame.
    EXPECT_NEAR(halfway, 1.5f, 0.02f);
    UIAnimation& second = UIAnimation::ScaleX(m_Rect, 3, 1);
    EXPECT_EQ(&first, &second);
    second.Play();
    EXPECT_FLOAT_EQ(second.fromValue, halfway);
    EXPECT_FLOAT_EQ(second.elapsedTime, 0);
    Run(1);
    EXPECT_FLOAT_EQ(m_Element.GetTransform().LocalScale().x, 3);
    EXPECT_EQ(m_Element.GetTransform().LocalScale().y, 1) << "other components stay";
}

// Fading needs a canvas group, and Play adds one when the element has none. canvasGroupAdded
// records that the animation owns it, which is why it goes away at the end together with the
// component.
TEST_F(UIAnimationTest, AlphaAddsANonBlockingCanvasGroupAndRemovesItWithItself) {
    UIAnimation& anim = UIAnimation::Alpha(m_Element, 1, 0, 0.2f);
    anim.Play();
    auto* group = m_Element.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(anim.canvasGroupAdded());
    Run(0.3f);
    EXPECT_EQ(m_Element.GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_TRUE(m_Element.GetComponents<UIAnimation>().empty());
}

// Here the group belongs to the element, so the animation writes its alpha but must leave it in
// place. Comparing addresses also rules out a replacement group.
TEST_F(UIAnimationTest, AlphaKeepsAnExistingCanvasGroup) {
    engine::CanvasGroup& own = m_Element.AddComponent<engine::CanvasGroup>();
    UIAnimation::Alpha(m_Element, 0, 0.1f).Play();
    Run(0.2f);
    EXPECT_EQ(m_Element.GetComponent<engine::CanvasGroup>(), &own);
    EXPECT_FLOAT_EQ(own.Alpha(), 0);
}

TEST_F(UIAnimationTest, MissingTargetLogsAndStaysIdle) {
    engine::LogCapture capture;
    // Create, unlike CreateWith<RectTransform>, gives no rect to move, and there is no graphic to
    // tint either. Play has to report both cases and return without starting.
    engine::SceneObject& plain = engine::SceneObject::Create("Plain");
    UIAnimation& move = UIAnimation::GetUIAnimation(plain, AnimationType::PositionX);
    move.Play();
    UIAnimation& tint = UIAnimation::GetUIAnimation(plain, AnimationType::Color);
    tint.Play();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(tint.IsPlaying());
    EXPECT_TRUE(capture.Contains("[UIAnimation] Cannot play PositionX animation on Plain"));
    EXPECT_TRUE(capture.Contains("[UIAnimation] Cannot play Color animation on Plain"));
}

TEST_F(UIAnimationTest, ColorAnimatesTheGraphic) {
    engine::Image& image = m_Element.AddComponent<engine::Image>();
    UIAnimation::Color(image, engine::Color::Black(), engine::Color::White(), 0.5f).Play();
    Run(0.25f);
    EXPECT_NEAR(image.GetColor().r, 0.5f, 0.02f);
    // The total of 0.55 s passes the 0.5 s end, so the final colour can be compared exactly.
    Run(0.3f);
    EXPECT_EQ(image.GetColor(), engine::Color::White());
}

TEST_F(UIAnimationTest, StartDelayWaitsAndStopsWithTheElement) {
    UIAnimation& anim = UIAnimation::PositionX(m_Rect, 0, 100, 1);
    anim.startDelay = 0.5f;
    anim.startOnFirstFrame = true;
    anim.destroyOnFinish = false;
    // Moves the element off 0 first, so that the start value written by Play can be told apart
    // from the default position.
    m_Rect.SetAnchoredPosition({40, 0});
    anim.Play();
    EXPECT_FLOAT_EQ(m_Rect.AnchoredPosition().x, 0) << "the start value is written at once";
    Run(0.4f);
    EXPECT_FALSE(anim.IsPlaying());
    Run(0.2f);
    EXPECT_TRUE(anim.IsPlaying());

    // Starts a fresh delay and interrupts it. Had the delay survived, the animation would be
    // halfway through its 1 s run at the last check: 0.5 s of waiting, then 0.5 s of playing.
    anim.Stop();
    anim.Play();
    m_Element.SetActive(false);
    m_Element.SetActive(true);
    Run(1);
    EXPECT_FALSE(anim.IsPlaying()) << "deactivation ended the delay";
}

TEST_F(UIAnimationTest, IdHelpersWorkInComponentOrder) {
    UIAnimation& a = m_Element.AddComponent<UIAnimation>();
    UIAnimation& b = m_Element.AddComponent<UIAnimation>();
    UIAnimation& c = m_Element.AddComponent<UIAnimation>();
    a.id = "glow";
    b.id = "other";
    c.id = "glow";
    c.type = AnimationType::ScaleY;
    // Gives both a real length, so that they are still playing when checked.
    for (UIAnimation* anim : {&a, &c}) anim->duration = 1;
    EXPECT_EQ(UIAnimation::GetAnimationsById(m_Element, "glow"), (std::vector<UIAnimation*>{&a, &c}));
    UIAnimation::PlayAllById(m_Element, "glow");
    EXPECT_TRUE(a.IsPlaying() && c.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    UIAnimation::StopAllById(m_Element, "glow");
    EXPECT_FALSE(a.IsPlaying() || c.IsPlaying());
    EXPECT_EQ(UIAnimation::GetAnimation(m_Element, AnimationType::ScaleY), &c);
    // Destruction is only marked until the next step. In between, GetUIAnimation has to pass over
    // the marked ScaleY component and add a new one, which is the single component left after the
    // step.
    UIAnimation::DestroyAllAnimations(m_Element);
    EXPECT_TRUE(a.isDestroyed && b.isDestroyed && c.isDestroyed);
    EXPECT_NE(&UIAnimation::GetUIAnimation(m_Element, AnimationType::ScaleY), &c) << "a removed one is skipped";
    m_Runtime.Step();
    EXPECT_EQ(m_Element.GetComponents<UIAnimation>().size(), 1u);
}

TEST_F(UIAnimationTest, RotateTurnsAtItsSpeed) {
    hub::UIRotate& rotate = m_Element.AddComponent<hub::UIRotate>();
    rotate.speed = 90;
    Run(0.5f);
    // 90 degrees per second for 30 frames is 45. A frame turns 1.5 degrees, so the tolerance would
    // reveal a single missed or extra frame.
    EXPECT_NEAR(m_Element.GetTransform().LocalEulerAngles().z, 45, 0.1f);
}

TEST_F(UIAnimationTest, SafeAreaFitsBelowAFakeCutOut) {
    engine::GetScreen().SetSafeArea(engine::PixelRect{0, 60, 1080, 1780});  // 80 px cut-out at the top
    engine::LogCapture capture;  // no UI root in this test: one unit per pixel
    engine::SceneObject& parent = engine::SceneObject::CreateWith<engine::RectTransform>("Panel");
    // The parent stays inactive while the band is set up, so SafeArea takes effect with both
    // offsets already in place.
    parent.SetActive(false);
    engine::SceneObject& band = engine::SceneObject::CreateWith<engine::RectTransform>("SafeArea", &parent);
    auto& rect = static_cast<engine::RectTransform&>(band.GetTransform());
    // Anchors at the parent's corners make the offsets plain distances from its edges. The top is
    // then 80 px of cut-out plus 10, written as -90.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    hub::SafeArea& safe = band.AddComponent<hub::SafeArea>();
    safe.m_SafeAreaTopOffset = 10;
    safe.m_SafeAreaBottomOffset = 30;
    parent.SetActive(true);
    EXPECT_FLOAT_EQ(rect.OffsetMax().y, -90);
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, 0);
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 30);
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 0);
    // The screen is shared between tests, so the fake area must be cleared. EXPECT checks do not
    // end the test, so a failed one still reaches this line.
    engine::GetScreen().SetSafeArea(std::nullopt);
}

}  // namespace
