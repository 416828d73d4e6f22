// When a window's frame loop may rest: the runtime's sources of due work and the pacing rule.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "engine/app/frame_pacer.h"
#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

struct Sleeper : Behaviour {
    int resumed = 0;
    Task<> Sleep(float seconds) {
        co_await Delay(seconds);
        ++resumed;
    }
    Task<> Frames() {
        co_await DelayFrames(3);
        ++resumed;
    }
    Task<> Signal(TaskCompletionSource<int> source) {
        co_await source.Wait();
        ++resumed;
    }
    Routine Seconds(float s) {
        co_await Wait::Seconds(s);
        ++resumed;
    }
};

class FrameRestTest : public ::testing::Test {
protected:
    Runtime runtime;  // 1/60 s frames on the virtual clock
    Sleeper& owner = SceneObject::Create("owner").AddComponent<Sleeper>();

    // Due work after a frame, as the loop reads it (no renderer here takes the redraw mark).
    double Due() {
        runtime.TakeRedraw();
        return runtime.SecondsUntilFrameNeeded();
    }
};

}  // namespace

TEST_F(FrameRestTest, TimeWaitsAnnounceTheirDueTimeAndFrameWaitsTheNextFrame) {
    runtime.Step();
    EXPECT_EQ(Due(), kNever);

    owner.Sleep(0.5f).Forget();
    EXPECT_NEAR(Due(), 0.5, 1e-6);
    runtime.RunFrames(6);
    EXPECT_NEAR(Due(), 0.4, 1e-4);
    Time::SetTimeScale(0.5f);  // scaled waits take twice as long in unscaled time
    EXPECT_NEAR(Due(), 0.8, 1e-3);
    Time::SetTimeScale(1);
    StartRoutine(owner, owner.Seconds(0.2f));
    EXPECT_NEAR(Due(), 0.2, 1e-4);
    runtime.Run(0.5);
    EXPECT_EQ(owner.resumed, 2);
    EXPECT_EQ(Due(), kNever);

    owner.Frames().Forget();
    EXPECT_EQ(Due(), 0);
    runtime.RunFrames(3);
    EXPECT_EQ(owner.resumed, 3);
    EXPECT_EQ(Due(), kNever);

    // A playing tween needs every frame; a paused one does not.
    float value = 0;
    Tween t = Tweens::To<float>(owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_EQ(Due(), 0);
    t.Pause();
    EXPECT_EQ(Due(), kNever);
}

TEST_F(FrameRestTest, WorkHandedOverFromAnotherThreadWakesTheLoopThreaded) {
    std::atomic<int> wakes{0};
    runtime.SetWaker([&] { ++wakes; });
    TaskCompletionSource<int> source;
    owner.Signal(source).Forget();
    runtime.Step();
    EXPECT_EQ(Due(), kNever);  // a signal wait looks at nothing until it is signalled

    std::thread([source]() mutable { source.TrySetResult(1); }).join();
    EXPECT_GE(wakes.load(), 1);
    EXPECT_EQ(Due(), 0);
    runtime.Step();
    EXPECT_EQ(owner.resumed, 1);
    EXPECT_EQ(Due(), kNever);

    std::thread([this] { runtime.Wake(); }).join();
    EXPECT_EQ(Due(), 0);  // until the next frame begins
    runtime.Step();
    EXPECT_EQ(Due(), kNever);
    runtime.SetWaker({});
}

TEST(FramePacer, RestsOnlyWhenNothingMovesAndForAsLongAsNothingIsDue) {
    constexpr double kBudget = 1.0 / 60;
    struct Case {
        FrameActivity activity;
        double due;
        double seconds;
        bool untilEvent;
    };
    const Case cases[] = {
        {{.drew = true}, kNever, kBudget, false},             // something moves: the screen's rate
        {{.input = true}, kNever, kBudget, false},            // input came
        {{.pressHeld = true}, kNever, kBudget, false},        // a long press may be under way
        {{}, 0, kBudget, false},                              // due next frame
        {{}, 0.01, kBudget, false},                           // due sooner than a frame
        {{}, 0.1, 0.1, true},                                 // rest until it is due
        {{}, kNever, kMaxRest, true},                         // nothing due: the longest rest
        {{.paused = true}, 0, kPausedFrameTime, true},        // minimised
        {{.shown = false}, kNever, 0, false},                 // start-up: the first picture at once
    };
    for (const Case& c : cases) {
        const FramePause p = NextFramePause(kBudget, c.activity, c.due);
        EXPECT_DOUBLE_EQ(p.seconds, c.seconds) << c.due;
        EXPECT_EQ(p.untilEvent, c.untilEvent) << c.due;
    }
}
