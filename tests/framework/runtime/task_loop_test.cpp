/*
 * Exercises TaskLoop, a queue of one-shot actions and of tasks that repeat until they report being
 * done, first called directly and then behind a worker thread and the main thread's frames. The
 * direct tests call single passes by hand, so they can check what a pass runs, what it leaves for
 * the next and what a throw drops. The threaded tests post work to a ThreadHandler and wait on a
 * Signal before reading what the worker wrote. Results bound for the main thread wait there until
 * the Runtime steps.
 */
#include "framework/runtime/task_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/runtime/main_thread_handler.h"
#include "framework/runtime/thread_handler.h"

namespace {

using fw::TaskLoop;

// Runs `body` on each Execute; done after `passes` calls.
class CountedTask : public fw::AbstractTask {
public:
    CountedTask(int passes, std::function<void()> body = {}) : m_Passes(passes), m_Body(std::move(body)) {}
    bool Execute() override {
        // Counted before the body runs, so an Execute that throws still adds one to runs.
        ++runs;
        if (m_Body) m_Body();
        return runs >= m_Passes;
    }
    int runs = 0;

private:
    int m_Passes;
    std::function<void()> m_Body;
};

TEST(TaskLoop, NothingPostedDoesNoWork) {
    TaskLoop loop;
    EXPECT_FALSE(loop.OnceLoop());
    loop.PostAction([] {});
    // The first pass reports work because an action ran; the second reports none because running
    // an action uses it up.
    EXPECT_TRUE(loop.OnceActionLoop());
    EXPECT_FALSE(loop.OnceActionLoop());
}

TEST(TaskLoop, ATaskRunsEachPassUntilItIsDone) {
    TaskLoop loop;
    auto task = std::make_shared<CountedTask>(3);
    loop.PostTask(task);
    // Spins until a pass reports no work. A count of exactly 3 shows the task was dropped once
    // Execute returned true.
    while (loop.OnceTaskLoop()) {
    }
    EXPECT_EQ(task->runs, 3);
}

TEST(TaskLoop, WorkPostedDuringAPassWaitsForTheNext) {
    TaskLoop loop;
    std::vector<std::string> calls;
    loop.PostAction([&] {
        calls.push_back("outer");
        loop.PostAction([&] { calls.push_back("inner"); });
    });
    loop.OnceActionLoop();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    loop.OnceActionLoop();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST(TaskLoop, AThrowEndsThePassWithoutRunningFinishedWorkTwice) {
    TaskLoop loop;
    int first = 0;
    int second = 0;
    loop.PostAction([&] { ++first; });
    loop.PostAction([] { throw std::runtime_error("action"); });
    loop.PostAction([&] { ++second; });
    EXPECT_THROW(loop.OnceActionLoop(), std::runtime_error);
    // The first action is not replayed and the third is gone, so nothing is left to run.
    EXPECT_FALSE(loop.OnceActionLoop());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // the thrown pass drops the rest of its batch

    auto done = std::make_shared<CountedTask>(1);
    bool throwing = true;
    // Unlike actions, tasks survive a throw. This one runs once and throws, stays queued, and
    // finishes on its second run, while the task already done is not called again.
    auto thrower = std::make_shared<CountedTask>(2, [&] {
        if (throwing) throw std::runtime_error("task");
    });
    auto later = std::make_shared<CountedTask>(1);
    loop.PostTask(done);
    loop.PostTask(thrower);
    loop.PostTask(later);
    EXPECT_THROW(loop.OnceTaskLoop(), std::runtime_error);
    // The lambda reads this flag by reference; left true, the drain below would throw again.
    throwing = false;
    while (loop.OnceTaskLoop()) {
    }
    EXPECT_EQ(done->runs, 1);
    EXPECT_EQ(thrower->runs, 2);
    EXPECT_EQ(later->runs, 1);
}

// Waits (bounded) for a condition that another thread makes true.
class Signal {
public:
    void Raise() {
        const std::lock_guard lock(m_Mutex);
        m_Raised = true;
        m_Changed.notify_all();
    }
    bool WaitFor() {
        std::unique_lock lock(m_Mutex);
        // The predicate covers a Raise that came before the wait, and spurious wakeups. After ten
        // seconds it returns false, so a lost signal fails the test instead of hanging it.
        return m_Changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_Raised; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Raised = false;
};

TEST(ThreadHandlerThreaded, RunsWorkOnItsThreadAndRefusesItAfterStop) {
    engine::LogCapture capture;
    fw::ThreadHandler handler("worker");
    std::thread::id ran;
    Signal signal;
    handler.PostAction([&] {
        // Written before Raise and read after WaitFor; the mutex in Signal orders the two, so a
        // plain variable is enough.
        ran = std::this_thread::get_id();
        signal.Raise();
    });
    ASSERT_TRUE(signal.WaitFor());
    EXPECT_NE(ran, std::this_thread::get_id());

    handler.Stop();
    EXPECT_FALSE(handler.isRunning());
    bool late = false;
    handler.PostAction([&] { late = true; });
    handler.PostTask(std::make_shared<CountedTask>(1));
    // One line for each refused post, the action and the task.
    EXPECT_EQ(capture.Count("Work Thread Not Start."), 2);
    EXPECT_FALSE(late);
}

TEST(ThreadHandlerThreaded, AThrowingPassIsLoggedAndTheWorkerGoesOn) {
    engine::LogCapture capture;
    fw::ThreadHandler handler("worker");
    Signal signal;
    // The follow-up is posted from the throwing pass, so it is not part of the dropped batch.
    handler.PostAction([&] {
        handler.PostAction([&] { signal.Raise(); });
        throw std::runtime_error("bad pass");
    });
    ASSERT_TRUE(signal.WaitFor());
    handler.Stop();
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"work_thread:bad pass"}));
}

