/*
 * Checks the Timer service against a virtual clock, so seconds of timer time pass by stepping
 * frames instead of sleeping. Tests post callbacks on real or scaled time, advance the Runtime,
 * then compare the recorded firings, the ids still found through TimeItem and the captured log.
 * Cancelling marks a timer, while its item may stay findable until it reaches the top of its
 * queue, and several tests depend on that difference. The later tests cover a second thread, the
 * end of the service and the date event sent after midnight.
 */
#include "framework/runtime/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/enum_event_system.h"

namespace {

using fw::Timer;
using fw::TimeItem;

engine::RuntimeOptions StartingAt(std::int64_t utcMicros) {
    engine::RuntimeOptions options;
    options.virtualStartMicros = utcMicros;
    return options;
}

class TimerTest : public testing::Test {
protected:
    // Starting at noon keeps the short runs in these tests far from midnight, which has its own
    // fixture below.
    explicit TimerTest(std::int64_t startMicros = engine::Clock::FromLocal(2024, 3, 9, 12, 0, 0))
        : m_Runtime(StartingAt(startMicros)) {}

    struct Fired {
        std::string name;
        int tick;
        std::int64_t frame;
        float unscaled;
    };

    fw::Run<int> Record(std::string name) {
        // The name is captured by value because the callback outlives this call; the firings go
        // into the fixture's list.
        return [this, name](int tick) {
            m_Fired.push_back({name, tick, engine::Time::FrameCount(), engine::Time::UnscaledTime()});
        };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Fired& f : m_Fired) names.push_back(f.name);
        return names;
    }

    engine::Runtime m_Runtime;  // 1/60 s frames on the virtual clock
    Timer& m_Timer = *Timer::S();
    engine::LogCapture m_Capture;
    std::vector<Fired> m_Fired;
};

