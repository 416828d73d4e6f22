/*
 * Tests an event bus that keeps a list of listeners per integer key and calls them in the order
 * they registered. Listeners built by the fixture add their name to a list of calls, which shows
 * who ran and when. The harder cases change the registrations from inside a listener while a send
 * is going through that same list. The later tests cover the helper that remembers its
 * registrations to undo them together, and the small record that listeners mark as processed.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/event_register.h"
#include "framework/runtime/key_code_event_info.h"
#include "framework/util/log.h"

using fw::EngineEventID;
using fw::EnumEventSystem;
using fw::EventParams;
using fw::OnEvent;

namespace {

// The numbers matter: PlayNext is 1, and one test sends the plain integer 1 to reach a listener
// registered under it.
enum class GameKey { ToNextPuzzle = 0, PlayNext = 1 };
constexpr int kKey = 7;

class EnumEventSystemTest : public ::testing::Test {
protected:
    // The log flag is global, and some tests change it. Restoring it here also covers a test that
    // stops early at a failed check.
    ~EnumEventSystemTest() override { fw::Log::CurLogFlag = fw::kDefaultLogFlags; }
    // A bus of its own for each test, not the shared one, so no registrations carry over.
    EnumEventSystem bus;
    std::vector<std::string> calls;

    OnEvent Record(std::string name) {
        return [this, name](int, EventParams) { calls.push_back(name); };
    }
};

TEST_F(EnumEventSystemTest, CallsInRegistrationOrderAndRefusesASecondRegistration) {
    // Kept in a variable so that the same listener can be offered a second time. The unnamed ones
    // made by Record are distinct listeners and are accepted.
    const OnEvent a = Record("A");
    EXPECT_TRUE(bus.Register(kKey, a));
    EXPECT_TRUE(bus.Register(kKey, Record("B")));
    EXPECT_TRUE(bus.Register(kKey, Record("C")));

    fw::Log::CurLogFlag = fw::LogFlag::Framework;
    engine::LogCapture capture;
    EXPECT_FALSE(bus.Register(kKey, a));
    EXPECT_EQ(capture.Count("Already Register Same Event:7"), 1);

    EXPECT_TRUE(bus.Send(kKey));
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(EnumEventSystemTest, TheRefusalNamesAnEnumerationKeyByItsMember) {
    const OnEvent l = Record("L");
    bus.Register(EngineEventID::BackKeyDown, l);
    fw::Log::CurLogFlag = fw::LogFlag::Framework;
    engine::LogCapture capture;
    EXPECT_FALSE(bus.Register(EngineEventID::BackKeyDown, l));
    EXPECT_EQ(capture.Count("Already Register Same Event:BackKeyDown"), 1);
    EXPECT_FALSE(bus.Register(1000001, l));  // the same key as an integer
}

TEST_F(EnumEventSystemTest, AnEarlierListenerRemovesALaterOneAndAddsAnother) {
    // Declared before they are filled, because the first listener refers to the other two, which
    // get their values after it.
    OnEvent a, c, d;
    a = [&](int, EventParams) {
        calls.push_back("A");
        bus.UnRegister(kKey, c);
        bus.Register(kKey, d);
    };
    c = Record("C");
    d = Record("D");
    bus.Register(kKey, a);
    bus.Register(kKey, Record("B"));
    bus.Register(kKey, c);
    // C is removed before its turn and is not called. D joins the end of the list during the send
    // and still runs in that same send.
    bus.Send(kKey);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(EnumEventSystemTest, AListenerThatRemovesItselfLetsTheRestRun) {
    OnEvent self;
    self = [&](int, EventParams) {
        calls.push_back("A");
        bus.UnRegister(kKey, self);
    };
    bus.Register(kKey, self);
    bus.Register(kKey, Record("B"));
    bus.Register(kKey, Record("C"));
    bus.Send(kKey);
    // The second send shows that the removal lasted, and that B and C kept their places.
    bus.Send(kKey);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C", "B", "C"}));
}

TEST_F(EnumEventSystemTest, AListenerRemovingItselfAndItsSuccessorEndsTheWalkWithoutCallingIt) {
    OnEvent a, b;
    a = [&](int, EventParams) {
        calls.push_back("A");
        bus.UnRegister(kKey, a);
        bus.UnRegister(kKey, b);
    };
    b = Record("B");
    bus.Register(kKey, a);
    bus.Register(kKey, b);
    bus.Register(kKey, Record("C"));
    // A removes both itself and the next listener in line, and the walk stops there. C stays
    // registered but is not reached in this send.
    bus.Send(kKey);
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

TEST_F(EnumEventSystemTest, KeysArgumentsAndResults) {
    std::vector<int> keys;
    const OnEvent recorder = [&](int key, EventParams param) {
        keys.push_back(key);
        // The first send passes no arguments, so the list must be checked before its first entry
        // is read.
        if (!param.empty()) std::any_cast<fw::KeyCodeEventInfo*>(param[0])->Process();
    };
    bus.Register(GameKey::PlayNext, recorder);
    EXPECT_TRUE(bus.Send(1));  // an enumeration key and an integer key of one value meet
    fw::KeyCodeEventInfo info;
    // The record's address is passed, not a copy, so the mark set by the listener can be read here
    // after the send.
    EXPECT_TRUE(bus.Send(GameKey::PlayNext, &info));
    EXPECT_TRUE(info.IsProcess());
    EXPECT_EQ(keys, (std::vector<int>{1, 1}));

    bus.UnRegister(GameKey::PlayNext, recorder);
    // The result tells whether the key has a list, not whether anyone was called. It is true for
    // the emptied list, and false for a key that has none or after the reset.
    EXPECT_TRUE(bus.Send(GameKey::PlayNext));  // the key keeps its (now empty) list
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_FALSE(bus.Send(GameKey::ToNextPuzzle));
    bus.UnRegister(12345, recorder);  // never registered: nothing

    bus.OnCacheReset();
    EXPECT_FALSE(bus.Send(GameKey::PlayNext));
}

TEST_F(EnumEventSystemTest, AThrowingListenerReachesTheSender) {
    bus.Register(kKey, OnEvent([](int, EventParams) { throw std::runtime_error("listener failed"); }));
    bus.Register(kKey, Record("after"));
    // The bus does not catch the exception, so the listener registered after the throwing one does
    // not run.
    EXPECT_THROW(bus.Send(kKey), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EnumEventSystemTest, EventRegisterRemovesWhatItRecorded) {
    const OnEvent shared = Record("shared");
    bus.Register(kKey, shared);
    fw::EventRegister events(&bus);
    // If this refused registration were recorded, the reset below would take away the listener
    // that was registered directly on the bus.
    events.Register(kKey, shared);  // refused by the bus: not recorded
    events.Register(kKey, Record("own"));
    events.Register(EngineEventID::OnLanguageChange, Record("language"));
    bus.Send(kKey);
    bus.Send(EngineEventID::OnLanguageChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"shared", "own", "language"}));

    // The reset removes the two recorded listeners and lets go of the bus. The direct registration
    // is left alone, so "shared" is still called.
    events.OnCacheReset();
    EXPECT_EQ(events.eventSystem(), nullptr);
    calls.clear();
    bus.Send(kKey);
    bus.Send(EngineEventID::OnLanguageChange);
    EXPECT_EQ(calls, std::vector<std::string>{"shared"});

    engine::LogCapture capture;
    // With no bus attached, registering does not throw; it leaves one line in the log.
    events.Register(kKey, Record("no bus"));
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(KeyCodeEventInfoTest, MarksAndResets) {
    fw::KeyCodeEventInfo info;
    EXPECT_FALSE(info.IsProcess());
    info.Process();
    // A second mark changes nothing: this is a flag, not a count, so a single reset clears it.
    info.Process();
    EXPECT_TRUE(info.IsProcess());
    info.Reset();
    EXPECT_FALSE(info.IsProcess());
}

}  // namespace
