/*
 * Plays keyed clips through an Animator on the root object and reads the result from its children
 * and their components. A test adds clips, starts one, steps the runtime by whole frames and
 * compares the pose with values worked out from the keys. RunTo takes time since the runtime
 * began, not since Play, so the times within a test only grow and a clip started later has run for
 * the difference.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/template.h"
#include "engine/time/time.h"
#include "tests/engine/anim/anim_fixture.h"

using namespace engine;

namespace {

// Adds an Animator to the root of the shared fixture, so track paths are written from there:
// "box", then "box/lid".
class AnimatorTest : public tovex_test::AnimTest {
protected:
    Animator& animator = root.AddComponent<Animator>();
    // Slide plays once and lasts 1 s, the time of its last key; Spin loops every 2 s, turning the
    // box 180 degrees. Each key is a time and four numbers, of which a position uses the first
    // three.
    void SetUp() override {
        AnimationClip slide;
        slide.name = "Slide";
        slide.Track("box", "position", {{0, {0, 0, 0, 0}}, {1, {100, 50, 0, 0}}})
            .Track("box/lid", "scale", {{0, {1, 1, 1, 1}}, {0.5f, {2, 2, 2, 2}}, {1, {1, 1, 1, 1}}})
            .Track("box/lid", "active", {{0, {1, 1, 1, 1}}, {0.75f, {0, 0, 0, 0}}}, Interpolation::Step);
        animator.AddClip(slide);
        AnimationClip spin;
        spin.name = "Spin";
        spin.loop = true;
        spin.Track("box", "rotation", {{0, {0, 0, 0, 0}}, {2, {0, 0, 180, 0}}});
        animator.AddClip(spin);
    }
};

TEST_F(AnimatorTest, ClipMovesChildrenToTheKeyedValuesAtTheirTimes) {
    ASSERT_TRUE(animator.Play("Slide"));
    EXPECT_EQ(Pos(box), Vector3(0, 0, 0));  // the start pose is written at once
    // A quarter of the way to (100, 50) is (25, 12.5). The lid's scale climbs from 1 to 2 in 0.5
    // s, so it is half way, at 1.5.
    RunTo(0.25);
    EXPECT_NEAR(Pos(box).x, 25, 1e-3);
    EXPECT_NEAR(Pos(box).y, 12.5, 1e-3);
    EXPECT_NEAR(lid.GetTransform().LocalScale().x, 1.5f, 1e-3);
    RunTo(0.5);
    EXPECT_NEAR(lid.GetTransform().LocalScale().y, 2, 1e-3);
    EXPECT_TRUE(lid.ActiveSelf());
    RunTo(0.8);
    EXPECT_FALSE(lid.ActiveSelf());  // step key at 0.75
    RunTo(1.5);
    EXPECT_EQ(Pos(box), Vector3(100, 50, 0));  // holds the last pose
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentStateName(), "Slide");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1);
}

TEST_F(AnimatorTest, ReportsStateLengthAndNormalisedTime) {
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 0);  // no state yet
    EXPECT_FLOAT_EQ(animator.ClipLength("Spin"), 2);
    EXPECT_FLOAT_EQ(animator.ClipLength("Nope"), 0);
    animator.Play("Spin");
    EXPECT_EQ(animator.CurrentStateName(), "Spin");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 2);
    RunTo(3);
    // 3 s of a 2 s clip is 1.5 loops. The angle starts again with each loop, so half of the second
    // one gives 90 degrees.
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-3);  // loops count on
    EXPECT_NEAR(box.GetTransform().LocalEulerAngles().z, 90, 1e-2);
    EXPECT_TRUE(animator.IsPlaying("Spin"));
    // A clip with an explicit length reports it, not its last key.
    AnimationClip pad;
    pad.name = "Pad";
    pad.length = 4;
    pad.Track("box", "position", {{0, {}}, {1, {1, 0, 0, 0}}});
    animator.AddClip(pad);
    animator.Play("Pad");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 4);
}

TEST_F(AnimatorTest, FinishedFiresOncePerPlayOfAOnceState) {
    std::vector<std::string> finished;
    animator.OnFinished().Add([&](const std::string& s) { finished.push_back(s); });
    animator.Play("Slide");
    // A full second past the end of Slide, to show that holding the last pose does not report it
    // again.
    RunTo(2);
    EXPECT_EQ(finished, std::vector<std::string>{"Slide"});
    // Starts half way, at 2 s on the clock, so the remaining 0.5 s ends at 2.5 s, before the next
    // check at 2.6 s.
    animator.Play("Slide", 0.5f);
    RunTo(2.6);
    EXPECT_EQ(finished.size(), 2u);
    animator.Play("Spin");  // loops never finish
    // 4.4 s of Spin, more than two whole loops.
    RunTo(7);
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(AnimatorTest, SpeedUnscaledTimeAndDisablingHoldTheClock) {
    animator.speed = 2;
    animator.Play("Slide");
    RunTo(0.25);
    // Speed 2 for 0.25 s covers 0.5 s of the clip, so x is 50.
    EXPECT_NEAR(Pos(box).x, 50, 1e-3);
    animator.SetEnabled(false);
    RunTo(0.5);
    EXPECT_NEAR(Pos(box).x, 50, 1e-3);
    animator.SetEnabled(true);
    animator.speed = 1;
    Time::SetTimeScale(0);
    // Frames are counted here because RunTo waits for scaled time and would never return at time
    // scale 0. Fifteen frames are 0.25 s of unscaled time, which moves x from 50 to 75 once
    // unscaledTime is set.
    runtime.RunFrames(15);
    EXPECT_NEAR(Pos(box).x, 50, 1e-3);  // scaled time stands still
    animator.unscaledTime = true;
    runtime.RunFrames(15);
    EXPECT_NEAR(Pos(box).x, 75, 1e-3);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePresentPose) {
    box.GetTransform().SetLocalPosition({40, 0, 0});
    AnimationClip hold;
    hold.name = "Hold";
    // Two equal keys make a constant pose, so any movement in this test comes from the fade alone.
    hold.Track("box", "position", {{0, {0, 100, 0, 0}}, {1, {0, 100, 0, 0}}});
    animator.AddClip(hold);
    ASSERT_TRUE(animator.CrossFade("Hold", 0.5f));
    EXPECT_EQ(Pos(box), Vector3(40, 0, 0));
    RunTo(0.25);
    // Half of the 0.5 s fade has passed: x is half way from 40 to 0, and y half way from 0 to 100.
    EXPECT_NEAR(Pos(box).x, 20, 1e-3);
    EXPECT_NEAR(Pos(box).y, 50, 1e-3);
    RunTo(0.6);
    EXPECT_EQ(Pos(box), Vector3(0, 100, 0));
}

TEST_F(AnimatorTest, UnknownStatesAndMissingTargetsAreLoggedNotFatal) {
    LogCapture log;
    animator.Play("Spin");
    // A failed Play returns false and leaves the present state, Spin, running.
    EXPECT_FALSE(animator.Play("Missing"));
    EXPECT_EQ(animator.CurrentStateName(), "Spin");
    AnimationClip broken;
    broken.name = "Broken";
    // One track names an object that does not exist, one a property that does not exist, and the
    // third is good. Play still succeeds, logs the first two and plays the last.
    broken.Track("nobody", "position", {{0, {}}, {1, {1, 1, 1, 1}}})
        .Track("box", "sparkle", {{0, {}}, {1, {1, 1, 1, 1}}})
        .Track("box", "position", {{0, {}}, {1, {10, 0, 0, 0}}});
    animator.AddClip(broken);
    ASSERT_TRUE(animator.Play("Broken"));
    EXPECT_TRUE(log.Contains("no state \"Missing\""));
    EXPECT_TRUE(log.Contains("names no object \"nobody\""));
    EXPECT_TRUE(log.Contains("cannot animate \"sparkle\""));
    RunTo(1);
    EXPECT_NEAR(Pos(box).x, 10, 1e-3);  // the good track still plays
}

TEST_F(AnimatorTest, AnimatedObjectsDestroyedMidPlayAreSkipped) {
    animator.Play("Slide");
    RunTo(0.2);
    // Two of Slide's three tracks aim at the lid. After it is gone the box must still reach its
    // last key.
    DestroyImmediate(&lid);
    RunTo(1.2);
    EXPECT_EQ(Pos(box), Vector3(100, 50, 0));
}

TEST_F(AnimatorTest, TemplatesCarryClipsAndTheDefaultStatePlaysOnEnable) {
    // Registered ahead of the parse, because the template names Animator by its "$type". Its keys
    // come in two forms: a [time, value] pair, or an object that can also carry tangents.
    RegisterAnimTypes();
    auto tpl = Template::Parse(R"({
      "name": "Panel", "components": [{"$type": "Animator", "defaultClip": "Open", "clips": [
        {"name": "Open", "tracks": [
          {"path": "Icon", "property": "position", "interpolation": "curve",
           "keys": [[0, [0, -10]], {"t": 0.5, "v": [0, 20], "in": 0, "out": 0}]},
          {"path": "Icon", "property": "Animator.speed", "keys": [[0, 1], [0.5, 3]]}]}]}],
      "children": [{"name": "Icon", "components": [{"$type": "Animator"}]}]})",
                               "panel.tpl.json");
    ASSERT_TRUE(tpl);
    SceneObject* panel = tpl->Instantiate();
    ASSERT_NE(panel, nullptr);
    SceneObject* icon = panel->FindChild("Icon");
    auto* a = panel->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // Nothing called Play: instantiating the panel started its defaultClip and wrote the first
    // pose.
    EXPECT_EQ(a->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(a->CurrentStateLength(), 0.5f);
    EXPECT_EQ(Pos(*icon), Vector3(0, -10, 0));
    // Flat tangents at both keys ease in and out: a fifth of the way in time is 10.4 % of the way
    // (linear would be 20 %), half way in time is half way.
    RunTo(0.1);
    // The flat-tangent curve is 3t² - 2t³. At t = 0.2 that is 0.12 - 0.016 = 0.104, so y is -10 +
    // 3.12 = -6.88.
    EXPECT_NEAR(Pos(*icon).y, -10 + 30 * 0.104f, 1e-3);
    RunTo(0.25);
    EXPECT_NEAR(Pos(*icon).y, 5, 1e-3);
    RunTo(0.5);
    EXPECT_NEAR(icon->GetComponent<Animator>()->speed, 3, 1e-4);  // any field through its table
}

}  // namespace

namespace {

TEST_F(AnimatorTest, ColourAndAlphaTracksTintSpriteRenderers) {
    auto& sprite = lid.AddComponent<SpriteRenderer>();
    sprite.SetColor({1, 0, 0, 1});
    AnimationClip fade;
    fade.name = "Fade";
    // The alpha track alone would give 0.5 at half a second. The color track has its first key
    // only at 1 s, and it also writes alpha, as 0.
    fade.Track("box/lid", "alpha", {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 0}}})
        .Track("box/lid", "color", {{1, {1, 0, 0, 0}}, {2, {0, 0, 1, 1}}});
    animator.AddClip(fade);
    animator.Play("Fade");
    RunTo(0.5);
    // Both tracks write the colour; the later track wins, holding its first key (red, clear) before 1 s.
    EXPECT_NEAR(sprite.GetColor().a, 0, 1e-4);
    // Edits the animator's own copy of the clip, not the local fade. With the color track gone the
    // clip is 1 s long instead of 2, so starting at 0.5 gives alpha 0.5. Red stays 1 because the
    // alpha track leaves the other channels alone.
    animator.clips.back().tracks.pop_back();
    animator.Play("Fade", 0.5f);  // rebinds the edited clip: alpha only, half way
    EXPECT_NEAR(sprite.GetColor().a, 0.5f, 1e-4);
    EXPECT_EQ(sprite.GetColor().r, 1);
}

}  // namespace
