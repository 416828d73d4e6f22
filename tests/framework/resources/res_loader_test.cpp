/*
 * Checks what a loader promises its callers: one counted reference per name, dependencies loaded
 * before the assets that need them, one finish call per load, and the return of its references on
 * release. Adding a name also adds the bundles it depends on, and the loads then run as the test
 * steps frames. Resources are shared through the manager, so several tests use two loaders, or a
 * reference taken by hand, to show that one holder's release leaves the others alone. Where the
 * order of endings matters, ManualRes ends a read on demand.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/resources/asset_bundle_res.h"
#include "framework/resources/asset_res.h"
#include "framework/resources/res_loader.h"
#include "tests/framework/resources/manual_res.h"
#include "tests/framework/resources/res_world.h"

namespace {

using fw::eResState::kReady;
using fw::eResState::kWaiting;
using fw::ResLoader;
using tovex_test::ManualRes;
using tovex_test::ResWorld;

// A world whose application holds the bundle "hub" with a text asset "HomePanel" and a texture.
struct HubWorld : ResWorld {
    HubWorld() {
        // Assets are asked for by file name without folder or extension, so ui/HomePanel.txt is
        // found as HomePanel, through the lower-case entry in the table.
        WriteBundle("hub", {{"ui/HomePanel.txt", "home"}, {"Icon.png", tovex_test::MakePng(4, 2)}});
        // The bundle missing is listed without a file being written, so loading its asset ghost
        // fails.
        WriteAppTable(tovex_test::TableBytes("app", 1, {{"hub", {"homepanel", "icon"}}, {"missing", {"ghost"}}}));
        LoadAppTable();
    }
};

// Counts what a loader's strategy hears.
struct CountingStrategy final : fw::AbstractResLoaderStrategy {
    int allFinished = 0;
    int asyncAssets = 0;
    int asyncBundles = 0;
    // Bundles and assets reach different overloads below, which lets a test count the two kinds
    // apart.
    void OnAllTaskFinish(fw::IResLoader&) override { ++allFinished; }
    void OnAsyncLoadFinish(fw::IResLoader&, fw::AssetRes&) override { ++asyncAssets; }
    void OnAsyncLoadFinish(fw::IResLoader&, fw::AssetBundleRes&) override { ++asyncBundles; }
};

TEST(ResLoader, HoldsOneReferencePerNameAndReleasesItsOwn) {
    HubWorld world;
    auto first = ResLoader::Allocate("first");
    auto second = ResLoader::Allocate("second");
    EXPECT_TRUE(first->Add2Load("HomePanel"));
    // Adding the name again returns true but takes no second reference, as the count of 1 below
    // shows.
    EXPECT_TRUE(first->Add2Load("HomePanel"));
    ASSERT_NE(first->LoadSync("HomePanel"), nullptr);
    fw::ResPtr asset = world.Mgr().GetRes("HomePanel", false);
    fw::ResPtr bundle = world.Mgr().GetRes("hub", false);
    EXPECT_EQ(asset->refCount(), 1);
    EXPECT_EQ(bundle->refCount(), 1);
    EXPECT_EQ(first->resArray().size(), 2u);  // the bundle, then the asset

    ASSERT_NE(second->LoadSync("HomePanel"), nullptr);
    EXPECT_EQ(asset->refCount(), 2);
    first->Recycle2Cache();
    // If this call released again, the asset's count would fall from 1 to 0 and take it away from
    // the second loader.
    first->Recycle2Cache();  // already in the pool: nothing
    EXPECT_EQ(asset->refCount(), 1);
    EXPECT_EQ(asset->resState(), kReady);
    EXPECT_EQ(asset->asset()->text->text, "home");
    second->Recycle2Cache();
    // The last reference is gone, so the asset is unloaded; the local pointer only keeps the
    // object there to be looked at.
    EXPECT_EQ(asset->resState(), kWaiting);
    EXPECT_EQ(bundle->refCount(), 0);
}

TEST(ResLoader, AsyncLoadStartsTheBundleFirstAndCallsTheListenerOnceAfterBoth) {
    HubWorld world;
    auto strategy = std::make_shared<CountingStrategy>();
    auto loader = ResLoader::Allocate("async", strategy);
    std::vector<std::string> heard;
    loader->Add2Load("HomePanel", [&](bool success, fw::IRes& res) { heard.push_back(res.name() + (success ? "+" : "-")); });
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    fw::ResPtr asset = world.Mgr().GetRes("HomePanel", false);
    EXPECT_EQ(world.Mgr().GetRes("hub", false)->resState(), fw::eResState::kLoading);
    EXPECT_EQ(asset->resState(), kWaiting);  // waits for its bundle
    ASSERT_TRUE(world.StepUntil([&] { return calls > 0; }));
    // The extra frames give a wrong second call the chance to happen before the count is checked.
    world.Runtime().RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"HomePanel+"});
    EXPECT_EQ(asset->asset()->text->text, "home");
    EXPECT_EQ(strategy->asyncBundles, 1);
    EXPECT_EQ(strategy->asyncAssets, 1);
    EXPECT_EQ(strategy->allFinished, 1);
    EXPECT_TRUE(loader->IsAllResLoadSuccess());
    loader->Recycle2Cache();
}

TEST(ResLoader, AFailingDependencyFailsItsDependentsAndTheListenerRunsOnce) {
    HubWorld world;
    auto loader = ResLoader::Allocate("failing");
    std::vector<bool> heard;
    loader->Add2Load("ghost", [&](bool success, fw::IRes&) { heard.push_back(success); });
    loader->Add2Load("HomePanel");
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    ASSERT_TRUE(world.StepUntil([&] { return calls > 0; }));
    world.Runtime().RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(loader->IsAllResLoadSuccess());
    // HomePanel does not depend on the failed bundle, so it still loads: one failure does not stop
    // the rest of the load.
    EXPECT_EQ(world.Mgr().GetRes("HomePanel", false)->resState(), kReady);
    EXPECT_EQ(world.Mgr().currentRoutineCount(), 0);

    // A second load of the same loader, whose failed bundle it still holds, ends at once too.
    auto again = ResLoader::Allocate("again");
    again->Add2Load("ghost");
    int againCalls = 0;
    again->LoadAsync([&] { ++againCalls; });
    ASSERT_TRUE(world.StepUntil([&] { return againCalls > 0; }));
    EXPECT_EQ(againCalls, 1);
    loader->Recycle2Cache();
    again->Recycle2Cache();
}

TEST(ResLoader, ReleaseAllDuringALoadDropsTheListenerAndTheReadsFinish) {
    HubWorld world;
    auto loader = ResLoader::Allocate("dropped");
    loader->Add2Load("Icon");
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    // The bundle is still being read here. With nothing left to load the progress counts as
    // complete, but the finish callback is dropped and not called.
    loader->ReleaseAllRes();
    EXPECT_EQ(loader->progress(), 1.0f);
    world.Runtime().RunFrames(5);
    EXPECT_TRUE(world.StepUntil([&] { return world.Mgr().currentRoutineCount() == 0; }));
    // Unheld resources are swept in a later frame, so the total is checked only after a few more.
    world.Runtime().RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.Mgr().totalResCount(), 0);  // the bundle read ended unheld and was swept
    EXPECT_EQ(fw::AssetBundleRes::activeCount(), 0);
    loader->Recycle2Cache();
}

TEST(ResLoader, ListenerWithNothingToLoadRunsAtOnceWithoutTheAllFinishedCall) {
    HubWorld world;
    auto strategy = std::make_shared<CountingStrategy>();
    auto loader = ResLoader::Allocate("empty", strategy);
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    // The call comes from inside LoadAsync, before any frame, so callers must be ready for it to
    // run before LoadAsync returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(strategy->allFinished, 0);
    loader->Recycle2Cache();
}

TEST(ResLoader, ProgressOfATwoResourceLoad) {
    ResWorld world;
    ManualRes::Register();
    auto loader = ResLoader::Allocate("progress");
    loader->Add2Load("Manual:a");
    loader->Add2Load("Manual:b");
    EXPECT_FLOAT_EQ(loader->progress(), 0.0f);
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    auto a = world.Mgr().GetRes<ManualRes>("Manual:a");
    auto b = world.Mgr().GetRes<ManualRes>("Manual:b");
    EXPECT_FLOAT_EQ(loader->progress(), 0.5f);  // both loading at half way
    a->End();
    world.Runtime().Step();
    // Progress is the mean over the loader's resources. A loading ManualRes counts as 0.5 and a
    // finished one as 1, so this is (1 + 0.5) / 2, after (0.5 + 0.5) / 2 above.
    EXPECT_FLOAT_EQ(loader->progress(), 0.75f);
    b->End();
    world.Runtime().Step();
    EXPECT_FLOAT_EQ(loader->progress(), 1.0f);
    EXPECT_EQ(calls, 1);
    loader->Recycle2Cache();
}

TEST(ResLoader, AResourceLoadingForAnotherLoaderReportsToBoth) {
    ResWorld world;
    ManualRes::Register();
    auto first = ResLoader::Allocate("first");
    auto second = ResLoader::Allocate("second");
    int firstCalls = 0, secondCalls = 0;
    first->Add2Load("Manual:shared");
    first->LoadAsync([&] { ++firstCalls; });
    second->Add2Load("Manual:shared");
    second->LoadAsync([&] { ++secondCalls; });
    EXPECT_EQ(world.Mgr().currentRoutineCount(), 1);  // started once
    // The second loader joined the read already running, so this one ending has to notify both.
    world.Mgr().GetRes<ManualRes>("Manual:shared")->End();
    world.Runtime().Step();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    first->Recycle2Cache();
    second->Recycle2Cache();
}

TEST(ResLoader, ReleasingOneNameUnregistersTheCallersListenersForIt) {
    ResWorld world;
    ManualRes::Register();
    auto loader = ResLoader::Allocate("owner");
    int heard = 0;
    loader->Add2Load("Manual:x", [&](bool, fw::IRes&) { ++heard; });
    loader->Add2Load("Manual:y", [&](bool, fw::IRes&) { ++heard; });
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    auto x = world.Mgr().GetRes<ManualRes>("Manual:x");
    // Without this reference the count would be 0 when the read ends, and ManualRes would then
    // report a failure instead of becoming ready.
    x->AddRef();  // another holder keeps the read going
    loader->ReleaseRes("Manual:x");
    EXPECT_EQ(x->refCount(), 1);
    x->End();
    world.Runtime().Step();
    EXPECT_EQ(x->resState(), kReady);
    // The read of x did succeed, but its listener went with the release; the listener of y, added
    // by the same loader, stays and is heard below.
    EXPECT_EQ(heard, 0);
    world.Mgr().GetRes<ManualRes>("Manual:y")->End();
    world.Runtime().Step();
    EXPECT_EQ(heard, 1);
    // Only y was still awaited, so its end completes the load even though x was released halfway.
    EXPECT_EQ(calls, 1);
    x->SubRef();
    loader->Recycle2Cache();
}

TEST(ResLoader, UnloadImageReleasesBundlesAndKeepsLoadedAssets) {
    HubWorld world;
    auto loader = ResLoader::Allocate("images");
    ASSERT_NE(loader->LoadSync("HomePanel"), nullptr);
    EXPECT_EQ(fw::AssetBundleRes::activeCount(), 1);
    // The array held the bundle and then the asset; only the bundle is taken out, and the asset
    // keeps the text already read from it.
    loader->UnloadImage(false);
    EXPECT_EQ(fw::AssetBundleRes::activeCount(), 0);
    ASSERT_EQ(loader->resArray().size(), 1u);
    EXPECT_EQ(loader->resArray()[0]->asset()->text->text, "home");
    loader->Recycle2Cache();
}

TEST(ResLoader, BundlesThatDependOnEachOtherFailInsteadOfWaitingForEver) {
    ResWorld world;
    world.WriteBundle("left", {{"a.txt", "a"}});
    world.WriteBundle("right", {{"b.txt", "b"}});
    // Each row gives the bundle, its assets, md5, build time and dependencies, so left needs right
    // and right needs left.
    world.WriteAppTable(tovex_test::TableBytes("app", 1, {{"left", {"a"}, "m", 1, {"right"}}, {"right", {"b"}, "m", 1, {"left"}}}));
    world.LoadAppTable();
    engine::LogCapture log;
    auto loader = ResLoader::Allocate("cycle");
    bool heard = true;
    EXPECT_TRUE(loader->Add2Load("a", [&](bool success, fw::IRes&) { heard = success; }));
    // The cycle is logged while the name is being added, yet Add2Load still returns true; the
    // failure itself comes with the load.
    EXPECT_TRUE(log.Contains("circle depend : left"));
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    // Neither bundle could ever start, so the loader fails everything that is stuck inside
    // LoadAsync, without a frame. The asset a is among them because it waits for left.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(heard);
    EXPECT_TRUE(log.Contains("dependencies wait on each other: right left a"));
    loader->Recycle2Cache();
}

TEST(ResLoader, BadNamesAreRefusedWithTheirMessages) {
    HubWorld world;
    engine::LogCapture log;
    auto loader = ResLoader::Allocate("bad");
    EXPECT_FALSE(loader->Add2Load(""));
    EXPECT_TRUE(log.Contains("Res Name Is Null."));
    // The name is in no table and no registered kind accepts it, so there are two messages: one
    // for the missing creator and one for the load that failed because of it.
    EXPECT_EQ(loader->LoadSync("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Not Find ResCreate For Res:nothing"));
    EXPECT_TRUE(log.Contains("Failed to Load Res:nothing"));
    loader->Recycle2Cache();
}

}  // namespace
