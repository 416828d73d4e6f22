/*
 * Runs the scene object pools against a real engine runtime. A pool copies a template, keeps idle
 * copies under a container object and gives them out again, last in first out; a manager finds
 * pools by name and passes calls on to them. Two probe components on the template show what
 * happens to the copies: one counts updates, the other lists the objects whose reset hook ran.
 * Destroyed objects are freed at the end of a frame, so tests step the runtime before they check
 * that a copy is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/pools/pool_object_component.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_pool_strategy.h"

namespace {

// Counts the updates of every copy.
class Ticker : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    Ticker() : engine::Behaviour(engine::kHookUpdate) {}
    // Shared by all copies and kept between tests, so the fixture's constructor sets it back to 0.
    static inline int s_Updates = 0;

protected:
    void Update() override { ++s_Updates; }
};

// The static is built on the first call, which also asks for the base class's type, so no order of
// static initialisation has to be kept between source files.
const engine::TypeInfo& Ticker::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<Ticker>("PoolTestTicker", &engine::Behaviour::StaticType());
    return info;
}

// Records the copies whose reset hook ran.
class ResetProbe : public fw::PoolObjectComponent {
    TOVEX_COMPONENT_TYPE()
public:
    static inline std::vector<engine::SceneObject*> s_Reset;
    // Keeps bare pointers in call order. They serve for comparing identity and do not keep a copy
    // alive.
    void OnReset2Cache() override { s_Reset.push_back(&Owner()); }
};

const engine::TypeInfo& ResetProbe::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ResetProbe>("PoolTestResetProbe", &fw::PoolObjectComponent::StaticType());
    return info;
}

// A new runtime and a template with both probes for each test. Members are built in the order they
// are declared, so m_Runtime has to stay ahead of the objects created in it.
class SceneObjectPoolTest : public testing::Test {
protected:
    SceneObjectPoolTest() {
        Ticker::s_Updates = 0;
        ResetProbe::s_Reset.clear();
        m_Template.AddComponent<Ticker>();
        m_Template.AddComponent<ResetProbe>();
        // The child lets the layer test see whether a change reaches the descendants of a copy.
        engine::SceneObject::Create("Child", &m_Template);
        // A dormant template under an inactive holder, as loaded prototypes are.
        m_Holder.SetActive(false);
        m_Template.SetParent(&m_Holder);
    }

    fw::SceneObjectPoolMgr& Mgr() { return *fw::SceneObjectPoolMgr::S(); }
    // The result of GetPool is dereferenced unchecked, so the pool must have been added before.
    fw::SceneObjectPool& Pool(const char* name) { return *Mgr().group().GetPool(name); }

    engine::Runtime m_Runtime;
    engine::SceneObject& m_Holder = engine::SceneObject::Create("Holder");
    engine::SceneObject& m_Template = engine::SceneObject::Create("Tile");
    engine::SceneObject& m_Board = engine::SceneObject::Create("Board");
    engine::LogCapture m_Log;
};

TEST_F(SceneObjectPoolTest, PreCreatedCountFollowsTheCacheCap) {
    // The numbers are the cache cap and the count to create up front. Eight are asked for but the
    // cap is 5, so five are made.
    Mgr().AddPool("tiles", &m_Template, 5, 8);
    EXPECT_EQ(Pool("tiles").currentCount(), 5);
    EXPECT_EQ(Pool("tiles").createCount(), 5);
    EXPECT_EQ(Mgr().Owner().Path(), "[Tools]/PoolMgr");
    EXPECT_EQ(Pool("tiles").container()->Path(), "[Tools]/PoolMgr/tiles");

    // A cap of 0 means unlimited, so all eight are made.
    Mgr().AddPool("free", &m_Template, 0, 8);
    fw::SceneObjectPool& free = Pool("free");
    EXPECT_EQ(free.currentCount(), 8);
    // This copy comes from the engine and not from the pool, yet the pool takes it in.
    engine::SceneObject& extra = engine::Instantiate(m_Template, &m_Board);
    free.Recycle(&extra);
    EXPECT_EQ(free.currentCount(), 9);  // no cap: the cache never fills
    EXPECT_EQ(extra.Name(), "Tile");    // kept its name; only copies the pool makes are renamed
    // The cache gives back the newest entry first: the foreign copy, then one that the pool made
    // and named after itself.
    EXPECT_EQ(free.Allocate()->Name(), "Tile");
    EXPECT_EQ(free.Allocate()->Name(), "free");
}

TEST_F(SceneObjectPoolTest, AFullCacheDestroysTheRecycledCopyAfterItsResetHook) {
    // Nothing is created up front, so the three allocations below each make a copy, one more than
    // the cache can hold.
    Mgr().AddPool("tiles", &m_Template, 2, 0);
    engine::SceneObject* a = Mgr().Allocate("tiles");
    engine::SceneObject* b = Mgr().Allocate("tiles");
    engine::SceneObject* c = Mgr().Allocate("tiles");
    ASSERT_TRUE(a && b && c);
    for (engine::SceneObject* o : {a, b, c}) o->SetParent(&m_Board);
    Mgr().Recycle(a);
    Mgr().Recycle(b);
    // The reference is taken while the copy is alive; it turns empty when the object is freed,
    // where the bare pointer would dangle.
    engine::Ref<engine::SceneObject> third(c);
    Mgr().Recycle(c);
    EXPECT_EQ(Pool("tiles").currentCount(), 2);
    // The reset hook also runs for c, although the cache has no room for it.
    EXPECT_EQ(ResetProbe::s_Reset, (std::vector<engine::SceneObject*>{a, b, c}));
    EXPECT_TRUE(c->IsDestroyRequested());
    m_Runtime.Step();
    EXPECT_FALSE(third);
}

TEST_F(SceneObjectPoolTest, RecyclingACachedCopyIntoAFullCacheNeverHandsOutADestroyedCopy) {
    Mgr().AddPool("tiles", &m_Template, 2, 0);
    engine::SceneObject* a = Mgr().Allocate("tiles");
    engine::SceneObject* b = Mgr().Allocate("tiles");
    Mgr().Recycle(a);
    Mgr().Recycle(b);
    Mgr().Recycle(a);  // already cached: nothing, although the cache is full
    Mgr().Recycle("tiles", b);
    EXPECT_EQ(Pool("tiles").currentCount(), 2);
    m_Runtime.Step();  // end of frame: a destroyed copy would be freed here
    engine::Ref<engine::SceneObject> first(Mgr().Allocate("tiles"));
    engine::Ref<engine::SceneObject> second(Mgr().Allocate("tiles"));
    // The copies went in as a, b, so b comes out first. Had the repeated recycles added or moved
    // entries, this order would differ.
    EXPECT_EQ(first.Get(), b);
    EXPECT_EQ(second.Get(), a);
    EXPECT_FALSE(a->IsDestroyRequested());
    EXPECT_FALSE(b->IsDestroyRequested());
}

TEST_F(SceneObjectPoolTest, AllocateSkipsCachedCopiesDestroyedByOthers) {
    Mgr().AddPool("tiles", &m_Template, 5, 3);
    fw::SceneObjectPool& pool = Pool("tiles");
    // The three copies made up front are children 0, 1 and 2 of the container, and the last one is
    // the top of the cache.
    engine::SceneObject* top = pool.container()->Child(2);
    engine::SceneObject* next = pool.container()->Child(1);
    engine::Destroy(top);                    // waiting for the end of the frame
    engine::DestroyImmediate(next);          // gone at once
    engine::SceneObject* got = pool.Allocate();
    // Allocate passes over the copy marked for destruction and the one already gone and reaches
    // child 0. It stays under the container, since allocating does not move it.
    EXPECT_EQ(got, pool.container()->Child(0));
    // The two dead entries were dropped on the way, so the cache is empty, and no new copy had to
    // be made: createCount is still 3.
    EXPECT_EQ(pool.currentCount(), 0);
    EXPECT_EQ(pool.createCount(), 3);
}

TEST_F(SceneObjectPoolTest, CachedCopiesGetNoUpdatesUntilTheyLeaveTheContainer) {
    Mgr().AddPool("tiles", &m_Template, 5, 3);
    engine::SceneObject* copy = Mgr().Allocate("tiles");
    Mgr().Recycle(copy);
    m_Runtime.RunFrames(3);
    EXPECT_EQ(Ticker::s_Updates, 0);
    copy = Mgr().Allocate("tiles");
    m_Runtime.RunFrames(2);
    EXPECT_EQ(Ticker::s_Updates, 0);  // still a child of the inactive container
    copy->SetParent(&m_Board);
    m_Runtime.RunFrames(2);
    EXPECT_GT(Ticker::s_Updates, 0);
    // The total so far is the baseline: back under the inactive container, the copy must add
    // nothing to it.
    const int updates = Ticker::s_Updates;
    Mgr().Recycle(copy);
    m_Runtime.RunFrames(2);
    EXPECT_EQ(Ticker::s_Updates, updates);
}

TEST_F(SceneObjectPoolTest, TheUiStrategyParksOnLayerTenAndShowsOnLayerFive) {
    auto group = Mgr().CreatePoolGroup(&fw::UIPoolStrategy::S());
    group->AddPool("cells", &m_Template, 4, 1);
    fw::SceneObjectPool& pool = *group->GetPool("cells");
    EXPECT_EQ(pool.container()->Layer(), 10);
    // With this strategy the container stays active, so idle copies are told apart by their layer
    // and not by being switched off.
    EXPECT_TRUE(pool.container()->ActiveSelf());
    engine::SceneObject* cell = group->Allocate("cells");
    EXPECT_EQ(cell->Layer(), 5);
    // The layer is set on the whole copy, children included; changing the root alone would leave
    // the child on layer 10.
    EXPECT_EQ(cell->Child(0)->Layer(), 5);
    group->Recycle(cell);
    EXPECT_EQ(cell->Layer(), 10);
    EXPECT_EQ(cell->Child(0)->Layer(), 10);
    EXPECT_FALSE(Mgr().HasPool("cells"));  // the manager holds no reference to the group
}

TEST_F(SceneObjectPoolTest, CapsAndLoweredCacheCap) {
    Mgr().AddPool("tiles", &m_Template, 10, 0);
    fw::SceneObjectPool& pool = Pool("tiles");
    pool.maxCreateCount(3);
    std::vector<engine::SceneObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.Allocate());
    // The log is emptied so that the check below covers only the refused allocation, which gives
    // null without a message.
    m_Log.Clear();
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_TRUE(m_Log.Lines().empty());

    for (engine::SceneObject* o : out) pool.Recycle(o);
    pool.maxCacheCount(1);
    EXPECT_EQ(pool.currentCount(), 3);  // the surplus stays
    engine::SceneObject* taken = pool.Allocate();
    // Allocating took the cache from 3 to 2, which is still above the cap of 1, so the returned
    // copy is destroyed and the two others remain.
    pool.Recycle(taken);  // later recycles meet the new cap
    EXPECT_TRUE(taken->IsDestroyRequested());
    EXPECT_EQ(pool.currentCount(), 2);
}

TEST_F(SceneObjectPoolTest, NamesAndMisuseAreLoggedAndIgnored) {
    Mgr().AddPool("tiles", &m_Template, 5, 1);
    Mgr().AddPool("tiles", &m_Template, 9, 9);
    EXPECT_TRUE(m_Log.Contains("Already Init SceneObjectPool:tiles"));
    // The second AddPool under the same name changes nothing: one copy as first asked, not nine.
    EXPECT_EQ(Pool("tiles").currentCount(), 1);

    engine::SceneObject* copy = Mgr().Allocate("tiles");
    copy->SetParent(&m_Board);
    // The manager finds the pool of a recycled object by the object's name, so a renamed copy no
    // longer leads to "tiles". It is left alone and the name is logged.
    copy->SetName("renamed");
    Mgr().Recycle(copy);
    EXPECT_TRUE(m_Log.Contains("Recycle Not Find Pool:renamed"));
    EXPECT_FALSE(copy->IsDestroyRequested());
    EXPECT_EQ(Mgr().Allocate("nope"), nullptr);
    EXPECT_TRUE(m_Log.Contains("Allocate Not Find Pool:nope"));

    Mgr().RemovePool("nope", false);
    // Taken before the removal, because the pool can no longer be asked for its container
    // afterwards.
    engine::Ref<engine::SceneObject> container(Pool("tiles").container());
    Mgr().RemovePool("tiles", false);
    EXPECT_FALSE(Mgr().HasPool("tiles"));
    m_Runtime.Step();
    EXPECT_FALSE(container);
    EXPECT_TRUE(copy->ActiveSelf());  // handed out: untouched
    // Removal frees the name, so a new pool can be made under it with its own numbers.
    Mgr().AddPool("tiles", &m_Template, 5, 2);
    EXPECT_EQ(Pool("tiles").currentCount(), 2);

    // A pool that was never given a template logs the misuse and returns null.
    fw::SceneObjectPool bare;
    EXPECT_EQ(bare.Allocate(), nullptr);
    EXPECT_TRUE(m_Log.Contains("SceneObjectPool Not Init With Template."));
    auto own = Mgr().CreatePool("own", &m_Template, 3, 1, nullptr);
    // A second InitPool is refused even with the same arguments, and the one cached copy stays as
    // it was.
    own->InitPool("own", nullptr, &m_Template, 3, 1);
    EXPECT_TRUE(m_Log.Contains("Already Init SceneObjectPool."));
    EXPECT_EQ(own->currentCount(), 1);
}

}  // namespace
