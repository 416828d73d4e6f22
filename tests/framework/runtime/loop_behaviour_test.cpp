/*
 * Drives a runtime by frames, pauses and a quit, and checks which listeners of the hosted loop
 * object run and what is logged when one throws. Listeners append to a shared list of calls, so
 * order and number can be compared directly. An exception is caught per callback and logged with
 * that callback's prefix; it ends the current pass but leaves the listeners registered for the
 * next one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/runtime/loop_behaviour.h"

using fw::LoopBehaviour;

namespace {

class LoopBehaviourTest : public ::testing::Test {
protected:
    // Must stay above loop: members are initialised in declaration order, so the runtime exists by
    // the time S() is called.
    engine::Runtime runtime;
    LoopBehaviour& loop = *fw::THostedSingleton<LoopBehaviour>::S();
    engine::LogCapture capture;
    std::vector<std::string> calls;

    LoopBehaviour::Listener Record(std::string name) {
        // The name is captured by value because the parameter is gone once Record returns.
        return [this, name] { calls.push_back(name); };
    }
    static void Throw() { throw std::runtime_error("boom"); }
};

TEST_F(LoopBehaviourTest, LivesAtItsPath) { EXPECT_EQ(loop.Owner().Path(), "[App]/Loop"); }

TEST_F(LoopBehaviourTest, WithoutListenersNothingIsWritten) {
    runtime.RunFrames(3);
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    runtime.Quit();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LoopBehaviourTest, AThrowingListenerWritesOneLinePerFrameAndSkipsOnlyTheLaterOnes) {
    loop.AddUpdateListener(Record("before"));
    loop.AddUpdateListener(LoopBehaviour::Listener::Function(&Throw));
    loop.AddUpdateListener(Record("after"));
    runtime.RunFrames(3);
    // "after" never appears, while "before" runs in all three frames, so the throw did not remove
    // any listener ahead of it.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "before", "before"}));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>(3, "loop update error:boom")));
}

TEST_F(LoopBehaviourTest, EachCallbackHasItsOwnPrefix) {
    const auto thrower = LoopBehaviour::Listener::Function(&Throw);
    loop.AddFixUpdateListener(thrower);
    loop.AddLateUpdateListener(thrower);
    loop.AddAppQuitListener(thrower);
    // Two frames last about 0.033 s, which holds one 0.02 s step and leaves 0.013 s over. The
    // fixed update therefore fires once and the late update twice.
    runtime.RunFrames(2);  // 2/60 s: one physics step of 0.02 s
    runtime.Quit();
    EXPECT_EQ(capture.Count("loop fix update error:boom"), 1);
    EXPECT_EQ(capture.Count("loop late update error:boom"), 2);
    EXPECT_EQ(capture.Count("loop quit error:boom"), 1);
}

TEST_F(LoopBehaviourTest, AThrowingApplicationPauseListenerSkipsThePanelList) {
    std::vector<bool> app, panel;
    loop.AddAppPauseListener([&](bool p) { app.push_back(p); });
    loop.AddPanelPauseListener([&](bool p) { panel.push_back(p); });
    runtime.SetPaused(true);
    EXPECT_EQ(app, std::vector<bool>{true});
    EXPECT_EQ(panel, std::vector<bool>{true});

    loop.AddAppPauseListener([](bool) { throw std::runtime_error("paused"); });
    // The application list runs first. Its recording listener sees false before the second one
    // throws, and the panel list is then not reached, so panel keeps its single true.
    runtime.SetPaused(false);
    EXPECT_EQ(app, (std::vector<bool>{true, false}));
    EXPECT_EQ(panel, std::vector<bool>{true});
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"loop pause error:paused"});
}

TEST_F(LoopBehaviourTest, DuplicatesRemovalAndSelfRemoval) {
    const LoopBehaviour::Listener twice = Record("twice");
    loop.AddUpdateListener(twice);
    loop.AddUpdateListener(twice);
    runtime.Step();
    EXPECT_EQ(calls.size(), 2u);

    // Takes away one of the two registrations, not both. The next line removes a listener that was
    // never added, which must change nothing.
    loop.RemoveUpdateListener(twice);
    loop.RemoveUpdateListener(Record("never added"));
    calls.clear();
    runtime.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"twice"});

    loop.RemoveUpdateListener(twice);
    // Declared before it is assigned so that the lambda can refer to the variable and pass it to
    // the removal call.
    LoopBehaviour::Listener self;
    self = [&] {
        calls.push_back("self");
        loop.RemoveUpdateListener(self);
    };
    loop.AddUpdateListener(self);
    loop.AddUpdateListener(Record("next"));
    calls.clear();
    runtime.Step();
    runtime.Step();
    // In the first frame "self" removes itself in the middle of the pass and "next" still runs; in
    // the second frame only "next" is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "next", "next"}));
}

}  // namespace
