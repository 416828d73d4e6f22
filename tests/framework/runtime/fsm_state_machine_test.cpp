/*
 * Checks the order in which a state machine calls its states and change hooks by making the entity
 * itself the record: a list of strings to which every state appends its calls. The machine owns
 * that list, so tests read and clear it through the machine. Current and global states are set
 * either directly or by id, in which case the machine asks a factory that caches what it creates.
 * The last tests use the factory alone to fix its rules for caching, duplicates and null input.
 */
#include "framework/runtime/fsm_state_machine.h"
#include "framework/runtime/fsm_state_transition.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The entity: every state call appends "<state>.<hook>".
using Journal = std::vector<std::string>;

// Two recorders differ only by the name they write, so one journal shows the exact interleaving of
// their calls.
class Recorder : public fw::FSMState<Journal> {
public:
    explicit Recorder(std::string name) : m_Name(std::move(name)) {}
    void Enter(Journal& journal) override { journal.push_back(m_Name + ".Enter"); }
    void Execute(Journal& journal, float) override { journal.push_back(m_Name + ".Execute"); }
    void Exit(Journal& journal) override { journal.push_back(m_Name + ".Exit"); }

private:
    std::string m_Name;
};

// Needs no constructor argument, so the factory's creators can build it.
class Idle : public Recorder {
public:
    Idle() : Recorder("Idle") {}
};

// One list feeds both the enum and its name table, so values and logged names can't drift apart:
// Phase::Walk is 1 and prints as "Walk".
#define PHASES(X) X(Idle, 0) X(Walk, 1) X(Jump, 2)
enum class Phase { PHASES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(Phase, PHASES, Plain)

// Counts the change hooks the machine calls.
class CountingMachine : public fw::FSMStateMachine<Journal> {
public:
    using FSMStateMachine::FSMStateMachine;
    int currentChanges = 0;
    int previousChanges = 0;
    int globalChanges = 0;

protected:
    void OnCurrentStateChange() override { ++currentChanges; }
    void OnPreviousStateChange() override { ++previousChanges; }
    void OnGlobalStateChange() override { ++globalChanges; }
};

class FSMStateMachineTest : public ::testing::Test {
protected:
    // A reference into the machine, not a copy: clearing it clears the entity, and after a reset
    // it reaches the new one.
    Journal& Calls() { return machine.entity(); }

