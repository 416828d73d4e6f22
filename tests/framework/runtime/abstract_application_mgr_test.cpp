/*
 * Runs the start-up routine of the application manager frame by frame and checks the order of its
 * stages, the frame each begins on and the cost lines it logs. RecordingMgr overrides the stages
 * with waits of known length and notes the frame count at each mark. The last test checks the
 * stopwatch behind such lines on its own, with a clock moved by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/runtime/abstract_application_mgr.h"
#include "framework/util/log.h"
#include "framework/util/time_debugger.h"

namespace {

// Stages shaped like the hub's: one frame, three steps, four steps, one frame.
class RecordingMgr : public fw::AbstractApplicationMgr<RecordingMgr> {
public:
    std::vector<std::string> marks;
    int logoPanels = 0;

protected:
    void ShowLogoPanel() override { ++logoPanels; }
    engine::Routine InitAppEnvironment() override {
        Mark("env");
        co_await engine::Wait::Frame();
    }
    engine::Routine InitFramework() override {
        Mark("framework");
        co_await engine::Wait::Frame();
        co_await engine::Wait::Frame();
    }
    engine::Routine InitThirdSDK() override {
        Mark("sdk");
        for (int i = 0; i < 3; ++i) co_await engine::Wait::Frame();
    }
    engine::Routine StartGame() override {
        Mark("game");
        co_await engine::Wait::Frame();
        Mark("end");
    }

private:
    void Mark(const std::string& stage) {
        marks.push_back(stage + "@" + std::to_string(engine::Runtime::Current().Clocks().frameCount));
    }
};

class StartUpRoutineTest : public ::testing::Test {
protected:
    // The log flags are global, so a test that changes them must not leave them to the next one.
    ~StartUpRoutineTest() override { fw::Log::CurLogFlag = fw::kDefaultLogFlags; }
    // Declared first so that a runtime exists before the hosted manager is fetched; members are
    // built in this order and destroyed in reverse.
    engine::Runtime runtime;
    RecordingMgr& mgr = *fw::THostedSingleton<RecordingMgr>::S();
    engine::LogCapture capture;
};

TEST_F(StartUpRoutineTest, RunsTheStagesInOrderEachAfterThePreviousEnds) {
    fw::Log::CurLogFlag = fw::LogFlag::ALL;
    engine::StartRoutine(mgr, mgr.StartApp());
    runtime.RunFrames(10);
    // Each mark follows from the waits before it: one frame for env, two more bring sdk to frame
    // 3, three more bring game to 6, and its own wait ends at 7.
    EXPECT_EQ(mgr.marks, (std::vector<std::string>{"env@0", "framework@1", "sdk@3", "game@6", "end@7"}));
    EXPECT_EQ(mgr.logoPanels, 0);
    EXPECT_EQ(engine::RoutineCount(mgr), 0);

    // Three cumulative cost lines on the Game channel.
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 3u);
    const char* tags[] = {"init app env cost:", "init framework cost:", "init third lib cost:"};
    // Starting below zero lets the first line pass even with a cost of 0, while later ones must
    // grow strictly.
    double last = -1;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(texts[i].rfind(tags[i], 0), 0u) << texts[i];
        const double seconds = std::stod(texts[i].substr(std::string(tags[i]).size()));
        EXPECT_GT(seconds, last);
        last = seconds;
    }
    // The third stage ends on frame 6, and at 60 frames a second that is 0.1 seconds since the
    // start, not the length of that stage alone.
    EXPECT_NEAR(last, 6.0 / 60.0, 1e-4);
}

TEST_F(StartUpRoutineTest, CostLinesAreFilteredUnderTheDefaultFlags) {
    engine::StartRoutine(mgr, mgr.StartApp());
    runtime.RunFrames(10);
    EXPECT_EQ(mgr.marks.size(), 5u);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(TimeDebuggerTest, ReportsCumulativeSeconds) {
    engine::Runtime runtime;
    engine::LogCapture capture;
    fw::Log::CurLogFlag = fw::LogFlag::Game;
    fw::TimeDebugger watch;
    watch.StartRecord();
    runtime.WallClock().AdvanceVirtual(2.5);
    watch.ShowCostTime("init framework");
    // Showing the time does not restart the watch, so the second line reads 2.5 + 1.25 = 3.75.
    runtime.WallClock().AdvanceVirtual(1.25);
    watch.ShowCostTime("init third lib");
    fw::Log::CurLogFlag = fw::kDefaultLogFlags;
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"init framework cost:2.5", "init third lib cost:3.75"}));
}

}  // namespace