TEST_F(TimerTest, TheEarlierDueTimeFiresFirstOnTheFirstFrameStrictlyPast) {
    EXPECT_EQ(m_Timer.Owner().Path(), "[Tools]/Timer");
    // Posted first but due last, so the order of firing must come from the due time and not from
    // the order of posting.
    m_Timer.Post2Really(Record("A"), 1.0f);
    m_Timer.Post2Really(Record("B"), 0.5f);
    std::int64_t firstFramePastHalf = 0;
    // The frame limit ends the loop if a timer never fires; 200 frames are over three seconds.
    while (m_Fired.size() < 2 && engine::Time::FrameCount() < 200) {
        m_Runtime.Step();
        if (firstFramePastHalf == 0 && engine::Time::UnscaledTime() > 0.5f) firstFramePastHalf = engine::Time::FrameCount();
    }
    ASSERT_EQ(Names(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(m_Fired[0].frame, firstFramePastHalf);
    EXPECT_GT(m_Fired[1].unscaled, 1.0f);
    // Taking off one frame gives the time of the frame before, which must not have passed the due
    // time. The small margin absorbs float rounding.
    EXPECT_LE(m_Fired[1].unscaled - 1.0f / 60, 1.0f + 1e-5f);
}

TEST_F(TimerTest, RealTimeRunsAtTimeScaleZeroAndScaledTimeStops) {
    engine::Time::SetTimeScale(0);
    m_Timer.Post2Really(Record("real"), 0.1f);
    m_Timer.Post2Scale(Record("scaled"), 0.1f);
    // Unscaled time moves on by a second here while scaled time stands still, so the scaled timer
    // keeps its full 0.1 s.
    m_Runtime.Run(1.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"real"}));
    engine::Time::SetTimeScale(1);
    m_Runtime.Run(0.2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(TimerTest, RepeatCountsAndIdLifetime) {
    const int id = m_Timer.Post2Really(Record("r"), 0.1f, 3);
    EXPECT_NE(TimeItem::GetTimeItemByID(id), nullptr);
    m_Runtime.Run(1.0);
    ASSERT_EQ(m_Fired.size(), 3u);
    EXPECT_EQ(m_Fired[0].tick, 1);
    EXPECT_EQ(m_Fired[2].tick, 3);
    EXPECT_LT(m_Fired[0].frame, m_Fired[1].frame);
    EXPECT_LT(m_Fired[1].frame, m_Fired[2].frame);
    // The third firing was the last, so the id is already gone and there is nothing to cancel.
    EXPECT_FALSE(m_Timer.Cancel(id));
    EXPECT_EQ(TimeItem::GetTimeItemByID(id), nullptr);

    // Repeat 0 fires once as well; ids keep counting up.
    const int once = m_Timer.Post2Really(Record("once"), 0.0f, 0);
    EXPECT_GT(once, id);
    m_Runtime.RunFrames(5);
    EXPECT_EQ(m_Fired.size(), 4u);
}

TEST_F(TimerTest, ZeroDelayForeverFiresOncePerFrameAndNegativeDelayCountsAsZero) {
    const int every = m_Timer.Post2Really(Record("every"), 0.0f, -1);
    const int negative = m_Timer.Post2Scale(Record("negative"), -5.0f, -1);
    EXPECT_EQ(TimeItem::GetTimeItemByID(negative)->DelayTime(), 0);
    m_Runtime.RunFrames(4);
    // Two timers over four frames give 8. A zero delay does not fire again within the same frame,
    // or a forever timer would never let the frame end.
    EXPECT_EQ(m_Fired.size(), 8u);
    EXPECT_EQ(m_Fired.back().tick, 4);
    EXPECT_TRUE(m_Timer.Cancel(every));
    EXPECT_TRUE(m_Timer.Cancel(negative));
    m_Runtime.RunFrames(2);
    EXPECT_EQ(m_Fired.size(), 8u);
    EXPECT_FALSE(m_Timer.Cancel(every));
}

TEST_F(TimerTest, ACancelledTimerBelowTheTopNeverFiresAndAnswersUntilItSurfaces) {
    m_Timer.Post2Really(Record("A"), 0.2f);
    const int b = m_Timer.Post2Really(Record("B"), 0.5f);
    m_Timer.Post2Really(Record("C"), 0.6f);
    // B sits behind A, so it is marked and stays in the queue; this is why a second Cancel still
    // answers true.
    EXPECT_TRUE(m_Timer.Cancel(b));
    m_Runtime.Run(0.1);
    EXPECT_TRUE(m_Timer.Cancel(b));  // still queued
    // Only 0.25 s have passed, so B leaves before its own due time of 0.5 s, as soon as A no
    // longer covers it.
    m_Runtime.Run(0.15);             // A fired; B reached the top and left
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(m_Timer.Cancel(b));
    m_Runtime.Run(1.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(TimerTest, ACallbackThatThrowsOrCancelsItself) {
    int throws = 0;
    m_Timer.Post2Really(
        [&](int) {
            ++throws;
            throw std::runtime_error("tick failed");
        },
        0.0f, 3);
    int selfCancelled = 0;
    // Declared ahead of the post and captured by reference, because the callback needs the id that
    // Post2Really returns; it reads it on a later frame.
    int id = 0;
    id = m_Timer.Post2Really(
        [&](int) {
            ++selfCancelled;
            m_Timer.Cancel(id);
        },
        0.0f, -1);
    m_Runtime.RunFrames(5);
    EXPECT_EQ(throws, 3);  // each firing counts as done
    EXPECT_EQ(m_Capture.Count("tick failed"), 3);
    EXPECT_EQ(m_Capture.Texts().front(), "tick failed");
    EXPECT_EQ(selfCancelled, 1);
    EXPECT_EQ(TimeItem::GetTimeItemByID(id), nullptr);
}

TEST_F(TimerTest, TimeLeftForPauseAndResume) {
    m_Runtime.Run(0.5);
    const int id = m_Timer.Post2Scale(Record("clip"), 2.0f);
    m_Runtime.Run(0.5);
    const auto item = TimeItem::GetTimeItemByID(id);
    ASSERT_NE(item, nullptr);
    // sortScore is the due time on the scaled clock. Posted at 0.5 for 2 s it is due at 2.5, and
    // at time 1.0 that leaves 1.5, give or take about a frame.
    const float left = item->sortScore() - m_Timer.currentScaleTime();
    EXPECT_NEAR(left, 1.5f, 0.02f);
    item->Cancel();
    m_Timer.Post2Scale(Record("resumed"), left);
    // This runs to about 3.0, past the first timer's due time of 2.5 as well, so the missing
    // "clip" shows that its cancel held.
    m_Runtime.Run(2.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"resumed"}));
}

TEST_F(TimerTest, WallClockTargetsTruncateToWholeSeconds) {
    const engine::Clock& clock = m_Runtime.WallClock();
    const auto at = [&](double secondsFromNow) {
        return engine::Clock::ToLocal(clock.NowUtcMicros() + static_cast<std::int64_t>(secondsFromNow * 1e6));
    };
    // The fraction is cut towards zero: 3.7 s gives a delay of 3, and both 0.9 and -0.5 give 0.
    // The warning depends on the truncated value, so -0.5 passes silently while -2 warns and is
    // then held at 0.
    const struct {
        double offset;
        float delay;
        bool warns;
    } cases[] = {{-0.5, 0, false}, {-2, 0, true}, {3.7, 3, false}, {0.9, 0, false}};
    for (const auto& c : cases) {
        m_Capture.Clear();
        const int id = m_Timer.Post2Really(Record("wall"), at(c.offset));
        EXPECT_EQ(TimeItem::GetTimeItemByID(id)->DelayTime(), c.delay) << c.offset;
        EXPECT_EQ(m_Capture.Count("Timer Set Pass Time..."), c.warns ? 1 : 0) << c.offset;
    }
}

TEST_F(TimerTest, BoundCallbacksOfDestroyedObjectsAreSkipped) {
    struct Listener : engine::Behaviour {
        void OnTick(int) { ++ticks; }
        int ticks = 0;
    };
    engine::SceneObject& object = engine::SceneObject::Create("listener");
    Listener& listener = object.AddComponent<Listener>();
    int ticksSeen = 0;
    m_Timer.Post2Really(fw::Run<int>::Bind(&listener, &Listener::OnTick), 0.0f, -1);
    // Posted second with the same delay, so it fires after the bound callback in that frame. It
    // fires once, and so never reads the listener after the object is destroyed.
    m_Timer.Post2Really([&](int) { ticksSeen = listener.ticks; }, 0.0f, 1);
    m_Runtime.Step();
    EXPECT_EQ(ticksSeen, 1);
    engine::DestroyImmediate(&object);
    m_Runtime.RunFrames(3);  // the forever timer still fires, into nothing
}

TEST_F(TimerTest, ManyTimersStayFindableUntilTheyFinish) {
    // Enough timers to grow the id table several times, finishing in a scattered order.
    std::vector<int> ids;
    std::vector<float> delays;
    int fired = 0;
    for (int i = 0; i < 5000; ++i) {
        // The product modulo 97 scatters the delays over 0 to 96 frames, at most 1.6 s, which the
        // two runs below (1.8 s) outlast.
        delays.push_back(static_cast<float>((i * 7919) % 97) / 60.0f);
        ids.push_back(m_Timer.Post2Scale([&fired](int) { ++fired; }, delays.back()));
    }
    for (std::size_t i = 0; i < ids.size(); i += 3) EXPECT_TRUE(m_Timer.Cancel(ids[i]));
    m_Runtime.Run(0.8);
    const float now = m_Timer.currentScaleTime();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Strictly less, to match the rule that a timer fires on the first frame past its due
        // time.
        const bool due = delays[i] < now;
        // A cancelled timer not yet due may still wait in its queue, so only due ones are checked.
        if (i % 3 != 0 || due) {
            EXPECT_EQ(TimeItem::GetTimeItemByID(ids[i]) != nullptr, !due) << i;
        }
    }
    m_Runtime.Run(1.0);
    // Each third index from 0 to 4998 was cancelled, which makes 1667.
    EXPECT_EQ(fired, 5000 - 1667);
    for (int id : ids) EXPECT_EQ(TimeItem::GetTimeItemByID(id), nullptr);
}

using TimerThreadedTest = TimerTest;

TEST_F(TimerThreadedTest, AnotherThreadMayLookUpAndCancelWhileFramesRun) {
    std::vector<int> ids;
    for (int i = 0; i < 200; ++i) ids.push_back(m_Timer.Post2Really(Record("t"), 0.0f, -1));
    std::atomic<bool> done{false};
    std::thread canceller([&] {
        for (int id : ids) {
            EXPECT_NE(TimeItem::GetTimeItemByID(id), nullptr);
            EXPECT_TRUE(m_Timer.Cancel(id));
        }
        done = true;
    });
    while (!done) m_Runtime.Step();
    canceller.join();
    // One more frame after the join lets the cancelled timers leave the queue, so the count taken
    // next must stay fixed.
    m_Runtime.Step();
    const std::size_t fired = m_Fired.size();
    m_Runtime.RunFrames(3);
    EXPECT_EQ(m_Fired.size(), fired);
    for (int id : ids) EXPECT_FALSE(m_Timer.Cancel(id));
}

TEST(TimerLifetime, QueuedItemsAreReleasedWithTheService) {
    int id = 0;
    {
        engine::Runtime runtime;
        // Due in 100 s and never reached, so the item is still queued when the runtime goes out of
        // scope.
        id = Timer::S()->Post2Scale([](int) {}, 100.0f);
        ASSERT_NE(TimeItem::GetTimeItemByID(id), nullptr);
    }
    EXPECT_EQ(TimeItem::GetTimeItemByID(id), nullptr);
}

class TimerMidnightTest : public TimerTest {
protected:
    TimerMidnightTest() : TimerTest(engine::Clock::FromLocal(2024, 12, 31, 23, 59, 30)) {
        // Members are initialised before this body runs, so the handler is ready to register. It
        // captures this fixture, and the destructor therefore takes it out again before the
        // members go.
        fw::EnumEventSystem::S().Register(fw::EngineEventID::OnDateUpdate, m_OnDate);
    }
    ~TimerMidnightTest() override { fw::EnumEventSystem::S().UnRegister(fw::EngineEventID::OnDateUpdate, m_OnDate); }

    int m_DateUpdates = 0;
    fw::OnEvent m_OnDate = [this](int key, fw::EventParams params) {
        EXPECT_EQ(key, 1000002);
        EXPECT_TRUE(params.empty());
        ++m_DateUpdates;
    };
};

TEST_F(TimerMidnightTest, CrossingMidnightSendsOnDateUpdateOnce) {
    m_Runtime.Run(25);  // 23:59:55
    EXPECT_EQ(m_DateUpdates, 0);
    // 65 s after 23:59:30 the clock shows 00:00:35, just past that check.
    m_Runtime.Run(40);  // the first check, at 00:00:30
    EXPECT_EQ(m_DateUpdates, 1);
    EXPECT_EQ(m_Runtime.WallClock().LocalNow().dayOfYear, 1);
    // Later checks see the same new day and send nothing more.
    m_Runtime.Run(120);
    EXPECT_EQ(m_DateUpdates, 1);
}

}  // namespace
