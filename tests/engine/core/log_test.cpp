/*
 * Checks that one LogCapture records lines from its own thread and from another, in order, with
 * their formatted text and level.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <thread>

TEST(EngineLog, CaptureSeesLinesFromEveryThread) {
    engine::LogCapture capture;
    engine::log::Info("a {}", 1);
    // Joining before the lines are read makes sure the second one has arrived.
    std::thread([] { engine::log::Error("b {}", 2); }).join();
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "a 1");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Count("b 2"), 1);
}
