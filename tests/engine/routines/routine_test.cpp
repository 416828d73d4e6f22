/*
 * Starts coroutines on a component and steps a Runtime by hand to see in which frame each one
 * resumes. Most waits are checked through Mark, which notes a label with the frame number, or
 * through flags and counters captured by the coroutine. The later tests cover what ends a routine
 * early: a stop call, an inactive or destroyed owner, or an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"

using namespace engine;

namespace {

// Adds nothing to Behaviour; it is there to own the routines.
struct Host : Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    // Members are built in the order written: the runtime first, then the object, then the
    // component added to it. Keep that order, since each line relies on the one before.
    Runtime runtime;  // 1/60 s frames on the virtual clock
    SceneObject& obj = SceneObject::Create("host");
    Host& host = obj.AddComponent<Host>();
    std::vector<std::string> log;
    std::int64_t Frame() { return runtime.Clocks().frameCount; }
    // Gives text such as "b@1", so one comparison checks both the order and the frame.
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndFramesResumeLater) {
    // A coroutine lambda reads its captures from the lambda object, not from a copy in the
    // coroutine. It must therefore be a named local that lives as long as the routine runs;
    // calling a temporary lambda would leave this dangling after the first wait.
    auto r = [this]() -> Routine {
        Mark("a");
        co_await Wait::Frame();
        Mark("b");
        co_await Wait::Frame();
        Mark("c");
    };
    StartRoutine(host, r());
    // StartRoutine runs the body up to its first co_await before it returns, so "a" is noted in
    // frame 0 without a step.
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    runtime.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerInTheFrameItEnds) {
    auto inner = [this]() -> Routine {
        Mark("inner-start");
        co_await Wait::Frame();
        Mark("inner-end");
    };
    // Holds its own copy of inner, which keeps the inner captures alive for as long as outer
    // exists.
    auto outer = [this, inner]() -> Routine {
        Mark("outer-start");
        co_await inner();
        Mark("outer-after");
        co_await Wait::Frame();
        Mark("outer-end");
    };
    StartRoutine(host, outer());
    runtime.RunFrames(3);
    // Awaiting inner costs no extra frame: it starts in frame 0 with its caller, and its end and
    // the caller's next line share frame 1.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start@0", "inner-start@0", "inner-end@1", "outer-after@1",
                                             "outer-end@2"}));
}

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScaleAndRealSecondsIgnoreIt) {
    bool scaled = false, real = false;
    auto a = [&]() -> Routine {
        co_await Wait::Seconds(0.1f);
        scaled = true;
    };
    auto b = [&]() -> Routine {
        co_await Wait::RealSeconds(0.1f);
        real = true;
    };
    Time::SetTimeScale(0.5f);
    StartRoutine(host, a());
    StartRoutine(host, b());
    runtime.RunFrames(6);  // 0.1 s of real time, 0.05 s of scaled time
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    // Twelve frames in total make 0.2 s of real time and 0.1 s at half speed, which is what the
    // scaled wait asked for.
    runtime.RunFrames(6);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    auto r = [this]() -> Routine {
        co_await Wait::EndOfFrame();
        Mark("end");
    };
    // Brings the counter to 1, so the routine starts between frames and its wait ends within the
    // next step, frame 2.
    runtime.Step();
    StartRoutine(host, r());
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"end@2"}));
}

TEST_F(RoutineTest, StopsByHandleNameAllAndWithTheOwner) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await Wait::Frame();
        }
    };
    // One routine to stop by handle, one by name and one that remains, which takes the count from
    // 3 to 1 and then to 0.
    RoutineHandle h = StartRoutine(host, forever());
    StartRoutine(host, forever(), "named");
    StartRoutine(host, forever());
    EXPECT_EQ(RoutineCount(host), 3);
    StopRoutine(h);
    StopRoutine(host, "named");
    EXPECT_EQ(RoutineCount(host), 1);
    StopAllRoutines(host);
    EXPECT_EQ(RoutineCount(host), 0);

    StartRoutine(host, forever());
    runtime.Step();
    const int seen = ticks;
    // No frame runs between the two calls, so a routine stopped merely by a check of the active
    // state during a step would survive this.
    obj.SetActive(false);
    obj.SetActive(true);
    runtime.RunFrames(3);
    EXPECT_EQ(ticks, seen) << "deactivation ends a routine, also when reactivated at once";

    StartRoutine(host, forever());
    // Read after the start, because starting already runs one tick.
    const int again = ticks;
    // From here obj and host refer to a destroyed object and must not be used; the lines below
    // touch just the runtime and the counter.
    DestroyImmediate(&obj);
    runtime.RunFrames(3);
    EXPECT_EQ(ticks, again);
}

TEST_F(RoutineTest, InactiveOwnerRefusesToStartAndConditionsAndOperationsResume) {
    obj.SetActive(false);
    LogCapture capture;
    auto r = []() -> Routine { co_return; };
    EXPECT_FALSE(StartRoutine(host, r()));
    EXPECT_EQ(capture.Count("could not start"), 1);
    obj.SetActive(true);

    bool flag = false, done = false, opDone = false;
    // Shared between the test, which completes it, and the routine waiting on it.
    auto op = std::make_shared<AsyncOperation>();
    auto waiter = [&]() -> Routine {
        co_await Wait::Until([&] { return flag; });
        done = true;
        co_await Wait::Operation(op);
        opDone = true;
    };
    StartRoutine(host, waiter());
    // Two frames with the flag still false show that the condition is asked again and does not
    // resume the routine early.
    runtime.RunFrames(2);
    EXPECT_FALSE(done);
    flag = true;
    runtime.Step();
    EXPECT_TRUE(done);
    op->Complete();
    runtime.Step();
    EXPECT_TRUE(opDone);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithOneLine) {
    LogCapture capture;
    int after = 0;
    auto r = [&]() -> Routine {
        // Waits one frame first, so the exception is thrown inside RunFrames and not inside
        // StartRoutine. RunFrames has to return normally all the same.
        co_await Wait::Frame();
        throw std::runtime_error("stage failed");
        ++after;
    };
    StartRoutine(host, r(), "startup");
    runtime.RunFrames(3);
    EXPECT_EQ(capture.Count("stage failed"), 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(RoutineCount(host), 0);
}

}  // namespace