    CountingMachine machine{Journal{}};
    // The tests keep their own shared pointers so they can compare them with what the machine
    // returns.
    std::shared_ptr<Recorder> a = std::make_shared<Recorder>("A");
    std::shared_ptr<Recorder> b = std::make_shared<Recorder>("B");
    engine::LogCapture log;
};

TEST_F(FSMStateMachineTest, TheSameStateTwiceOnlyLogs) {
    machine.SetCurrentState(a);
    // Drops the "A.Enter" of the first change, so anything found later comes from the second call.
    Calls().clear();
    machine.SetCurrentState(a);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Change To SameState!"});
    // The refused change runs no hook either: the count stays at the one from the first call.
    EXPECT_EQ(machine.currentChanges, 1);
    EXPECT_EQ(machine.previousState(), nullptr);
}

TEST_F(FSMStateMachineTest, RevertSwapsCurrentAndPrevious) {
    machine.SetCurrentState(a);
    machine.SetCurrentState(b);
    machine.RevertToPreviousState();
    // Each change exits the old state before entering the new one. A to B gives A.Exit, B.Enter,
    // and the revert gives B.Exit, A.Enter.
    EXPECT_EQ(Calls(), (Journal{"A.Enter", "A.Exit", "B.Enter", "B.Exit", "A.Enter"}));
    EXPECT_EQ(machine.currentState(), a);
    EXPECT_EQ(machine.previousState(), b);
    // Both hooks run on every change, even the first, where the previous state stays none.
    EXPECT_EQ(machine.currentChanges, 3);
    EXPECT_EQ(machine.previousChanges, 3);

    // A second revert goes back to b: only one previous state is kept and the two trade places, so
    // this is no history that runs out.
    machine.RevertToPreviousState();
    EXPECT_EQ(machine.currentState(), b);
    EXPECT_EQ(machine.previousState(), a);
}

TEST_F(FSMStateMachineTest, GlobalStateReentersAndUpdatesRunGlobalFirst) {
    machine.SetGlobalState(a);
    // Unlike the current state, the global state may be set to itself, which exits and enters it
    // again and counts as a change.
    machine.SetGlobalState(a);
    EXPECT_EQ(Calls(), (Journal{"A.Enter", "A.Exit", "A.Enter"}));
    EXPECT_EQ(machine.globalChanges, 2);

    machine.SetCurrentState(b);
    Calls().clear();
    machine.UpdateState(0.016f);
    EXPECT_EQ(Calls(), (Journal{"A.Execute", "B.Execute"}));

    Calls().clear();
    // With an argument isRunning sets the flag, without one it reads it. While it is false,
    // UpdateState skips both states.
    machine.isRunning(false);
    machine.UpdateState(0.016f);
    EXPECT_TRUE(Calls().empty());
    machine.SetCurrentState(a);  // changes still work while stopped
    EXPECT_EQ(Calls(), (Journal{"B.Exit", "A.Enter"}));
}

TEST_F(FSMStateMachineTest, ResetForgetsStatesWithoutExit) {
    machine.SetGlobalState(a);
    machine.SetCurrentState(b);
    machine.isRunning(false);
    Calls().clear();
    auto factory = std::make_shared<fw::FSMStateFactory<Journal>>();
    machine.ResetStateMachine(Journal{"fresh"}, factory);
    // Calls() now reaches the new entity, which holds only its own starting text, so no Exit was
    // written to it.
    EXPECT_EQ(Calls(), Journal{"fresh"});
    EXPECT_EQ(machine.currentState(), nullptr);
    EXPECT_EQ(machine.globalState(), nullptr);
    EXPECT_EQ(machine.stateFactory(), factory);
    // The stopped flag survives the reset; a caller who wants updates again has to set it.
    EXPECT_FALSE(machine.isRunning());
}

TEST_F(FSMStateMachineTest, StatesByIdComeFromTheFactory) {
    machine.SetCurrentStateByID(Phase::Walk);  // no factory yet
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Not Find State By ID:Walk"});

    auto factory = std::make_shared<fw::FSMStateFactory<Journal>>();
    factory->RegisterCreator(Phase::Idle, [] { return std::make_shared<Idle>(); });
    machine.stateFactory(factory);
    machine.SetCurrentStateByID(Phase::Idle);
    ASSERT_NE(machine.currentState(), nullptr);
    // Recorder doesn't hand m_Name to its base class, so this name has another source than the
    // journal's prefix.
    EXPECT_EQ(machine.currentState()->stateName(), "Idle");
    // Phase::Idle is 0 and the number finds the same state: enum ids and plain numbers share one
    // set of keys.
    EXPECT_EQ(machine.currentState(), factory->GetStateFromCache(0));

    log.Clear();
    // The factory has a creator but none for Jump, so it does the warning, and the global state
    // remains null.
    machine.SetGlobalStateByID(Phase::Jump);
    EXPECT_EQ(machine.globalState(), nullptr);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Not Find State Creator For: Jump"});
    // A plain number has no name to look up, so the message prints the digits.
    machine.SetCurrentStateByID(7);
    EXPECT_TRUE(log.Contains("Not Find State By ID:7"));
}

TEST(FSMStateFactory, CachesUnlessToldToCreate) {
    fw::FSMStateFactory<Journal> cached;
    int made = 0;
    cached.RegisterCreator(1, [&made] {
        ++made;
        return std::make_shared<Idle>();
    });
    auto first = cached.GetState(1);
    EXPECT_EQ(cached.GetState(1), first);
    auto forced = cached.GetState(1, true);
    EXPECT_NE(forced, first);
    EXPECT_EQ(cached.GetStateFromCache(1), first);  // a forced state is not cached
    // The first call and the forced one each made a state; the repeated call between them came
    // from the cache.
    EXPECT_EQ(made, 2);

    // With true every GetState creates a new state and stores none, which is why the cache lookup
    // below gives null.
    fw::FSMStateFactory<Journal> always(true);
    always.RegisterCreator(Phase::Walk, [] { return std::make_shared<Idle>(); });
    auto one = always.GetState(Phase::Walk);
    ASSERT_NE(one, nullptr);
    EXPECT_NE(always.GetState(Phase::Walk), one);
    EXPECT_EQ(always.GetStateFromCache(Phase::Walk), nullptr);
}

TEST(FSMStateFactory, RegistrationRules) {
    engine::LogCapture log;
    fw::FSMStateFactory<Journal> factory;
    EXPECT_EQ(factory.GetState(3), nullptr);  // no creators at all: no warning
    // A null creator is logged and dropped. The next GetState therefore still finds a factory
    // without creators and adds no second line.
    factory.RegisterCreator(3, nullptr);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Can not register null State Creator."});
    EXPECT_EQ(factory.GetState(3), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);

    factory.RegisterCreator(3, [] { return std::make_shared<Idle>(); });
    // A second creator for a taken id throws instead of replacing the first; the id has to be
    // unregistered before it can be used again.
    EXPECT_THROW(factory.RegisterCreator(3, [] { return std::make_shared<Idle>(); }), std::invalid_argument);
    factory.UnRegisterCreator(3);
    log.Clear();
    EXPECT_EQ(factory.GetState(3), nullptr);  // creators existed: warned
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Not Find State Creator For: 3"});

    auto kept = std::make_shared<Idle>();
    factory.RegisterState(3, kept);
    // The first state registered under an id wins, and later ones, like null states, are ignored.
    // GetState returns it although id 3 has no creator by now, so the cache is asked first.
    factory.RegisterState(3, std::make_shared<Idle>());
    factory.RegisterState(4, nullptr);
    EXPECT_EQ(factory.GetState(3), kept);
    EXPECT_EQ(factory.GetStateFromCache(4), nullptr);
}

}  // namespace
