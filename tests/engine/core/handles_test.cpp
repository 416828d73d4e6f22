/*
 * Checks when two delegates count as equal, what a delegate does once its target is destroyed, and
 * how a listener list behaves when it is changed during a call. Removal finds a listener by
 * delegate equality, so the list tests rest on the identity rules of the first one.
 */
#include <gtest/gtest.h>

#include "engine/core/delegate.h"
#include "engine/core/listener_list.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
    int hits = 0;
    void Hit(int n) { hits += n; }
};

TEST(Delegates, IdentityOfBindingsFunctionsAndLambdas) {
    Runtime rt;
    auto& c = SceneObject::Create("o").AddComponent<Counter>();
    using D = Delegate<void(int)>;
    EXPECT_EQ(D::Bind(&c, &Counter::Hit), D::Bind(&c, &Counter::Hit));
    static int total = 0;
    // The plus sign turns the lambda into a plain function pointer, which has an address to
    // compare. That allows no captures, hence the static total.
    auto fn = +[](int n) { total += n; };
    EXPECT_EQ(D::Function(fn), D::Function(fn));
    D lambda = [](int) {};
    D copy = lambda;
    // The body is the same as above, but each lambda made on its own is a separate listener; only
    // copies are equal.
    D other = [](int) {};
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == other);
}

TEST(Delegates, BoundToAFreedObjectDoesNothing) {
    Runtime rt;
    SceneObject& o = SceneObject::Create("o");
    auto& c = o.AddComponent<Counter>();
    auto d = Delegate<void(int)>::Bind(&c, &Counter::Hit);
    d(2);
    EXPECT_EQ(c.hits, 2);
    DestroyImmediate(&o);
    EXPECT_FALSE(d.IsTargetAlive());
    d(3);  // no access to freed memory (AddressSanitizer)
}

TEST(ListenerLists, ACallWalksTheListAsItStood) {
    ListenerList<> list;
    std::vector<int> calls;
    Delegate<void()> second = [&] { calls.push_back(2); };
    // Changes the list in the middle of a call. The removed second still runs in that call, and
    // the added listener waits for the next one.
    Delegate<void()> first = [&] {
        calls.push_back(1);
        list.Remove(second);
        list.Add([&] { calls.push_back(3); });
    };
    list.Add(first);
    list.Add(second);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    list.Invoke();
    // This call adds yet another listener that pushes 3, but it too must wait, so 3 appears once.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(ListenerLists, UniqueAddAndDuplicates) {
    ListenerList<int> list;
    Delegate<void(int)> d = [](int) {};
    EXPECT_TRUE(list.AddUnique(d));
    EXPECT_FALSE(list.AddUnique(d));
    list.Add(d);  // a plain add allows the same listener twice
    EXPECT_EQ(list.Count(), 2u);
    // Removes one of the two equal entries, not both.
    EXPECT_TRUE(list.Remove(d));
    EXPECT_EQ(list.Count(), 1u);
    ListenerList<int> copy = list;
    copy.Clear();
    EXPECT_EQ(list.Count(), 1u) << "lists are values";
}

}  // namespace
