/*
 * Checks how ThreadMgr moves callables between threads: RunOnMainThread holds them until the next
 * Runtime step, and RunOnWorkThread runs them away from the main thread. The fixture ties the
 * service to a Runtime and a log capture, so a test posts work, steps a frame and compares the
 * recorded calls. The last test takes BasicActionQueue alone, with a counting mutex in place of
 * the real one, to measure when it locks.
 */
#include "framework/runtime/thread_mgr.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/runtime/action_queue.h"

namespace {

using fw::ThreadMgr;

class ThreadMgrTest : public testing::Test {
protected:
    // Declared first, so the runtime exists before the service is looked up and is destroyed after
    // the other members.
    engine::Runtime m_Runtime;
    ThreadMgr& m_Mgr = *ThreadMgr::S();
    engine::LogCapture m_Capture;
    std::vector<std::string> m_Calls;
};

TEST_F(ThreadMgrTest, LivesAtItsPath) { EXPECT_EQ(m_Mgr.Owner().Path(), "[App]/ThreadMgr"); }

using ThreadMgrThreadedTest = ThreadMgrTest;

TEST_F(ThreadMgrThreadedTest, WorkerActionsRunInOrderOnTheMainThreadNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        m_Mgr.RunOnMainThread([&] {
            m_Calls.push_back("first");
            threads.push_back(std::this_thread::get_id());
        });
        m_Mgr.RunOnMainThread([&] {
            m_Calls.push_back("second");
            threads.push_back(std::this_thread::get_id());
        });
    });
    // Joining first proves that the actions wait for a frame, not for the worker: both are queued
    // by now and neither has run.
    worker.join();
    EXPECT_TRUE(m_Calls.empty());
    m_Runtime.Step();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
}

TEST_F(ThreadMgrThreadedTest, ManyProducersLoseNothing) {
    std::vector<std::thread> producers;
    int runs = 0;
    for (int p = 0; p < 4; ++p) {
        producers.emplace_back([&] {
            // A plain int is enough, as the increments run on the main thread inside Step; the
            // producers just queue them.
            for (int i = 0; i < 250; ++i) m_Mgr.RunOnMainThread([&] { ++runs; });
        });
    }
    for (int frame = 0; frame < 5; ++frame) m_Runtime.Step();  // frames race the producers
    for (auto& producer : producers) producer.join();
    // With the producers joined, one more frame drains whatever the racing frames missed: 4 * 250
    // = 1000.
    m_Runtime.Step();
    EXPECT_EQ(runs, 1000);
}

TEST_F(ThreadMgrThreadedTest, RunOnWorkThreadLeavesTheMainThread) {
    std::thread::id ran;
    std::mutex lock;
    std::condition_variable done;
    m_Mgr.RunOnWorkThread([&] {
        const std::lock_guard guard(lock);
        ran = std::this_thread::get_id();
        done.notify_one();
    });
    std::unique_lock guard(lock);
    // A default id marks work that has not run. Testing it under the lock also covers a worker
    // that finished before this wait began.
    ASSERT_TRUE(done.wait_for(guard, std::chrono::seconds(10), [&] { return ran != std::thread::id(); }));
    EXPECT_NE(ran, std::this_thread::get_id());
}

TEST_F(ThreadMgrTest, AnActionQueuedByAnActionWaitsAFrame) {
    m_Mgr.RunOnMainThread([&] {
        m_Calls.push_back("outer");
        m_Mgr.RunOnMainThread([&] { m_Calls.push_back("inner"); });
    });
    m_Runtime.Step();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"outer"}));
    m_Runtime.Step();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ThreadMgrTest, AThrowingActionLetsTheRestOfTheBatchRun) {
    m_Mgr.RunOnMainThread([&] { m_Calls.push_back("a"); });
    m_Mgr.RunOnMainThread([] { throw std::runtime_error("boom"); });
    // An empty callable is skipped without a log line, so the capture below holds the thrown
    // message alone.
    m_Mgr.RunOnMainThread(nullptr);
    m_Mgr.RunOnMainThread([&] { m_Calls.push_back("b"); });
    m_Runtime.Step();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m_Capture.Texts(), (std::vector<std::string>{"main thread action error:boom"}));
    m_Runtime.Step();
    EXPECT_EQ(m_Calls.size(), 2u);  // nothing runs twice
}

// A mutex that counts how often any instance is taken (one test uses it at a time).
struct CountingMutex {
    void lock() {
        ++locks;
        inner.lock();
    }
    void unlock() { inner.unlock(); }
    std::mutex inner;
    static inline int locks = 0;
};

TEST(ActionQueue, AnEmptyRunTakesNoLock) {
    fw::BasicActionQueue<CountingMutex> queue;
    // The counter is static and shared between instances, so it is set to zero before measuring.
    CountingMutex::locks = 0;
    queue.RunQueued("");
    queue.RunQueued("");
    EXPECT_EQ(CountingMutex::locks, 0);
    int runs = 0;
    queue.Push([&] { ++runs; });
    EXPECT_EQ(CountingMutex::locks, 1);
    queue.RunQueued("");
    queue.RunQueued("");
    EXPECT_EQ(runs, 1);
    // One lock for Push and one for the run that took the action; the run after it found the queue
    // empty and added none.
    EXPECT_EQ(CountingMutex::locks, 2);
}

}  // namespace
