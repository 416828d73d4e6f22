/*
 * Tests the input and logging helpers by feeding them made-up input and running frames by hand.
 * Key and pointer events are injected into the event system, the runtime steps to take them in,
 * and then the tool's own LateStep reads the result; in the other order the tool would see the
 * state before the event. Several of these tools keep global state, so tests that change it put it
 * back or clear it. The logger test compares a file on disk with the lines kept in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "framework/runtime/debug_logger.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/global_var.h"
#include "framework/runtime/key_code_tracker.h"
#include "framework/runtime/keyboard_inputter.h"
#include "tests/support/temp_dir.h"

using namespace engine;
using tovex_test::TempDir;

namespace {

struct InputWorld {
    Runtime runtime;
    // The width fixes the edge zone for the swipe tests: an eighth of 1080 is 135 pixels.
    InputWorld() { runtime.SetScreenPixels({1080, 1920}); }
    EventSystem& Events() { return EventSystem::Get(); }
    // Press and release go into separate frames, with a LateStep after each, so the tracker sees
    // the start point before the end point arrives.
    void Swipe(float x0, float x1, fw::KeyCodeTracker& tracker) {
        Events().InjectPointerDown(kMousePointerId, {x0, 500});
        runtime.Step();
        tracker.LateStep();
        Events().InjectPointerUp(kMousePointerId, {x1, 500});
        runtime.Step();
        tracker.LateStep();
    }
};

TEST(KeyCodeTracker, LeftEdgeSwipeOfAtLeast150PixelsIsABackPress) {
    InputWorld w;
    fw::KeyCodeTracker tracker;
    int defaults = 0;
    tracker.SetDefaultProcessListener([&] { ++defaults; });
    const float edge = 1080 / 8;
    // Both limits are met exactly: the swipe starts at 135 and ends at 285, which is 150 pixels.
    // The later ones miss by one pixel each: a start at 136, and a length of 159 - 10 = 149.
    w.Swipe(edge, edge + 150, tracker);
    EXPECT_EQ(defaults, 1);
    w.Swipe(edge + 1, edge + 1 + 300, tracker);  // starts off the edge
    w.Swipe(10, 159, tracker);                    // one pixel short
    EXPECT_EQ(defaults, 1);
}

TEST(KeyCodeTracker, HandledPressStopsTheDefaultAndUnhandledOnesAlternate) {
    InputWorld w;
    fw::KeyCodeTracker tracker;
    int defaults = 0;
    tracker.SetDefaultProcessListener([&] { ++defaults; });
    bool handle = true;
    int seen = 0;
    fw::OnEvent listener = [&](int, fw::EventParams params) {
        // The parameter is a pointer to the tracker's own record, so Process called here is
        // visible to the tracker once the send returns.
        auto* info = std::any_cast<fw::KeyCodeEventInfo*>(params[0]);
        EXPECT_FALSE(info->IsProcess());  // cleared before each send
        ++seen;
        if (handle) info->Process();
    };
    fw::EnumEventSystem::S().Register(fw::EngineEventID::BackKeyDown, listener);
    tracker.ProcessKeyDown();
    tracker.ProcessKeyDown();
    EXPECT_EQ(defaults, 0);
    handle = false;
    tracker.ProcessKeyDown();  // runs the default
    tracker.ProcessKeyDown();  // only clears the record
    tracker.ProcessKeyDown();  // runs it again
    // Presses three and five ran the default, and press four did not. The listener saw the two
    // handled presses and these three, five in all.
    EXPECT_EQ(defaults, 2);
    EXPECT_EQ(seen, 5);
    // The bus is shared by the whole program and the listener refers to locals of this test, so it
    // must be removed before they go out of scope.
    fw::EnumEventSystem::S().UnRegister(fw::EngineEventID::BackKeyDown, listener);

    // While the lock is off, the tracker ignores Escape.
    fw::GlobalVar::KeycodeTrackerLock = false;
    w.Events().InjectKey(27, true);
    w.runtime.Step();
    tracker.LateStep();
    // The lock is a global flag, so it is switched back on for the tests that follow.
    fw::GlobalVar::KeycodeTrackerLock = true;
    EXPECT_EQ(defaults, 2);
}

TEST(KeyboardInputter, KeyHeldThreeFramesGivesBeginHoldHoldEnd) {
    InputWorld w;
    fw::KeyboardInputter inputter;
    std::vector<std::string> calls;
    inputter.RegisterKeyCodeMonitor(
        'a', [&] { calls.push_back("begin"); }, [&] { calls.push_back("end"); }, [&] { calls.push_back("hold"); });
    w.Events().InjectKey('a', true);
    for (int frame = 0; frame < 3; ++frame) {
        w.runtime.Step();
        inputter.LateStep();
    }
    w.Events().InjectKey('a', false);
    w.runtime.Step();
    inputter.LateStep();
    // One more frame after the release shows that the end is reported once and that no hold
    // follows it.
    w.runtime.Step();
    inputter.LateStep();
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "hold", "hold", "end"}));
}

TEST(GlobalVar, ReportCountsAddUpPerKeyAndLevel) {
    fw::GlobalVar::AddReportStartDebug("k", 1);
    fw::GlobalVar::AddReportStartDebug("k", 1);
    EXPECT_EQ(fw::GlobalVar::ReportStartDebugMap["k"][1], 2);
    fw::GlobalVar::ReportStartDebugMap.clear();
}

TEST(DebugLogger, FileGetsEveryLineAndOverlayShowsTheLast21Warnings) {
    TempDir dir;
    {
        // An old log is placed first, so the test can tell whether the logger starts a new file or
        // adds to the existing one.
        std::ofstream old(dir / "outLog.txt");
        old << "stale\n";
    }
    Runtime runtime;
    fw::DebugLogger* logger = fw::DebugLogger::S();
    ASSERT_TRUE(logger);
    logger->InitDebuggerLog(dir.Path().string(), true, true);
    // Numbers 0 to 24 make 25 warnings. With room for 21, the first four drop out and "warn 4"
    // becomes the oldest. The plain line goes to the file but not to this list.
    for (int i = 0; i < 25; ++i) log::Warning("warn {}", i);
    log::Info("plain");
    runtime.Step();
    ASSERT_EQ(fw::DebugLogger::Lines().size(), 21u);
    EXPECT_EQ(fw::DebugLogger::Lines().front(), "warn 4");
    EXPECT_EQ(fw::DebugLogger::Lines().back(), "warn 24");

    std::ifstream in(dir / "outLog.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front(), "stale");
    EXPECT_EQ(lines.back(), "plain");

    // The name and value are joined as "a, 2" and added as a new line. The list is full, so "warn
    // 4" leaves and the overlay must begin with "warn 5".
    fw::DebugLogger::SaveLog("a", 2);
    EXPECT_EQ(fw::DebugLogger::Lines().back(), "a, 2");
    runtime.Step();
    const Text* overlay = nullptr;
    for (const auto& root : runtime.ActiveScene().Roots()) {
        if (root->Name() == "DebugLoggerOverlay") overlay = root->GetComponentInChildren<Text>();
    }
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->GetText().substr(0, 7), "warn 5\n");
    EXPECT_EQ(overlay->GetText().substr(overlay->GetText().size() - 4), "a, 2");
}

}  // namespace
