/*
 * Checks coroutine tasks against the frame clock: a task is started with Forget, the runtime is
 * stepped a known number of frames, and the order of the recorded marks or numbers is compared.
 * The fixture owns one runtime and one panel, and the panel's coroutines write into the fixture's
 * log with the frame they resumed on. Free coroutines write through pointers to the test's locals
 * instead, so those locals must outlive the frames that are run. Many tests end by asking the
 * scheduler for its active task count, which must be back at 0 however a task ended: by finishing,
 * by cancellation, by an exception or with its owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/task_scheduler.h"
#include "engine/async/waits.h"
#include "engine/async/when_all.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// A component whose member coroutines are bound to it by Forget().
struct Panel : Behaviour {
    // Set by the fixture's Attach before any coroutine starts; Mark uses it without a null check.
    std::vector<std::string>* log = nullptr;
    std::int64_t Frame() const { return Runtime::Current().Clocks().frameCount; }
    // Writes entries such as "a@6": the name, then the frame the code ran on.
    void Mark(const std::string& what) { log->push_back(what + "@" + std::to_string(Frame())); }

    // The name is taken by value so that it lives in the coroutine's frame across the wait. Mark
    // is reached only if the delay runs out; a cancelled wait never gets there.
    Task<> Wait(float seconds, CancellationToken token, std::string name) {
        co_await Delay(seconds, token);
        Mark(name);
    }
    Task<> WaitUnscaled(float seconds) {
        co_await DelayUnscaled(seconds);
        Mark("unscaled");
    }
    // The first mark is made before any wait, so it shows whether the body starts at once.
    // DelayFrames then counts from the frame on which NextFrame resumed, not from the start.
    Task<> Frames(int n) {
        Mark("frames-start");
        co_await NextFrame();
        Mark("next");
        co_await DelayFrames(n);
        Mark("frames-end");
    }
};

class TaskTest : public ::testing::Test {
protected:
    // Declared first because the members below create a scene object and a component, which need a
    // live runtime.
    Runtime runtime;  // 1/60 s frames on the virtual clock
    SceneObject& obj = SceneObject::Create("panel");
    Panel& panel = Attach(obj);
    std::vector<std::string> log;
    Panel& Attach(SceneObject& o) {
        Panel& p = o.AddComponent<Panel>();
        // This runs while `panel` is being initialised, before `log` itself is constructed, so
        // nothing but its address may be used here.
        p.log = &log;
        return p;
    }
};

TEST_F(TaskTest, ScaledDelayResumesOnTheFirstFramePastItAndFollowsTheTimeScale) {
    panel.Wait(0.1f, {}, "a").Forget();
    runtime.RunFrames(5);  // 5/60 s < 0.1 s
    EXPECT_TRUE(log.empty());
    runtime.Step();  // 6/60 s = 0.1 s
    EXPECT_EQ(log, (std::vector<std::string>{"a@6"}));

    log.clear();
    Time::SetTimeScale(0.5f);
    // Both waits start on frame 6. At half speed 0.1 s of scaled time takes 0.2 s, or 12 frames,
    // and ends on 18; the unscaled wait takes 6 frames and ends on 12.
    panel.Wait(0.1f, {}, "half").Forget();
    panel.WaitUnscaled(0.1f).Forget();
    runtime.RunFrames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled@12", "half@18"}));

    log.clear();
    // With a scale of 0 the scaled clock stands still, so 30 frames bring the wait no closer to
    // its end. The first frame after the scale is restored adds 1/60 s, more than the 0.01 s asked
    // for, hence frame 49.
    Time::SetTimeScale(0);
    panel.Wait(0.01f, {}, "frozen").Forget();
    runtime.RunFrames(30);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"frozen@49"}));
}

TEST_F(TaskTest, FrameWaitsCountFramesAfterTheCurrentOne) {
    panel.Frames(3).Forget();
    runtime.RunFrames(5);
    // The start is marked on frame 0, before any step. NextFrame resumes on 1, and three more
    // frames give 4.
    EXPECT_EQ(log, (std::vector<std::string>{"frames-start@0", "next@1", "frames-end@4"}));
}

TEST_F(TaskTest, CancellingASourceEndsAllItsWaitsWithoutRunningTheirContinuations) {
    CancellationTokenSource panelSource;
    CancellationTokenSource other;
    panel.Wait(0.5f, panelSource.Token(), "first").Forget();
    panel.Wait(1.0f, panelSource.Token(), "second").Forget();
    auto linked = CancellationTokenSource::CreateLinked({panelSource.Token()});
    panel.Wait(1.0f, linked.Token(), "linked").Forget();
    panel.Wait(0.2f, other.Token(), "other").Forget();
    panel.Wait(0.3f, {}, "untied").Forget();
    runtime.RunFrames(6);
    EXPECT_EQ(runtime.Service<TaskScheduler>().ActiveTaskCount(), 5);

    // Ends "first" and "second", and "linked" through its linked source. Waits on another source
    // or on no token are untouched.
    panelSource.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    // Cancel and replace: waits on the fresh source run.
    panelSource = CancellationTokenSource();
    panel.Wait(0.5f, panelSource.Token(), "replacement").Forget();
    // Two seconds reach well past the 1.0 s waits, so a cancelled one that had survived would
    // appear in the log. The replacement began on frame 6 and takes 30 frames, which gives 36.
    runtime.Run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"other@12", "untied@18", "replacement@36"}));
    EXPECT_EQ(runtime.Service<TaskScheduler>().ActiveTaskCount(), 0);
}

TEST_F(TaskTest, DestroyingTheOwnerEndsItsTasksButDeactivatingDoesNot) {
    SceneObject& doomed = SceneObject::Create("doomed");
    Panel& doomedPanel = Attach(doomed);
    doomedPanel.Wait(0.2f, {}, "never").Forget();
    auto token = CancellationToken::ForObject(doomed);
    // Run by the living panel but tied to the other object's lifetime, so it must end with that
    // object although its own owner stays.
    panel.Wait(0.3f, token, "tied-to-doomed").Forget();
    panel.Wait(0.3f, {}, "hidden").Forget();
    obj.SetActive(false);  // the original library's tasks run on after their node is hidden
    runtime.Step();
    Destroy(&doomed);
    runtime.Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hidden@18"}));
    EXPECT_EQ(runtime.Service<TaskScheduler>().ActiveTaskCount(), 0);
}

// A free coroutine bound to the scene object passed first.
Task<> Blink(SceneObject& target, bool* done) {
    co_await Delay(0.1f);
    // Touches the object after the wait, so the task must not resume once the object is gone.
    target.SetName("blinked");
    *done = true;
}

Task<> Banner(bool* done) {
    co_await Delay(1.5f);
    *done = true;
}

TEST_F(TaskTest, ForgetBindsToTheFirstObjectParameterAndDetachedTasksOutliveObjects) {
    bool blinked = false, banner = false;
    SceneObject& target = SceneObject::Create("target");
    Blink(target, &blinked).Forget();
    // Frees the target while Blink is still in its 0.1 s delay.
    DestroyImmediate(&target);
    Banner(&banner).ForgetDetached();
    // Capturing starts after the detached call, so the message found below comes from the plain
    // Forget.
    LogCapture capture;
    bool unowned = false;
    Banner(&unowned).Forget();  // no object to bind to: said in the log, runs unbound
    EXPECT_TRUE(capture.Contains("has no owner object"));
    runtime.Run(2);
    EXPECT_FALSE(blinked);
    EXPECT_TRUE(banner);
    EXPECT_TRUE(unowned);
}

Task<int> Twice(int v) {
    co_await NextFrame();
    co_return v * 2;
}
Task<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("bad level file");
}
Task<> Sum(std::vector<int>* out) {
    const int a = co_await Twice(2);
    std::vector<Task<int>> parts;
    parts.push_back(Twice(10));
    parts.push_back(Twice(20));
    // The results come back in the order of the parts, so 20 stands before 40.
    std::vector<int> r = co_await WhenAll(std::move(parts));
    out->push_back(a);
    out->insert(out->end(), r.begin(), r.end());
    try {
        co_await Fails();
    } catch (const std::runtime_error&) {
        out->push_back(-1);
    }
    co_await Fails();  // leaves the task: the failure handler logs it
    out->push_back(-2);
}

TEST_F(TaskTest, AwaitedTasksReturnValuesJoinAndPassExceptionsOn) {
    LogCapture capture;
    std::vector<int> out;
    Sum(&out).Forget(obj);
    runtime.RunFrames(10);
    // 4 is the awaited Twice(2), 20 and 40 are the joined parts, and -1 is the caught failure. The
    // missing -2 shows that the second exception ended the coroutine, and the single log entry
    // that the caught one was not reported.
    EXPECT_EQ(out, (std::vector<int>{4, 20, 40, -1}));
    EXPECT_EQ(capture.Count("Exception in task: bad level file"), 1);
    EXPECT_EQ(runtime.Service<TaskScheduler>().ActiveTaskCount(), 0);
}

// The source is passed by value, yet a result set on the test's own copy reaches the waiters,
// because copies share one state.
Task<> AwaitSource(TaskCompletionSource<int> source, CancellationToken token, std::vector<int>* out) {
    out->push_back(co_await source.Wait(token));
}
Task<> AwaitOp(std::shared_ptr<AsyncOperation> op, bool* done) {
    co_await AwaitOperation(op);
    *done = true;
}
Task<> Glide(float seconds, int id, std::vector<int>* out) {
    co_await Delay(seconds);
    out->push_back(id);
}
Task<> AllGlides(std::vector<int>* out) {
    co_await WhenAll(Glide(0.2f, 1, out), Glide(0.1f, 2, out), Glide(0.3f, 3, out));
    out->push_back(0);
}

TEST_F(TaskTest, CompletionSourcesOperationsAndWhenAllResumeTheirWaiters) {
    TaskCompletionSource<int> source;
    CancellationTokenSource cts;
    std::vector<int> got;
    AwaitSource(source, {}, &got).Forget(obj);
    AwaitSource(source, cts.Token(), &got).Forget(obj);
    AwaitSource(source, {}, &got).Forget(obj);
    cts.Cancel();
    runtime.Step();  // the cancelled waiter ends here
    EXPECT_TRUE(source.TrySetResult(7));
    // The first result stays: the second call is refused, and the later waiter still gets 7.
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_EQ(got, (std::vector<int>{7, 7}));  // set synchronously, on the main thread
    AwaitSource(source, {}, &got).Forget(obj);  // already set: at once
    EXPECT_EQ(got, (std::vector<int>{7, 7, 7}));

    TaskCompletionSource<int> cancelled;
    AwaitSource(cancelled, {}, &got).Forget(obj);
    cancelled.TrySetCanceled();
    EXPECT_EQ(got.size(), 3u);

    auto op = std::make_shared<AsyncOperation>();
    bool loaded = false;
    AwaitOp(op, &loaded).Forget(obj);
    runtime.Step();
    EXPECT_FALSE(loaded);
    // Completing the operation resumes its waiter inside this call, with no frame in between.
    op->Complete();
    EXPECT_TRUE(loaded);

    std::vector<int> order;
    AllGlides(&order).Forget(obj);
    runtime.Run(0.5);
    // Glides finish by their length, 0.1, 0.2 and 0.3 s, not by their position in the call. The 0
    // comes last because the join waits for the slowest.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(runtime.Service<TaskScheduler>().ActiveTaskCount(), 0);
}

Task<> Step(float seconds, CancellationToken token, int id, std::vector<int>* out) {
    co_await Delay(seconds, token);
    out->push_back(id);
}
Task<> Broken(std::vector<int>* out) {
    co_await NextFrame();
    out->push_back(-1);
    throw std::runtime_error("branch failed");
}
Task<> Group(std::vector<Task<>> steps, std::vector<int>* out) {
    co_await WhenAll(std::move(steps));
    out->push_back(0);  // never reached in these cases
}

TEST_F(TaskTest, ACancelledOrFailingBranchEndsTheWhenAllWithoutItsContinuation) {
    LogCapture capture;
    CancellationTokenSource cts;
    std::vector<int> out;
    std::vector<Task<>> steps;
    steps.push_back(Step(0.1f, {}, 1, &out));
    steps.push_back(Step(0.5f, cts.Token(), 2, &out));
    Group(std::move(steps), &out).Forget(obj);
    std::vector<Task<>> failing;
    failing.push_back(Broken(&out));
    failing.push_back(Step(0.2f, {}, 3, &out));
    Group(std::move(failing), &out).Forget(obj);
    runtime.RunFrames(10);
    cts.Cancel();
    runtime.Run(1);
    // Broken writes -1 on frame 1, step 1 ends on frame 6 and step 3 on frame 12. Step 2 was due
    // on frame 30 but is cancelled after frame 10. Neither group writes its 0, and only the
    // exception is logged.
    EXPECT_EQ(out, (std::vector<int>{-1, 1, 3}));  // the failure waits for its sibling, then reports
    EXPECT_EQ(capture.Count("Exception in task: branch failed"), 1);
    EXPECT_EQ(runtime.Service<TaskScheduler>().ActiveTaskCount(), 0);
}

}  // namespace
