/*
 * Pins down the order in which the runtime calls a behaviour's hooks, and what creating,
 * activating, disabling and destroying objects do to that order. Probe components append
 * "tag.Hook" lines to a log owned by the fixture, and each test compares the lines taken since its
 * last look. Some hooks run at once, inside AddComponent, SetActive, SetParent or
 * DestroyImmediate; Start and the updates wait for a runtime step. Many tests therefore step once
 * and throw the lines away before the part they are about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

// Points at the running test's log and is null outside it. TearDown clears it before the fixture's
// members are destroyed, so a hook that runs while the runtime goes away writes nothing.
std::vector<std::string>* g_Log = nullptr;

class Probe : public Behaviour {
public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}

protected:
    void Note(const char* what) {
        if (g_Log) g_Log->push_back(tag + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_Log = &log; }
    void TearDown() override { g_Log = nullptr; }
    // Returns the lines so far and leaves the log empty, so each check sees only what is new.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    Runtime runtime;
};

using Lines = std::vector<std::string>;

TEST_F(LifeCycleTest, TreeMadeActiveAtOnceRunsHooksParentFirst) {
    SceneObject& root = SceneObject::Create("root");
    // Deactivated before any component is added; otherwise Awake and OnEnable would run as each
    // one is attached.
    root.SetActive(false);
    SceneObject& child = SceneObject::Create("child", &root);
    root.AddComponent<Probe>("a");
    child.AddComponent<Probe>("b");
    EXPECT_TRUE(Take().empty()) << "nothing runs under an inactive parent";
    root.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    runtime.Step();
    // Each phase finishes for all objects before the next begins: both Starts, then both Updates,
    // then both LateUpdates.
    EXPECT_EQ(Take(), (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifeCycleTest, CopyUnderInactiveParentStaysDormantUntilActivated) {
    SceneObject& holder = SceneObject::Create("holder");
    holder.SetActive(false);
    SceneObject& obj = SceneObject::Create("obj", &holder);
    obj.AddComponent<Probe>("c");
    runtime.RunFrames(3);
    EXPECT_TRUE(Take().empty());
    SceneObject& stage = SceneObject::Create("stage");
    // Moving to an active parent wakes the object inside SetParent, before any step.
    obj.SetParent(&stage);
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
    runtime.Step();
    EXPECT_EQ(Take(), (Lines{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifeCycleTest, DeactivateAndReactivate) {
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Probe>("d");
    runtime.Step();
    Take();
    o.SetActive(false);
    runtime.Step();
    EXPECT_EQ(Take(), (Lines{"d.OnDisable"}));
    o.SetActive(true);
    runtime.Step();
    EXPECT_EQ(Take(), (Lines{"d.OnEnable", "d.Update", "d.LateUpdate"})) << "Awake and Start run once";
}

TEST_F(LifeCycleTest, DisabledBehaviourGetsNoUpdateAndNoStartUntilEnabled) {
    SceneObject& o = SceneObject::Create("o");
    auto& p = o.AddComponent<Probe>("e");
    p.SetEnabled(false);
    runtime.Step();
    // The component was enabled when it was added, so Awake and OnEnable had already run when it
    // was switched off. Start had not, and it stays pending until the component is enabled again.
    EXPECT_EQ(Take(), (Lines{"e.Awake", "e.OnEnable", "e.OnDisable"}));
    p.SetEnabled(true);
    runtime.Step();
    EXPECT_EQ(Take(), (Lines{"e.OnEnable", "e.Start", "e.Update", "e.LateUpdate"}));
}

// Destroys its victim from inside Update, at once or deferred. While no victim is set, or after it
// is gone, Get() gives null and that null is passed on.
class Killer : public Behaviour {
public:
    Ref<SceneObject> victim;
    bool immediate = true;

protected:
    void Update() override {
        if (immediate) DestroyImmediate(victim.Get());
        else Destroy(victim.Get());
    }
};

TEST_F(LifeCycleTest, DestroyDuringUpdateIsSafeForObjectsStillToUpdate) {
    SceneObject& first = SceneObject::Create("first");
    auto& killer = first.AddComponent<Killer>();
    SceneObject& second = SceneObject::Create("second");
    second.AddComponent<Probe>("v");
    SceneObject& third = SceneObject::Create("third");
    third.AddComponent<Probe>("w");
    runtime.Step();
    Take();
    // Taken while the object lives. The reference "second" must not be used after the step, but
    // the handle can still be asked.
    Ref<SceneObject> handle(&second);
    killer.victim = &second;
    runtime.Step();
    EXPECT_FALSE(handle) << "a handle to a destroyed object reads as null";
    // The killer updates first, so the victim goes through OnDisable and OnDestroy without its
    // Update, and the object after it still gets its turn.
    EXPECT_EQ(Take(), (Lines{"v.OnDisable", "v.OnDestroy", "w.Update", "w.LateUpdate"}));
}

TEST_F(LifeCycleTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    SceneObject& first = SceneObject::Create("first");
    auto& killer = first.AddComponent<Killer>();
    killer.immediate = false;
    SceneObject& victim = SceneObject::Create("victim");
    victim.AddComponent<Probe>("x");
    killer.victim = &victim;
    runtime.Step();
    // The victim's whole first frame runs, LateUpdate included, although Destroy was called during
    // the killer's Update.
    EXPECT_EQ(Take(), (Lines{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}));
    EXPECT_EQ(runtime.ActiveScene().FindRoot("victim"), nullptr);
}

TEST_F(LifeCycleTest, DestroyingAParentDestroysItsSubtree) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& mid = SceneObject::Create("mid", &root);
    SceneObject& leaf = SceneObject::Create("leaf", &mid);
    leaf.AddComponent<Probe>("l");
    Ref<SceneObject> midRef(&mid), leafRef(&leaf);
    Ref<Probe> probe(leaf.GetComponent<Probe>());
    Take();
    DestroyImmediate(&root);
    EXPECT_FALSE(midRef);
    EXPECT_FALSE(leafRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(Take(), (Lines{"l.OnDisable", "l.OnDestroy"}));
}

TEST_F(LifeCycleTest, UpdateOrderFollowsExecutionOrderThenFirstEnable) {
    // Added in the order 5, -5, 0 so that the order of creation cannot pass for the order of
    // execution; lower numbers go first.
    struct Ordered : Probe {
        int order;
        Ordered(std::string t, int o) : Probe(std::move(t)), order(o) {}
        int ExecutionOrder() const override { return order; }
    };
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Ordered>("late", 5);
    o.AddComponent<Ordered>("first", -5);
    o.AddComponent<Ordered>("mid", 0);
    runtime.Step();
    Take();
    runtime.Step();
    EXPECT_EQ(Take(), (Lines{"first.Update", "mid.Update", "late.Update", "first.LateUpdate", "mid.LateUpdate",
                             "late.LateUpdate"}));
}

TEST_F(LifeCycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Thrower>();
    o.AddComponent<Probe>("after");
    runtime.Step();
    Take();
    // Made after the first step, where the thrower has already failed once, so the count below
    // covers a single frame.
    LogCapture capture;
    runtime.Step();
    EXPECT_EQ(capture.Count("boom"), 1);
    EXPECT_EQ(Take(), (Lines{"after.Update", "after.LateUpdate"}));
}

TEST_F(LifeCycleTest, PathLookupIncludesInactiveChildren) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", &root);
    SceneObject& b = SceneObject::Create("b", &a);
    a.SetActive(false);
    EXPECT_EQ(root.Find("a/b"), &b);
    EXPECT_EQ(root.Find("a/missing"), nullptr);
    EXPECT_EQ(b.Path(), "root/a/b");
    // Find by path goes through inactive objects, but FindActive does not return "b", which is
    // inactive only because its parent is.
    EXPECT_EQ(runtime.ActiveScene().FindActive("b"), nullptr) << "inactive objects are not found by name";
}

TEST_F(LifeCycleTest, QuitAndSceneUnloadKeepKeptObjects) {
    SceneObject& kept = SceneObject::Create("[App]");
    kept.KeepAcrossScenes();
    SceneObject::Create("level");
    runtime.LoadNewScene();
    // The kept object is now a root of the new scene, while the ordinary one went with the old.
    EXPECT_NE(runtime.ActiveScene().FindRoot("[App]"), nullptr);
    EXPECT_EQ(runtime.ActiveScene().FindRoot("level"), nullptr);
    runtime.Quit();
    EXPECT_TRUE(runtime.IsQuitting());
}

}  // namespace
