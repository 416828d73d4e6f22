/*
 * Exercises single tweens and sequences on a live runtime: start, delay, loops, kill, completion,
 * awaiting, and the loss of the target. Tests build tweens through the fluent calls, step a known
 * number of 1/60 s frames, then compare values and a log of "label@frame" strings. That log is
 * shared by the callbacks of a test, so its order shows which tween was served first within a
 * frame. Durations are chosen to land on whole frames, which is why exact frame numbers can be
 * expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// A component with an alpha, tweened the way UI kinds are: a link plus a getter and a setter.
struct Fader : Component {
    float alpha = 1;
    // Counts setter calls, which lets a test tell "not written" from "written with the same
    // value".
    int writes = 0;
};
// The fader goes in first as the tween's target and link. The lambdas hold a plain reference to
// it, so the tween has to stop when the component is destroyed; the same address is what
// KillTweensOf and IsTweening look up.
Tween DoFade(Fader& f, float to, float seconds) {
    return Tweens::To<float>(
        f, [&f] { return f.alpha; },
        [&f](float a) {
            f.alpha = a;
            ++f.writes;
        },
        to, seconds);
}

class TweenTest : public ::testing::Test {
protected:
    Runtime runtime;  // 1/60 s frames
    SceneObject& obj = SceneObject::Create("node");
    Transform& tr = obj.GetTransform();
    Fader& fader = obj.AddComponent<Fader>();
    std::vector<std::string> events;
    std::int64_t Frame() { return runtime.Clocks().frameCount; }
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(Frame())); };
    }
};

TEST_F(TweenTest, DefaultEaseStartsNextFrameAndCompletesOnceAtTheEndValue) {
    int completions = 0;
    DoLocalMoveX(tr, 100, 1.0f).OnComplete([&] {
        ++completions;
        // The end value is already written when the completion callback runs, so callbacks may
        // read the target.
        EXPECT_FLOAT_EQ(tr.LocalPosition().x, 100);
    });
    runtime.RunFrames(30);  // 0.5 s: OutQuad gives 0.75
    EXPECT_NEAR(tr.LocalPosition().x, 75, 1e-3);
    runtime.RunFrames(30);
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, 100);
    EXPECT_EQ(completions, 1);
    runtime.RunFrames(10);
    EXPECT_EQ(completions, 1);
    // A finished tween is dropped without an explicit Kill, since auto-kill is on unless
    // SetAutoKill(false) is called.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueSetDuringItsDelay) {
    fader.alpha = 0;
    DoFade(fader, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
    runtime.RunFrames(15);
    // No write happens during the delay, so the tween does not hold the alpha at its old value
    // while it waits.
    EXPECT_EQ(fader.writes, 0);
    fader.alpha = 0.5f;  // set while the tween waits
    runtime.RunFrames(15);  // the delay ends: start value read now, no time left over
    EXPECT_EQ(events, (std::vector<std::string>{"start@30"}));
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-4);
    // 15 of 30 frames from the late start value 0.5 to 1 gives 0.75. A start value read at
    // creation, 0, would give 0.5.
    runtime.RunFrames(15);
    EXPECT_NEAR(fader.alpha, 0.75f, 1e-4);
}

TEST_F(TweenTest, TwoTweensOnOneAlphaBothCompleteAndTheNewerWritesLast) {
    fader.alpha = 1;
    DoFade(fader, 0, 0.5f).OnComplete(Note("fade-out"));
    runtime.RunFrames(10);
    // The older fade is not replaced. Both run, and the one created later is updated later in the
    // frame and so has the last word.
    DoFade(fader, 1, 0.2f).OnComplete(Note("fade-in"));  // a toast shown during its own fade-out
    runtime.Step();
    // Frame 11: the fade-out is at (19/30)^2 = 0.40, and the fade-in has covered 1 - (11/12)^2 =
    // 0.16 of its way up to 1.
    EXPECT_GT(fader.alpha, 0.45f);  // the fade-in wrote last (the fade-out alone: 0.40)
    runtime.RunFrames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"fade-in@22", "fade-out@30"}));
    // The fade-in ends on frame 22, after 12 frames. From then on the fade-out writes alone and
    // takes alpha to 0 on frame 30.
    EXPECT_FLOAT_EQ(fader.alpha, 0);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillByTargetAndIsTweening) {
    Tween a = DoLocalMoveX(tr, 100, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    // The target of a transform tween is the Transform, not the SceneObject that owns it.
    EXPECT_TRUE(Tweens::IsTweening(&tr));
    runtime.RunFrames(30);
    const float at = tr.LocalPosition().x;
    a.Kill();
    a.Kill();  // twice: nothing more
    runtime.RunFrames(60);
    EXPECT_EQ(tr.LocalPosition().x, at);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&tr));

    DoScale(tr, 2, 1).OnComplete(Note("scale-complete"));
    DoLocalRotate(tr, {0, 0, 90}, 1).OnComplete(Note("rotate-complete"));
    DoFade(fader, 0, 1).OnComplete(Note("fade-complete"));
    runtime.Step();
    // The flag chooses between dropping a tween where it stands (false) and completing it first
    // (true). The result is the number of tweens affected.
    EXPECT_EQ(Tweens::KillTweensOf(&tr, false), 2);
    EXPECT_EQ(Tweens::KillTweensOf(&fader, true), 1);
    EXPECT_FLOAT_EQ(fader.alpha, 0);
    // Long enough to pass the 1 s mark of the killed tweens, so a late completion would show in
    // the log.
    runtime.RunFrames(70);
    EXPECT_EQ(events, (std::vector<std::string>{"kill@30", "fade-complete@91"}));
}

TEST_F(TweenTest, CompleteAllCompletesAndRemovesEveryTweenButNotTheOnesItsCompletionsStart) {
    DoLocalMoveX(tr, 10, 1).OnComplete([&] {
        Note("move")();
        DoLocalMoveY(tr, 20, 1).OnComplete(Note("chained"));  // started during the walk
    });
    // Still in its 1 s delay when CompleteAll runs on frame 5, yet it jumps to its end value and
    // reports completion.
    DoFade(fader, 0, 2).SetDelay(1).OnComplete(Note("fade"));
    Tween kept = DoScale(tr, 3, 1).SetAutoKill(false).OnComplete(Note("scale"));
    // An endless tween has no end to reach: it is removed and counted in the 4, but "spin" is not
    // logged.
    Tween endless = DoLocalRotate(tr, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetLoops(-1).OnComplete(Note("spin"));
    runtime.RunFrames(5);
    EXPECT_EQ(Tweens::CompleteAll(), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"move@5", "fade@5", "scale@5"}));
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, 10);
    EXPECT_FLOAT_EQ(fader.alpha, 0);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 3);
    // SetAutoKill(false) keeps a tween after a normal finish but does not protect it from
    // CompleteAll.
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(endless.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the chained one runs on
    runtime.RunFrames(60);
    EXPECT_EQ(events.back(), "chained@65");
}

TEST_F(TweenTest, SequenceOfAppendJoinAndIntervalKeepsItsTimings) {
    Sequence s = Tweens::NewSequence();
    // Append adds at the end, Join starts with the last appended tween, and Insert takes an
    // absolute time without moving the end. This gives x over 0 to 0.5 s, the fade over 0 to 0.25,
    // a gap to 0.75, the way back to 1.25, and the scale over 0.1 to 0.2.
    s.Append(DoLocalMoveX(tr, 60, 0.5f).SetEase(Ease::Linear).OnStart(Note("x-start")).OnComplete(Note("x-end")))
        .Join(DoFade(fader, 0, 0.25f).OnComplete(Note("fade-end")))
        .AppendInterval(0.25f)
        .AppendCallback(Note("callback"))
        .Append(DoLocalMoveX(tr, 0, 0.5f).SetEase(Ease::Linear).OnStart(Note("back-start")))
        .Insert(0.1f, DoScale(tr, 2, 0.1f).OnComplete(Note("insert-end")))
        .OnComplete(Note("sequence-end"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    runtime.RunFrames(45);  // 0.75 s: x at 60, interval
    EXPECT_NEAR(tr.LocalPosition().x, 60, 1e-3);
    runtime.RunFrames(15);  // 1.0 s: back-move half way (starting from 60)
    // Each move reads its start when it first plays. Had the second one read x when it was
    // created, it would run from 0 to 0.
    EXPECT_NEAR(tr.LocalPosition().x, 30, 1e-3);
    runtime.RunFrames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"x-start@1", "insert-end@12", "fade-end@15", "x-end@30",
                                                 "callback@45", "back-start@45", "sequence-end@75"}));
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 2);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackAndRestartLoopsJumpBack) {
    int steps = 0;
    // Each half-second leg is one loop and one step, so there and back counts as two steps.
    DoLocalMoveX(tr, 10, 0.5f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    runtime.RunFrames(15);
    EXPECT_NEAR(tr.LocalPosition().x, 5, 1e-3);
    runtime.RunFrames(30);  // 0.75 s: on the way back
    EXPECT_NEAR(tr.LocalPosition().x, 5, 1e-3);
    runtime.RunFrames(15);
    EXPECT_NEAR(tr.LocalPosition().x, 0, 1e-3);
    EXPECT_EQ(steps, 2);
    runtime.RunFrames(60);
    EXPECT_NEAR(tr.LocalPosition().x, 0, 1e-3);  // an even count ends at the start
    EXPECT_EQ(steps, 4);

    // Endless sequence of two moves (a looping dot), stopped when its node goes.
    SceneObject& dot = SceneObject::Create("dot");
    Sequence s = Tweens::NewSequence();
    s.Append(DoLocalMoveY(dot.GetTransform(), -385, 0.5f).SetEase(Ease::InQuad))
        .Append(DoLocalMoveY(dot.GetTransform(), -145, 0.5f))
        .SetLoops(-1);
    runtime.RunFrames(90);  // 1.5 s: second loop, end of its first move
    EXPECT_NEAR(dot.GetTransform().LocalPosition().y, -385, 1e-2);
    runtime.RunFrames(15);  // half of the second move: OutQuad 0.75 of 240
    EXPECT_NEAR(dot.GetTransform().LocalPosition().y, -205, 1e-2);
    Destroy(&dot);
    // The sequence loops without end, so the loss of its target is the only thing here that can
    // stop it.
    runtime.RunFrames(2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TargetDestroyedMidFlightLeavesNoCallbackAndNoAccess) {
    SceneObject& piece = SceneObject::Create("piece");
    Fader& f = piece.AddComponent<Fader>();
    // Made first, so the pieces' tweens come after it in the same pass.
    Tween unrelated = DoLocalMoveX(tr, 1, 0.5f).OnComplete([&] { DestroyImmediate(&piece); });
    DoLocalMove(piece.GetTransform(), {5, 5, 0}, 1).OnComplete(Note("move")).OnUpdate([&] { ++f.writes; });
    DoFade(f, 0, 1).OnComplete(Note("fade")).OnKill(Note("fade-kill"));
    Sequence s = Tweens::NewSequence();
    s.Append(DoScale(piece.GetTransform(), 2, 1)).OnComplete(Note("sequence"));
    runtime.RunFrames(60);
    // Even OnKill stays silent when the target is destroyed, unlike after an explicit Kill.
    // Callbacks often capture the target, as the OnUpdate above does.
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(s.IsActive());
    // Handles of dead tweens are inert.
    s.Complete();
    s.Restart();
    EXPECT_EQ(Tweens::KillTweensOf(&tr, true), 0);
}

TEST_F(TweenTest, RotationTakesTheShortestWayUnlessToldOtherwise) {
    tr.SetLocalEulerAngles({0, 0, -90});  // reads back as 270
    // From 270 the way to 180 is -90 and not +270, so the half-way point is 225.
    DoLocalRotate(tr, {0, 0, 180}, 1).SetEase(Ease::Linear);
    runtime.RunFrames(30);
    EXPECT_NEAR(tr.LocalEulerAngles().z, 225, 1e-2);  // 270 -> 180 going down
    runtime.RunFrames(30);
    EXPECT_NEAR(tr.LocalEulerAngles().z, 180, 1e-2);

    tr.SetLocalEulerAngles({0, 0, 0});
    // FastBeyond360 keeps the full -360; the shortest way would reduce it to no turn at all. A
    // quarter of it is -90, read back as 270.
    DoLocalRotate(tr, {0, 0, -360}, 1, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
    runtime.RunFrames(15);
    EXPECT_NEAR(tr.LocalEulerAngles().z, 270, 1e-2);  // a full turn, a quarter in
    runtime.RunFrames(45);
    // The angle may read as just above 0 or just below 360, so the wrapped difference is compared.
    EXPECT_NEAR(DeltaAngle(tr.LocalEulerAngles().z, 0), 0, 1e-2);

    tr.SetLocalEulerAngles({0, 90, 0});
    DoLocalRotate(tr, {0, 0, 90}, 0.5f, RotateMode::LocalAxisAdd);
    runtime.RunFrames(30);
    // The added turn is multiplied on the right, which makes it a turn about the object's own,
    // already rotated z axis.
    const Quaternion expected = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::Angle(tr.LocalRotation(), expected), 0, 0.1);  // degrees; acos near 1 is coarse in float
}

TEST_F(TweenTest, SeededShakeIsRepeatableBoundedAndEndsAtTheStart) {
    auto path = [&](std::uint32_t seed) {
        tr.SetLocalPosition({100, 200, 0});
        // Seeded just before the shake is made, so that two runs with one seed draw the same
        // numbers. The position is reset too, since a shake moves around the place where it
        // starts.
        random::Seed(seed);
        int calls = 0;
        DoShakePosition(tr, 0.5f, {10, 10, 0}, 30, 90, false, true).OnComplete([&] { ++calls; });
        std::vector<Vector3> points;
        for (int i = 0; i < 30; ++i) {
            runtime.Step();
            points.push_back(tr.LocalPosition());
            // The limit is on the length of the offset: 10, and not the 14.1 that x and y at 10
            // together would give.
            EXPECT_LE(Vector3::Distance(points.back(), {100, 200, 0}), 10.0f + 1e-3f);
            EXPECT_FLOAT_EQ(points.back().z, 0);
        }
        EXPECT_EQ(calls, 1);
        // Exact equality, because a leftover offset would add up over repeated shakes.
        EXPECT_EQ(points.back(), Vector3(100, 200, 0));
        return points;
    };
    const auto a = path(7), b = path(7), c = path(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    tr.SetLocalPosition({0, 0, 0});
    // With the fifth argument true the position is rounded to whole units on every frame.
    DoShakePosition(tr, 0.4f, Vector3{6, 6, 0}, 10, 90, true, true);
    for (int i = 0; i < 24; ++i) {
        runtime.Step();
        EXPECT_EQ(tr.LocalPosition().x, std::round(tr.LocalPosition().x));
    }
    DoPunchScale(tr, {0.5f, 0.5f, 0}, 0.3f);
    runtime.RunFrames(5);
    EXPECT_GT(tr.LocalScale().x, 1.0f);
    runtime.RunFrames(20);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 1);
}

TEST_F(TweenTest, LoopsFromRelativeAndUnscaledUpdates) {
    // Incremental loops start where the last one ended: 0 to 10, 10 to 20, 20 to 30.
    DoLocalMoveX(tr, 10, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    runtime.RunFrames(90);
    EXPECT_NEAR(tr.LocalPosition().x, 30, 1e-3);

    DoLocalMoveX(tr, 5, 0.5f).SetRelative().SetEase(Ease::Linear);  // to 35
    runtime.RunFrames(30);
    EXPECT_NEAR(tr.LocalPosition().x, 35, 1e-3);

    // From swaps the roles: the given value becomes the start and the current one the end. It is
    // written right away, so no frame shows the old value.
    DoScale(tr, 0.5f, 0.5f).From();  // from 0.5 to the current 1, at once
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 0.5f);
    fader.alpha = 0.2f;
    DoFade(fader, 1, 0.5f).From(0.0f).SetUpdate(true).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(fader.alpha, 0);
    Time::SetTimeScale(0);
    runtime.RunFrames(15);
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-4);  // unscaled: moves with the time scale at 0
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 0.5f);  // scaled: frozen
    Time::SetTimeScale(1);
    // The frozen tween has used none of its 0.5 s, so it needs the full 30 frames once time runs
    // again.
    runtime.RunFrames(30);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 1);
}

TEST_F(TweenTest, KeptTweensRestartRewindPauseAndGoto) {
    Tween t = DoLocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Note("done"));
    runtime.RunFrames(60);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    t.Restart();
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, 0);
    runtime.RunFrames(30);
    t.Pause();
    runtime.RunFrames(30);
    // 30 frames pass while paused, and the elapsed time stays at 0.5 s.
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4);
    // Goto writes the value even while paused, and leaves 0.75 s to run: 45 frames from frame 120
    // gives done@165.
    t.Goto(0.25f);
    EXPECT_NEAR(tr.LocalPosition().x, 2.5f, 1e-4);
    t.Play();
    runtime.RunFrames(45);
    EXPECT_EQ(events, (std::vector<std::string>{"done@60", "done@165"}));
    t.Rewind();
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, 0);
    EXPECT_FALSE(t.IsPlaying());
    // Jumping to the end counts as completing, so the callback fires a third time.
    t.Goto(1);
    EXPECT_EQ(events.size(), 3u);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// Waits for a and then b, logging how each wait ended. Parameters are handles and a pointer, taken
// by value, so they live in the coroutine's frame; the vector itself must outlive the task.
Task<> AwaitBoth(Tween a, Tween b, std::vector<std::string>* out) {
    const bool first = co_await a.AwaitCompletion();
    out->push_back(first ? "a-completed" : "a-killed");
    const bool second = co_await b.AwaitCompletion();
    out->push_back(second ? "b-completed" : "b-killed");
}

TEST_F(TweenTest, TasksAwaitCompletionAndAKillEndsTheWaitWithFalse) {
    Tween a = DoFade(fader, 0, 0.5f);
    Tween b = DoLocalMoveX(tr, 5, 2);
    AwaitBoth(a, b, &events).Forget(obj);
    runtime.RunFrames(31);
    EXPECT_EQ(events, (std::vector<std::string>{"a-completed"}));
    b.Kill();
    // No frame is run after Kill, so the waiting task must resume within that call.
    EXPECT_EQ(events, (std::vector<std::string>{"a-completed", "b-killed"}));
}

TEST_F(TweenTest, DelayedCallsAndVirtualFloats) {
    std::vector<float> values;
    Tweens::Float(0, 5, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).SetDelay(0.25f);
    Tweens::DelayedCall(0.3f, Note("call")).SetLink(obj);
    // Its link is destroyed before the first frame, so this call is dropped, while the one linked
    // to obj still fires at 0.3 s, frame 18.
    Tweens::DelayedCall(0.3f, Note("never")).SetLink(fader);
    DestroyImmediate(&fader);
    runtime.RunFrames(60);
    // Both ends are written: frame 15 gives the start value and frame 45 the end value, hence 31
    // and not 30. Index 15 is then frame 30, half way.
    ASSERT_EQ(values.size(), 31u);  // from the end of the delay (frame 15) to frame 45
    EXPECT_NEAR(values[0], 0, 1e-4);
    EXPECT_NEAR(values[15], 2.5f, 1e-4);
    EXPECT_FLOAT_EQ(values.back(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"call@18"}));
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
    LogCapture capture;
    Tween bad = DoLocalMoveX(tr, 10, 1).OnUpdate([] { throw std::runtime_error("stale index"); });
    DoFade(fader, 0, 0.5f).OnComplete(Note("fade"));
    runtime.RunFrames(40);
    // Exactly one log entry in 40 frames: the tween is gone after its first throw, and the fade
    // updated after it goes on undisturbed.
    EXPECT_EQ(capture.Count("Exception in a tween callback: stale index"), 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"fade@30"}));
}

}  // namespace
