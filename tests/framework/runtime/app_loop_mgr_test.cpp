/*
 * Checks that update subscribers run once per subscription on each frame and that an exception
 * from one is logged rather than passed on to the frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/runtime/app_loop_mgr.h"

namespace {

TEST(AppLoopMgrTest, CallsSubscribersEachFrameInsideAGuard) {
    engine::Runtime runtime;
    fw::AppLoopMgr& mgr = *fw::THostedSingleton<fw::AppLoopMgr>::S();
    EXPECT_EQ(mgr.Owner().Path(), "[App]/AppLoopMgr");

    int counted = 0;
    const fw::AppLoopMgr::Listener count = [&] { ++counted; };
    std::vector<std::thread> threads;
    // Subscribing the same function from four threads keeps four entries. The joins come before
    // the step, so the count is exact.
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { mgr.SubscribeUpdate(count); });
    for (auto& t : threads) t.join();
    runtime.Step();
    EXPECT_EQ(counted, 4);

    engine::LogCapture capture;
    // Removes one of the four entries, leaving three ahead of the throwing one. The exception ends
    // the round, so the subscriber added after it is not called and the count is 3.
    mgr.UnsubscribeUpdate(count);
    mgr.SubscribeUpdate([] { throw std::runtime_error("update failed"); });
    mgr.SubscribeUpdate(count);
    counted = 0;
    runtime.Step();
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"update failed"});
}

}  // namespace
