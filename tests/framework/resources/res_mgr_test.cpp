/*
 * Covers the resource manager from lookup by name to start-up over a pair of asset tables. Each
 * test builds its own ResWorld, writes whatever tables or files it needs, and only then calls
 * LoadAppTable or Init, because those calls read what is on disk at that moment. Loading,
 * recycling and the hand-over of loading slots advance when the test steps the runtime, so the
 * states between two steps can be checked. ManualRes plays the slow read: it stays in the loading
 * state until the test ends it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/resources/asset_bundle_res.h"
#include "framework/resources/asset_res.h"
#include "framework/resources/internal_res.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/object_pool.h"
#include "tests/framework/resources/manual_res.h"
#include "tests/framework/resources/res_world.h"

namespace {

using fw::eResState::kLoading;
using fw::eResState::kReady;
using fw::eResState::kWaiting;
using tovex_test::ManualRes;
using tovex_test::ResWorld;
using tovex_test::TableBytes;

// Register has to come first, since GetRes only creates resources for names it knows a creator
// for. The cast yields null if the name resolves to a different kind of resource.
std::shared_ptr<ManualRes> Manual(fw::ResMgr& mgr, const std::string& name) {
    ManualRes::Register();
    return std::dynamic_pointer_cast<ManualRes>(mgr.GetRes(ManualRes::kPrefix + name, true));
}

TEST(ResMgr, GetResCreatesOnlyWhenAskedAndOnlyForKnownNames) {
    ResWorld world;
    engine::LogCapture log;
    EXPECT_EQ(world.Mgr().GetRes("unknown", false), nullptr);
    // Even with creation allowed, a name without a creator gives null and a log line, and nothing
    // is registered, so the count below stays 0.
    EXPECT_EQ(world.Mgr().GetRes("unknown", true), nullptr);
    EXPECT_TRUE(log.Contains("Not Find ResCreate For Res:unknown"));
    EXPECT_EQ(world.Mgr().totalResCount(), 0);

    fw::ResPtr internal = world.Mgr().GetRes("Resources/UI/Root", true);
    ASSERT_NE(std::dynamic_pointer_cast<fw::InternalRes>(internal), nullptr);
    EXPECT_EQ(internal->resState(), kWaiting);
    // Creation does not take a reference. A caller that wants to keep the resource loaded has to
    // call AddRef itself.
    EXPECT_EQ(internal->refCount(), 0);
    EXPECT_EQ(world.Mgr().GetRes("Resources/UI/Root", true), internal);
    EXPECT_EQ(world.Mgr().GetRes<fw::AssetRes>("Resources/UI/Root"), nullptr);  // another kind
    EXPECT_EQ(world.Mgr().totalResCount(), 1);
}

TEST(ResMgr, TableNamesGoBeforePrefixes) {
    ResWorld world;
    // The table lists the asset in lower case while the lookup uses mixed case, so the match
    // ignores case. Without a table the same name becomes an InternalRes, as the test above shows.
    world.WriteAppTable(TableBytes("app", 1, {{"hub", {"resources/ui/root"}}}));
    world.LoadAppTable();
    fw::ResPtr asset = world.Mgr().GetRes("Resources/UI/Root", true);
    EXPECT_NE(std::dynamic_pointer_cast<fw::AssetRes>(asset), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<fw::AssetBundleRes>(world.Mgr().GetRes("hub", true)), nullptr);
}

TEST(ResMgr, AtMostEightLoadingRoutinesRunAndTheRestStartInOrder) {
    ResWorld world;
    std::vector<std::shared_ptr<ManualRes>> res;
    for (int i = 0; i < 10; ++i) {
        // Resources 0 to 7 fill the eight slots, while 8 and 9 are left in the queue and are not
        // started.
        res.push_back(Manual(world.Mgr(), std::to_string(i)));
        res.back()->AddRef();
        res.back()->LoadAsync();
    }
    EXPECT_EQ(world.Mgr().currentRoutineCount(), 8);
    EXPECT_EQ(world.Mgr().waitingTaskCount(), 2);
    EXPECT_FALSE(res[8]->started);

    // The end of a read is picked up by the next step, which also hands the slot on: seven
    // routines are left, number 8 joins them, and the count is 8 again while 9 still waits.
    res[0]->End();
    world.Runtime().Step();
    EXPECT_EQ(res[0]->resState(), kReady);
    EXPECT_TRUE(res[8]->started);
    EXPECT_FALSE(res[9]->started);
    EXPECT_EQ(world.Mgr().currentRoutineCount(), 8);

    res[1]->End(false);  // a failure gives its slot back too
    world.Runtime().Step();
    EXPECT_EQ(res[1]->resState(), kWaiting);
    EXPECT_TRUE(res[9]->started);
    // By now 8 and 9 hold the two freed slots, so these eight calls end every routine still
    // running and one step empties the manager.
    for (int i = 2; i < 10; ++i) res[i]->End();
    world.Runtime().Step();
    EXPECT_EQ(world.Mgr().currentRoutineCount(), 0);
    EXPECT_EQ(world.Mgr().waitingTaskCount(), 0);
}

TEST(ResMgr, TheLastReleaseUnloadsAtOnceAndTheNextSweepRecycles) {
    ResWorld world;
    world.WriteResource("Text/note.txt", "hello");
    fw::ResPtr res = world.Mgr().GetRes("Resources/Text/note", true);
    res->AddRef();
    ASSERT_TRUE(res->LoadSync());
    ASSERT_NE(res->asset(), nullptr);
    // The pool is shared by the whole process and may hold objects from earlier tests, so only the
    // difference is compared.
    const int cachedBefore = fw::ObjectPool<fw::InternalRes>::S().currentCount();

    res->SubRef();
    EXPECT_EQ(res->asset(), nullptr);
    EXPECT_EQ(res->resState(), kWaiting);
    EXPECT_EQ(world.Mgr().GetRes("Resources/Text/note", false), res);  // still registered

    // Dropping the last reference removed the asset but not the registration; that goes in the
    // sweep, which needs the dirty mark and a step. The test's own shared pointer does not hold
    // the sweep back, because only AddRef counts.
    world.Mgr().SetResMapDirty();
    world.Runtime().Step();
    EXPECT_EQ(world.Mgr().GetRes("Resources/Text/note", false), nullptr);
    // The recycled object is back in the pool with its name cleared, so a pointer kept past the
    // sweep no longer stands for the old resource.
    EXPECT_TRUE(res->cacheFlag());
    EXPECT_TRUE(res->name().empty());
    EXPECT_EQ(fw::ObjectPool<fw::InternalRes>::S().currentCount(), cachedBefore + 1);
}

TEST(ResMgr, ALoadingResourceIsLeftAloneUntilItsReadEndsAndIsThenSwept) {
    ResWorld world;
    std::shared_ptr<ManualRes> res = Manual(world.Mgr(), "slow");
    res->AddRef();
    res->LoadAsync();
    // The count falls to zero in the middle of the read. Unloading is put off, and the sweep
    // requested below must pass over the resource while it is loading.
    res->SubRef();
    EXPECT_EQ(res->resState(), kLoading);
    world.Mgr().SetResMapDirty();
    world.Runtime().Step();
    EXPECT_EQ(world.Mgr().totalResCount(), 1);

    res->End();
    world.Runtime().Step();  // the read ends with nobody holding it and marks the sweep
    EXPECT_EQ(res->resState(), kWaiting);
    world.Runtime().Step();
    EXPECT_EQ(world.Mgr().totalResCount(), 0);
}

TEST(ResMgr, ListenersOfAReadyResourceRunAtOnceAndAreNotKept) {
    ResWorld world;
    std::shared_ptr<ManualRes> res = Manual(world.Mgr(), "ready");
    res->AddRef();
    ASSERT_TRUE(res->LoadSync());
    int calls = 0;
    bool result = false;
    // The resource is ready already, so the listener runs inside this call. Had it also been
    // stored, the state change further down would raise the count to 2.
    res->RegisterResListener([&](bool success, fw::IRes&) {
        ++calls;
        result = success;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    res->resState(kReady);  // notifies: nobody is listening any more
    EXPECT_EQ(calls, 1);
}

TEST(ResMgr, NewInstallCheckAllowsADifferenceOfOne) {
    struct Case {
        std::int64_t packageTime;
        bool isNew;
    };
    // Only the low 32 bits of the package time are compared with the stored 1000. Thus 999 and
    // 1001 are one away and pass, 998 and 1002 are two away and count as new, and (7 << 32) + 1000
    // reduces to exactly 1000.
    for (const Case& c : {Case{999, false}, Case{1000, false}, Case{1001, false}, Case{998, true}, Case{1002, true},
                          Case{(std::int64_t{7} << 32) + 1000, false}}) {
        ResWorld world;
        world.WriteAppTable(TableBytes("app", c.packageTime, {{"hub", {"x"}}}));
        world.LoadAppTable();
        world.Prefs().SetString(fw::ResMgr::INNER_RES_PACKAGE, "app");
        world.Prefs().SetInt(fw::ResMgr::INNER_RES_BUILDTIME, 1000);
        EXPECT_EQ(world.Mgr().CheckIsNewInstall(), c.isNew) << c.packageTime;
        // A different package name means a new install whatever the build times say.
        world.Prefs().SetString(fw::ResMgr::INNER_RES_PACKAGE, "other");
        EXPECT_TRUE(world.Mgr().CheckIsNewInstall());
    }
}

TEST(ResMgr, AFirstLaunchDeletesOnlyStaleDownloadedBundlesAndStoresTheKeys) {
    ResWorld world;
    const std::int64_t buildTime = (std::int64_t{3} << 32) | 0xFFFFFFF0;  // low 32 bits read as -16
    // A downloaded bundle goes only if its md5 differs and the application's build time is later.
    // "stale" has new against old and 5 against 3, so it is deleted; "same" has equal md5s;
    // "newer_download" has 9 against 5; "dl_only" has no counterpart in the application's table.
    world.WriteAppTable(TableBytes("app", buildTime,
                                   {{"stale", {"a"}, "new", 5}, {"same", {"b"}, "same", 5}, {"newer_download", {"c"}, "new", 5},
                                    {"app_only", {"d"}, "new", 5}}));
    world.WriteDownloadedTable("dl", TableBytes("dl", 1, {{"stale", {"a"}, "old", 3}, {"same", {"b"}, "same", 3},
                                                          {"newer_download", {"c"}, "old", 9}, {"dl_only", {"e"}, "old", 1}}));
    const auto bundles = world.Data() / "Res/export_bundles";
    for (const char* name : {"stale", "same", "newer_download", "dl_only"}) tovex_test::WriteFile(bundles / name, "zip");

    engine::LogCapture log;
    // The preference store of a fresh world holds no keys yet, which is why this start counts as a
    // new install.
    world.Init();
    EXPECT_TRUE(log.Contains("Check Is New Install:True"));
    EXPECT_FALSE(std::filesystem::exists(bundles / "stale"));
    for (const char* name : {"same", "newer_download", "dl_only"}) EXPECT_TRUE(std::filesystem::exists(bundles / name)) << name;
    EXPECT_EQ(world.Prefs().GetString(fw::ResMgr::INNER_RES_PACKAGE), "app");
    EXPECT_EQ(world.Prefs().GetInt(fw::ResMgr::INNER_RES_BUILDTIME), -16);
    // Both tables take part after start-up.
    EXPECT_NE(fw::AssetDataTable::S().GetAssetData("e"), nullptr);

    log.Clear();
    // The reload compares against the package name and the -16 that Init stored, so the same table
    // is no longer new.
    world.Mgr().ReloadABTable();
    EXPECT_TRUE(log.Contains("Check Is New Install:False"));
}

TEST(ResMgr, AStaleBundleNameLeadingOutOfTheFolderDeletesNothing) {
    ResWorld world;
    world.WriteAppTable(TableBytes("app", 5, {{"../x", {"a"}, "new", 5}, {"/abs", {"b"}, "new", 5}}));
    world.WriteDownloadedTable("dl", TableBytes("dl", 1, {{"../x", {"a"}, "old", 3}, {"/abs", {"b"}, "old", 3}}));
    // Seen from Res/export_bundles, "../x" is exactly this file. Both entries meet the md5 and
    // time conditions for deletion, so only the check on the name keeps it in place.
    tovex_test::WriteFile(world.Data() / "Res/x", "keep me");
    engine::LogCapture log;
    world.Init();
    EXPECT_TRUE(std::filesystem::exists(world.Data() / "Res/x"));
    EXPECT_EQ(log.Count("Refused to delete the stale bundle"), 2);
}

TEST(ResMgr, ADamagedDownloadedTableLeavesStartUpOnTheApplicationsTable) {
    ResWorld world;
    world.WriteAppTable(TableBytes("app", 5, {{"hub", {"homepanel"}}}));
    const std::string good = TableBytes("app", 9, {{"hub", {"other"}}});
    // Cutting the last nine bytes leaves a table that cannot be deserialized. Its build time of 9
    // must not show up below, where only the application's 5 is expected.
    world.WriteDownloadedTable("dl", good.substr(0, good.size() - 9));
    engine::LogCapture log;
    world.Init();
    EXPECT_TRUE(log.Contains("Failed Deserialize AssetDataTable:"));
    ASSERT_EQ(fw::AssetDataTable::S().allAssetDataPackages().size(), 1u);
    EXPECT_EQ(fw::AssetDataTable::S().allAssetDataPackages()[0]->buildTime(), 5);
    EXPECT_NE(fw::AssetDataTable::S().GetAssetData("HomePanel"), nullptr);
}

}  // namespace
