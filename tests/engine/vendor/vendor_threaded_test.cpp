// Callback delivery on the worker thread; also run under ThreadSanitizer.
#include "vendor_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::vendor::testing {
namespace {

VendorConfig WorkerConfig() {
    VendorConfig config;
    config.callbackThread = CallbackThread::Worker;
    return config;
}

using VendorThreaded = VendorFixture;

TEST_F(VendorThreaded, CallbacksArriveOnTheWorkerThread) {
    VendorSdks& sdks = Make(WorkerConfig());
    AdMediationSdk& ads = sdks.Ads();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    auto note = [&](std::string what) {
        std::lock_guard lock(mutex);
        order.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    };
    Subscription init = ads.InitializedEvent().Add([&](const SdkConfiguration&) { note("initialized"); });
    // A handler that calls back into the SDK, as the ad units do on a display failure.
    Subscription failed = ads.RewardedEvents().displayFailed.Add(
        [&](const std::string& id, const AdError&, const AdInfo&) {
            note("displayFailed");
            ads.LoadRewarded(id);
        });
    Subscription loaded = ads.RewardedEvents().loaded.Add([&](const std::string&, const AdInfo&) { note("loaded"); });
    std::atomic<int> analytics{0};

    ads.Initialize();
    sdks.Tick(0);
    sdks.WaitIdle();
    ads.ShowRewarded("rw");  // not ready
    sdks.WaitIdle();
    sdks.Tick(0.5);  // answers the load asked from the worker
    sdks.Analytics().CheckAndFixDependencies([&](DependencyStatus s) {
        if (s == DependencyStatus::Available && std::this_thread::get_id() != mainThread) ++analytics;
    });
    sdks.WaitIdle();

    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<std::string>{"initialized", "displayFailed", "loaded"}));
    for (std::thread::id id : threads) EXPECT_NE(id, mainThread);
    EXPECT_EQ(analytics.load(), 1);
}

TEST_F(VendorThreaded, EndingASubscriptionDuringDeliveryIsSafe) {
    VendorSdks& sdks = Make(WorkerConfig());
    AdMediationSdk& ads = sdks.Ads();
    ads.Initialize();
    sdks.Tick(0);
    std::atomic<int> calls{0};
    auto subscription = std::make_unique<Subscription>(
        ads.InterstitialEvents().loadFailed.Add([&](const std::string&, const AdError&) { ++calls; }));
    AdSimulation simulation = ads.Simulation();
    simulation.fillRate = 0;
    simulation.loadDelay = 0;
    ads.SetSimulation(simulation);
    // Every load fails at once, so the worker keeps delivering load failures.
    std::thread ticker([&] {
        for (int i = 0; i < 200; ++i) {
            ads.LoadInterstitial("in" + std::to_string(i));
            sdks.Tick(0);
        }
    });
    subscription.reset();  // while the worker may be delivering
    int atReset = calls.load();
    ticker.join();
    sdks.WaitIdle();
    EXPECT_EQ(calls.load(), atReset);  // nothing after the reset returned
}

TEST_F(VendorThreaded, EventLogLinesStayWholeAcrossThreads) {
    VendorSdks& sdks = Make(WorkerConfig());
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&sdks, t] {
            for (int i = 0; i < 50; ++i) sdks.Analytics().LogEvent("evt", "thread", static_cast<std::int32_t>(t));
        });
    }
    for (auto& w : writers) w.join();
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 201u);  // the session line and 200 events
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1);
}

}  // namespace
}  // namespace engine::vendor::testing
