/*
 * Tests two kinds of singleton, both reached through S(). A plain one is an ordinary object that
 * threads may ask for at the same moment; a hosted one is a component on a scene object, found or
 * built on demand and tied to the engine's runtime. In both, an init hook runs once per instance,
 * and the tests watch what happens when the hook or the constructor fails or asks for its own
 * instance. Each case has its own type, since a plain instance lasts beyond the test that made it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/hosted_singleton.h"
#include "framework/runtime/singleton.h"

using engine::SceneObject;
using fw::THostedSingleton;
using fw::THostedSingletonName;
using fw::TSingleton;

namespace {

// ---- plain singletons ----

struct HookReadsItself : TSingleton<HookReadsItself> {
    HookReadsItself* seenByHook = nullptr;
    int hooks = 0;
    void OnSingletonInit() override {
        ++hooks;
        // The instance is already stored at this point, so the call returns it and does not start
        // the hook again.
        seenByHook = &S();
    }
};

TEST(PlainSingletonTest, IsStoredBeforeItsHookRunsOnce) {
    HookReadsItself& s = TSingleton<HookReadsItself>::S();
    EXPECT_EQ(s.seenByHook, &s);
    EXPECT_EQ(&TSingleton<HookReadsItself>::S(), &s);
    EXPECT_EQ(s.hooks, 1);
}

struct ThrowingHook : TSingleton<ThrowingHook> {
    static inline int hooks = 0;
    void OnSingletonInit() override {
        ++hooks;
        throw std::runtime_error("hook failed");
    }
};

struct ThrowingConstructor : TSingleton<ThrowingConstructor> {
    // Static, because a failed construction leaves no object that could hold the count.
    static inline int attempts = 0;
    ThrowingConstructor() {
        if (++attempts == 1) throw std::runtime_error("first construction fails");
    }
};

struct ConstructorReadsItself : TSingleton<ConstructorReadsItself> {
    // The instance is not stored until its constructor returns, so this call has nothing to give
    // back; it throws and the outer S() passes the exception on.
    ConstructorReadsItself() { S(); }
};

TEST(PlainSingletonTest, FailuresReachTheCaller) {
    // A throwing hook keeps the instance and is not run again.
    EXPECT_THROW(TSingleton<ThrowingHook>::S(), std::runtime_error);
    EXPECT_NO_THROW(TSingleton<ThrowingHook>::S());
    // The second read returned the stored instance without another hook call, so whatever the hook
    // had not finished stays undone.
    EXPECT_EQ(ThrowingHook::hooks, 1);

    // A throwing constructor stores nothing; the next read tries again.
    EXPECT_THROW(TSingleton<ThrowingConstructor>::S(), std::runtime_error);
    EXPECT_NO_THROW(TSingleton<ThrowingConstructor>::S());
    EXPECT_EQ(ThrowingConstructor::attempts, 2);

    // A constructor reading its own instance is refused instead of recursing.
    EXPECT_THROW(TSingleton<ConstructorReadsItself>::S(), std::logic_error);
}

// The sleeps widen the moments in which a second thread could build another instance or return too
// early. The value is set last in the hook, so a reader that did not wait would see 0.
struct Raced : TSingleton<Raced> {
    static inline std::atomic<int> constructed{0};
    static inline std::atomic<int> hooks{0};
    int value = 0;
    Raced() {
        ++constructed;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void OnSingletonInit() override {
        ++hooks;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        value = 42;
    }
};

TEST(PlainSingletonThreaded, EightRacingThreadsMakeOneInstanceAndOneHookCall) {
    constexpr int kThreads = 8;
    // Holds each thread until all eight have arrived, so their first reads fall close together.
    std::latch start(kThreads);
    // Sized before the threads start: each writes only its own element and nothing reallocates, so
    // no lock is needed.
    std::vector<Raced*> seen(kThreads, nullptr);
    std::vector<int> values(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            Raced& r = TSingleton<Raced>::S();
            seen[i] = &r;
            values[i] = r.value;  // the hook has finished for every reader but its own thread's
        });
    }
    // After the joins the vectors can be read without a race.
    for (auto& t : threads) t.join();
    EXPECT_EQ(Raced::constructed.load(), 1);
    EXPECT_EQ(Raced::hooks.load(), 1);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        // 42 in every slot proves that each thread got the instance only after the hook had ended.
        EXPECT_EQ(values[i], 42);
    }
}

// ---- hosted singletons ----

class HostedSingletonTest : public ::testing::Test {
protected:
    // A new runtime for each test, so hosts built in one test are not there in the next.
    engine::Runtime runtime;
    const std::vector<std::unique_ptr<SceneObject>>& Roots() { return runtime.ActiveScene().Roots(); }
};

struct ThreadMgrLike : THostedSingleton<ThreadMgrLike> {
    // The slash separates levels: a root "[App]" with a child "ThreadMgr" that carries the
    // component.
    static constexpr THostedSingletonName kHostedSingletonName{"[App]/ThreadMgr"};
    static inline int hooks = 0;
    void OnSingletonInit() override { ++hooks; }
};

TEST_F(HostedSingletonTest, IsBuiltOnceAtItsDeclaredPathKeptAcrossScenes) {
    ThreadMgrLike::hooks = 0;
    ThreadMgrLike* mgr = THostedSingleton<ThreadMgrLike>::S();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->Owner().Name(), "ThreadMgr");
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_EQ(Roots()[0]->Name(), "[App]");
    EXPECT_EQ(mgr->Owner().Parent(), Roots()[0].get());
    // The root is the one marked as kept, and the child below it lives on with it.
    EXPECT_TRUE(Roots()[0]->IsKeptAcrossScenes());

    SceneObject::Create("level");
    runtime.LoadNewScene();
    EXPECT_EQ(THostedSingleton<ThreadMgrLike>::S(), mgr);
    // The root "level" went with the old scene and only "[App]" is left.
    EXPECT_EQ(Roots().size(), 1u);
    EXPECT_EQ(ThreadMgrLike::hooks, 1);
}

struct PlacedByHand : THostedSingleton<PlacedByHand> {
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/PlacedByHand"};
    // Counted per instance, unlike the static counters elsewhere, so the rebuilt component starts
    // again from 0.
    int hooks = 0;
    void OnSingletonInit() override { ++hooks; }
};

TEST_F(HostedSingletonTest, AComponentPlacedByHandIsReusedAndStaysWithItsScene) {
    SceneObject& level = SceneObject::Create("level");
    PlacedByHand& placed = SceneObject::Create("holder", &level).AddComponent<PlacedByHand>();
    // S() looks for an existing component before it builds one, so the declared path is not
    // created.
    EXPECT_EQ(THostedSingleton<PlacedByHand>::S(), &placed);
    EXPECT_EQ(placed.hooks, 1);
    EXPECT_EQ(Roots().size(), 1u);  // no path object

    // The new scene takes "level" and everything under it away, so placed must not be used from
    // here on. The next read builds a host at the declared path.
    runtime.LoadNewScene();
    PlacedByHand* rebuilt = THostedSingleton<PlacedByHand>::S();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->hooks, 1);
    EXPECT_EQ(rebuilt->Owner().Path(), "[Tools]/PlacedByHand");
}

struct Unnamed : THostedSingleton<Unnamed> {};

TEST_F(HostedSingletonTest, WithoutAPathItGetsAnObjectOfItsOwn) {
    Unnamed* u = THostedSingleton<Unnamed>::S();
    ASSERT_NE(u, nullptr);
    // With no declared path, the object is named after the bare type name.
    EXPECT_EQ(u->Owner().Name(), "Singleton of Unnamed");
    EXPECT_TRUE(u->Owner().IsKeptAcrossScenes());
}

struct SharedPathA : THostedSingleton<SharedPathA> {
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/HttpDownloader"};
};
struct SharedPathB : THostedSingleton<SharedPathB> {
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/HttpDownloader"};
};

TEST_F(HostedSingletonTest, TwoClassesOfOnePathShareTheObject) {
    SharedPathA* a = THostedSingleton<SharedPathA>::S();
    SharedPathB* b = THostedSingleton<SharedPathB>::S();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The second class finds the object the first one made at that path and adds its component to
    // it.
    EXPECT_EQ(&a->Owner(), &b->Owner());
}

struct Rebuilt : THostedSingleton<Rebuilt> {
    static inline int hooks = 0;
    void OnSingletonInit() override { ++hooks; }
};

TEST_F(HostedSingletonTest, ADestroyedHostIsReplacedOnTheNextRead) {
    Rebuilt::hooks = 0;
    Rebuilt* first = THostedSingleton<Rebuilt>::S();
    ASSERT_NE(first, nullptr);
    // Frees the host and its component at once, which leaves first dangling; it is not compared
    // with second.
    engine::DestroyImmediate(&first->Owner());
    Rebuilt* second = THostedSingleton<Rebuilt>::S();
    ASSERT_NE(second, nullptr);
    // The hook ran again for the replacement, once for each instance.
    EXPECT_EQ(Rebuilt::hooks, 2);
}

struct AfterQuit : THostedSingleton<AfterQuit> {};

TEST_F(HostedSingletonTest, NothingIsBuiltOnceQuittingBegan) {
    runtime.Quit();
    EXPECT_TRUE(fw::HostedSingleton::isApplicationQuit());
    // After quitting began S() returns null, so code that runs during shutdown has to check the
    // result.
    EXPECT_EQ(THostedSingleton<AfterQuit>::S(), nullptr);
    EXPECT_TRUE(Roots().empty());
}

struct ReadsItselfInHook : THostedSingleton<ReadsItselfInHook> {
    static inline ReadsItselfInHook* seen = nullptr;
    // Unlike a plain singleton, a hosted one is not available to its own hook: the read returns
    // null and logs an error.
    void OnSingletonInit() override { seen = S(); }
};

TEST_F(HostedSingletonTest, AHookReadingItsOwnInstanceIsAnErrorNotARecursion) {
    engine::LogCapture capture;
    ReadsItselfInHook* made = THostedSingleton<ReadsItselfInHook>::S();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ReadsItselfInHook::seen, nullptr);
    EXPECT_EQ(capture.Count("ReadsItselfInHook read its own S"), 1);
    EXPECT_EQ(Roots().size(), 1u);
    // Once the hook is over, reads work as usual, so the refused one did no lasting harm.
    EXPECT_EQ(THostedSingleton<ReadsItselfInHook>::S(), made);
}

TEST(HostedSingletonNameTest, BareTypeNameDropsNamespaces) {
    EXPECT_EQ(fw::HostedSingleton::BareTypeName(typeid(fw::HostedSingleton)), "HostedSingleton");
    // Namespaces are removed inside the template argument as well, here the unnamed one around
    // Unnamed.
    EXPECT_EQ(fw::HostedSingleton::BareTypeName(typeid(THostedSingleton<Unnamed>)), "THostedSingleton<Unnamed>");
}

}  // namespace
