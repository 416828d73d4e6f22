/*
 * Drives sequences frame by frame and checks object positions, the order of callbacks and the
 * frame on which they fire. Tweens are built, handed to a sequence before it starts, and then
 * moved only by stepping the runtime, so expected times turn into frame numbers at 60 per second.
 * A last test leaves sequences aside and checks how int, colour and vector values interpolate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    Runtime runtime;  // 1/60 s frames
    SceneObject& obj = SceneObject::Create("node");
    Transform& tr = obj.GetTransform();
    std::vector<std::string> events;
    // Makes a callback that logs its label with the frame number read when it fires, not when it
    // is made, so 0.5 s shows up as "@30".
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(runtime.Clocks().frameCount)); };
    }
    float X() const { return tr.LocalPosition().x; }
};

TEST_F(SequenceTest, RestartLoopsRewindTheirTweensAndFireStartCallbacksEachLoop) {
    Sequence s = Tweens::NewSequence();
    s.InsertCallback(0, Note("begin"))
        .Append(DoLocalMoveX(tr, 10, 0.5f).SetEase(Ease::Linear))
        .Append(DoLocalMoveX(tr, 30, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnStepComplete(Note("loop"))
        .OnComplete(Note("end"));
    // One loop lasts 1 s, or 60 frames. Frame 45 is half way through the second move, from 10 to
    // 30.
    runtime.RunFrames(45);
    EXPECT_NEAR(X(), 20, 1e-3);  // the second move starts where the first ended
    runtime.RunFrames(30);  // 1.25 s: back at the start of the line, a quarter in
    EXPECT_NEAR(X(), 5, 1e-3);
    runtime.RunFrames(45);
    EXPECT_NEAR(X(), 30, 1e-3);
    // In one frame the time line's own callbacks come first, then the sequence's step and end.
    EXPECT_EQ(events, (std::vector<std::string>{"begin@1", "begin@60", "loop@60", "loop@120", "end@120"}));
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardAndAnEaseOnTheWholeBendsItsTime) {
    Sequence s = Tweens::NewSequence();
    s.Append(DoLocalMoveX(tr, 10, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    runtime.RunFrames(90);  // 1.5 s: half way back
    EXPECT_NEAR(X(), 5, 1e-3);
    runtime.RunFrames(30);
    EXPECT_NEAR(X(), 0, 1e-3);
    EXPECT_FALSE(s.IsActive());

    tr.SetLocalPosition({0, 0, 0});
    Sequence eased = Tweens::NewSequence();
    // The inner move is linear so that only the sequence's own ease bends the result: 0.5 squared,
    // times 10.
    eased.Append(DoLocalMoveX(tr, 10, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    runtime.RunFrames(30);
    EXPECT_NEAR(X(), 2.5f, 1e-3);  // InQuad(0.5) of the line
}

TEST_F(SequenceTest, PrependIntervalAndSequenceDelayShiftEverything) {
    Sequence s = Tweens::NewSequence();
    s.Append(DoLocalMoveX(tr, 10, 0.5f).OnStart(Note("start"))).PrependInterval(0.25f).SetDelay(0.25f);
    // The interval counts towards the duration, 0.25 + 0.5, but the delay does not. Both hold back
    // the move, which therefore starts at 0.5 s, frame 30.
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    runtime.RunFrames(29);
    EXPECT_TRUE(events.empty());
    runtime.RunFrames(31);
    EXPECT_EQ(events, (std::vector<std::string>{"start@30"}));
    EXPECT_NEAR(X(), 10, 1e-3);
}

TEST_F(SequenceTest, RefusesTweensOnceStartedAndControlGoesThroughTheSequence) {
    Tween started = DoScale(tr, 2, 1);
    runtime.Step();
    Sequence s = Tweens::NewSequence();
    Tween inner = DoLocalMoveX(tr, 10, 0.5f);
    s.Append(started).Append(inner);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);  // the started tween was refused
    // The handle stays active after this call; only Complete on the sequence below ends the inner
    // tween.
    inner.Kill();  // a tween inside a sequence follows the sequence
    EXPECT_TRUE(inner.IsActive());
    runtime.Step();
    s.Append(DoLocalMoveY(tr, 1, 1));  // too late
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    s.Complete();
    EXPECT_NEAR(X(), 10, 1e-4);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST(TweenValueTest, IntsRoundColoursAndVectorsInterpolate) {
    Runtime runtime;
    int count = 0;
    Color colour = Color::White();
    Vector2 size{0, 0};
    // The lambdas capture locals by reference, so the tweens must finish, as they do after 60
    // frames, before those locals go away.
    Tweens::To<int>([&] { return count; }, [&](int v) { count = v; }, 5, 1).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color::Red(), 1).SetEase(Ease::Linear);
    Tweens::To<Vector2>([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{280, 280}, 1)
        .SetEase(Ease::OutBack);
    runtime.RunFrames(30);  // half way: 2.5 rounds to even
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(colour.g, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(colour.r, 1);
    EXPECT_GT(size.x, 280);  // OutBack overshoots at 0.5
    runtime.RunFrames(30);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(colour, Color::Red());
    // Exact equality: the last write is the end value itself, with no trace of the overshoot.
    EXPECT_EQ(size, (Vector2{280, 280}));
}

}  // namespace
