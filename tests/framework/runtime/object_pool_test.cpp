/*
 * Checks two object pools: one for objects that carry their own cached flag and reset hook, and
 * one built from a factory and a reset function. Objects leave through Allocate and come back
 * through Recycle, which resets them and refuses null or an object already cached. Both hand out
 * the most recently cached object first, so the tests can predict which one comes next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/runtime/custom_pool.h"
#include "framework/runtime/object_pool.h"

namespace {

struct Record : fw::ICacheAble {
    int value = 0;
    // Counts the resets, so a test can see that an object was reset even when the pool then
    // refused to keep it.
    int resets = 0;
    bool cached = false;
    void OnCacheReset() override {
        value = 0;
        ++resets;
    }
    // The flag is true while the object lies in the cache and false once it is handed out again.
    bool cacheFlag() const override { return cached; }
    void cacheFlag(bool c) override { cached = c; }
};

// A fresh pool per case: the process-wide one of each type is shared by every user.
struct PoolTest : ::testing::Test {
    fw::ObjectPool<Record> pool;
};

TEST_F(PoolTest, RecyclesOnceAndHandsBackTheLastRecycled) {
    auto a = pool.Allocate();
    auto b = pool.Allocate();
    EXPECT_NE(a, b);
    a->value = 5;
    EXPECT_TRUE(pool.Recycle(a));
    EXPECT_FALSE(pool.Recycle(a));
    EXPECT_FALSE(pool.Recycle(nullptr));
    EXPECT_EQ(pool.currentCount(), 1);
    EXPECT_EQ(a->value, 0);
    EXPECT_TRUE(a->cacheFlag());

    EXPECT_TRUE(pool.Recycle(b));
    // Last in, first out: b was recycled after a, so it is returned first.
    EXPECT_EQ(pool.Allocate(), b);
    auto again = pool.Allocate();
    EXPECT_EQ(again, a);
    EXPECT_FALSE(again->cacheFlag());
}

TEST_F(PoolTest, AFullCacheResetsButRefuses) {
    pool.maxCacheCount(2);
    auto first = pool.Allocate();
    auto second = pool.Allocate();
    EXPECT_TRUE(pool.Recycle(first));
    EXPECT_TRUE(pool.Recycle(second));
    auto third = std::make_shared<Record>();
    third->value = 9;
    // The reset happens although the cache is full. The object stays with the caller, cleared but
    // with its flag false, because it is not in the cache.
    EXPECT_FALSE(pool.Recycle(third));
    EXPECT_EQ(third->resets, 1);
    EXPECT_EQ(third->value, 0);
    EXPECT_FALSE(third->cacheFlag());
    EXPECT_EQ(pool.currentCount(), 2);
}

TEST_F(PoolTest, InitTopsTheCacheUpToItsTarget) {
    // The cap of 5 limits the requested 8. The second call adds nothing, since Init fills up to
    // the target and does not add to what is there.
    pool.Init(5, 8);
    EXPECT_EQ(pool.currentCount(), 5);
    pool.Init(5, 8);
    EXPECT_EQ(pool.currentCount(), 5);

    fw::ObjectPool<Record> uncapped;
    // A cap of 0 means no cap, so all 8 are made.
    uncapped.Init(0, 8);
    EXPECT_EQ(uncapped.currentCount(), 8);
}

TEST_F(PoolTest, LoweringTheCapDropsTheMostRecentlyCached) {
    // Keeps its own references, so dropped objects stay alive and the survivors can be told apart
    // by address.
    std::vector<std::shared_ptr<Record>> made;
    for (int i = 0; i < 5; ++i) made.push_back(std::make_shared<Record>());
    for (auto& r : made) pool.Recycle(r);
    // Objects 0 to 4 were cached in order; lowering the cap to 3 drops 4 and 3, which leaves
    // made[2] on top.
    pool.maxCacheCount(3);
    EXPECT_EQ(pool.currentCount(), 3);
    EXPECT_EQ(pool.Allocate(), made[2]);
}

TEST_F(PoolTest, TheCreateLimitRefusesNothing) {
    pool.maxCreateCount(1);
    auto first = pool.Allocate();
    // The first object is still held and the cache is empty, so this one has to be created beyond
    // the limit of 1.
    auto second = pool.Allocate();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

TEST(ObjectPoolSingletonTest, IsOnePoolPerType) {
    EXPECT_EQ(&fw::ObjectPool<Record>::S(), &fw::ObjectPool<Record>::S());
}

TEST(CustomPoolTest, PrefillsResetsAndRefusesAnObjectAlreadyCached) {
    int made = 0;
    std::vector<int> resetValues;
    // The factory numbers its objects, so the 10 made in advance hold 1 to 10 and the first one
    // handed out is the last made, 10. The counters are declared before the pool because its
    // functions refer to them.
    fw::CustomPool<std::shared_ptr<int>> pool(
        [&] { return std::make_shared<int>(++made); },
        [&](std::shared_ptr<int>& p) {
            resetValues.push_back(*p);
            *p = 0;
        },
        10, 100);
    EXPECT_EQ(pool.CurCount(), 10);
    EXPECT_EQ(made, 10);

    auto p = pool.Allocate();
    EXPECT_EQ(*p, 10);
    EXPECT_TRUE(pool.Recycle(p));
    EXPECT_FALSE(pool.Recycle(p));
    // The refused second Recycle did not run the reset function; otherwise a 0 would follow the
    // 10.
    EXPECT_EQ(resetValues, std::vector<int>{10});
    EXPECT_EQ(pool.CurCount(), 10);

    for (int i = 0; i < 200; ++i) EXPECT_TRUE(pool.Recycle(std::make_shared<int>(i)));
    EXPECT_EQ(pool.CurCount(), 210);  // the cap of 100 is not applied
    // 210 of these come from the cache and the last one needs the factory, which takes made from
    // 10 to 11.
    for (int i = 0; i < 211; ++i) pool.Allocate();
    EXPECT_EQ(made, 11);
}

}  // namespace