// Computes on a worker; its result step runs on the main thread's handler.
class SumTask : public fw::CalculateResultTask {
public:
    SumTask(fw::IThreadHandler* source, Signal& computed) : CalculateResultTask(source), m_Computed(computed) {}
    bool Execute() override {
        sum = 0;
        for (int i = 1; i <= 100; ++i) sum += i;
        workerThread = std::this_thread::get_id();
        // Sent before the signal is raised, so the result step is already queued when the main
        // thread wakes and steps the runtime.
        SendResult();
        m_Computed.Raise();
        return true;
    }
    void ProcessResult() override { resultThread = std::this_thread::get_id(); }
    int sum = 0;
    std::thread::id workerThread, resultThread;

private:
    Signal& m_Computed;
};

TEST(ThreadHandlerThreaded, AResultTravelsBackToTheMainThread) {
    engine::Runtime runtime;
    fw::MainThreadHandler mainHandler;
    fw::ThreadHandler worker("calc");
    Signal computed;
    auto task = std::make_shared<SumTask>(&mainHandler, computed);
    worker.PostTask(task);
    ASSERT_TRUE(computed.WaitFor());
    worker.Stop();
    // A default id belongs to no thread, so equality means ProcessResult has not run yet, even
    // with the worker stopped.
    EXPECT_EQ(task->resultThread, std::thread::id());
    runtime.Step();
    EXPECT_EQ(task->sum, 5050);
    EXPECT_NE(task->workerThread, std::this_thread::get_id());
    EXPECT_EQ(task->resultThread, std::this_thread::get_id());
}

TEST(MainThreadHandler, RunsEachFrameInAGuardUntilDisposed) {
    engine::Runtime runtime;
    engine::LogCapture capture;
    fw::MainThreadHandler handler;
    int runs = 0;
    handler.PostAction([] { throw std::runtime_error("oops"); });
    handler.PostTask(std::make_shared<CountedTask>(100, [&] { ++runs; }));
    runtime.Step();
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"main_thread:oops"}));
    runtime.Step();
    // Two frames but one run: the action's throw ended the first frame's pass before the task got
    // its turn.
    EXPECT_EQ(runs, 1);
    // The task still wants 99 more calls, so an unchanged count afterwards comes from Dispose.
    handler.Dispose();
    runtime.RunFrames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(capture.Count("loop main thread dispose"), 1);
}

}  // namespace
