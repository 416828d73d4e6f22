#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/task_scheduler.h"
#include "engine/async/thread_pool.h"
#include "engine/async/waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

struct Generation {
    std::thread::id workThread;
    std::thread::id resumeThread;
    std::atomic<int> stage{0};
    int result = 0;
};

// The shape of a puzzle generation: a frame, the pool, the work, then back to the main thread.
Task<> Generate(SceneObject& board, Generation* g) {
    co_await NextFrame();
    co_await SwitchToThreadPool();
    g->workThread = std::this_thread::get_id();
    int sum = 0;
    for (int i = 1; i <= 1000; ++i) sum += i;
    g->result = sum;
    g->stage = 1;
    co_await SwitchToMainThread();
    g->resumeThread = std::this_thread::get_id();
    board.SetName("generated");
    g->stage = 2;
}

TEST(TaskThreadedTest, PoolSwitchRunsWorkOffTheMainThreadAndResumesOnIt) {
    Runtime runtime;
    SceneObject& board = SceneObject::Create("board");
    Generation g;
    Generate(board, &g).Forget();
    for (int i = 0; i < 2000 && g.stage != 2; ++i) {
        runtime.Step();
        std::this_thread::yield();
    }
    ASSERT_EQ(g.stage, 2);
    EXPECT_NE(g.workThread, std::this_thread::get_id());
    EXPECT_EQ(g.resumeThread, std::this_thread::get_id());
    EXPECT_EQ(g.result, 500500);
    EXPECT_EQ(board.Name(), "generated");
    EXPECT_EQ(runtime.Service<TaskScheduler>().ActiveTaskCount(), 0);
}

Task<> Slow(SceneObject& board, std::atomic<bool>* release, bool* touched) {
    co_await SwitchToThreadPool();
    while (!release->load()) std::this_thread::yield();
    co_await SwitchToMainThread();
    *touched = true;
    board.SetName("touched");
}

TEST(TaskThreadedTest, OwnerFreedWhileOnThePoolEndsTheTaskWhenItComesBack) {
    Runtime runtime;
    SceneObject& board = SceneObject::Create("board");
    std::atomic<bool> release{false};
    bool touched = false;
    Slow(board, &release, &touched).Forget();
    DestroyImmediate(&board);
    release = true;
    for (int i = 0; i < 200 && runtime.Service<TaskScheduler>().ActiveTaskCount() > 0; ++i) {
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(touched);
    EXPECT_EQ(runtime.Service<TaskScheduler>().ActiveTaskCount(), 0);
}

// Fails after moving to the pool; `held` lives in the frame, so it shows when the frame is freed.
Task<> FailOnPool(std::shared_ptr<int> held) {
    co_await SwitchToThreadPool();
    if (held) throw std::runtime_error("generation failed");
}

TEST(TaskThreadedTest, ATaskThatThrowsOnThePoolEndsWhenItRunsThereAndLetsGoOfItsFrameAndOwner) {
    std::atomic<bool> release{false};  // before the runtime: the pool's jobs read it until it stops
    std::mutex mutex;                  // the failure handler runs on the pool thread where the task ended
    std::vector<std::string> failures;
    Runtime runtime;
    TaskScheduler& scheduler = runtime.Service<TaskScheduler>();
    ThreadPool& pool = runtime.Service<ThreadPool>();
    scheduler.SetFailureHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::lock_guard lock(mutex);
            failures.emplace_back(e.what());
        }
    });
    SceneObject& board = SceneObject::Create("board");
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> frame = held;
    // Every worker busy: the task waits in the pool's queue and has not ended, however many frames pass.
    for (int i = 0; i < pool.ThreadCount(); ++i) {
        pool.Post([&release] {
            while (!release.load()) std::this_thread::yield();
        });
    }
    FailOnPool(std::move(held)).Forget(board);
    for (int i = 0; i < 30; ++i) runtime.Step();
    EXPECT_EQ(scheduler.ActiveTaskCount(), 1);
    release = true;
    // As headless runs do: the pool's work is done before each frame.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(pool.WaitIdle(std::chrono::seconds(10)));
        runtime.Step();
    }
    EXPECT_EQ(scheduler.ActiveTaskCount(), 0);
    EXPECT_TRUE(frame.expired());
    EXPECT_EQ(board.Life().use_count(), 1);  // no task context still holds the owner
    std::lock_guard lock(mutex);
    EXPECT_EQ(failures, std::vector<std::string>{"generation failed"});
}

}  // namespace
