/*
 * Runs the concrete kinds of resource (assets, scenes, bundles and downloads) through a loader or
 * the manager, mainly on their failure paths. Bundle tests write real files and a table into a
 * temporary world; download tests install a transport that stores requests until the test answers
 * them. Asynchronous work moves on only when the test steps the world, so the state between two
 * steps can be checked. A failed load shows as kWaiting, the state from before the load, along
 * with a log message or a false in the listener.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/log.h"
#include "framework/resources/asset_bundle_res.h"
#include "framework/resources/asset_res.h"
#include "framework/resources/local_audio_res.h"
#include "framework/resources/net_image_res.h"
#include "framework/resources/net_text_res.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/scene_res.h"
#include "framework/resources/web_request.h"
#include "framework/util/string_hash.h"
#include "tests/framework/resources/res_world.h"

namespace {

using fw::eResState::kLoading;
using fw::eResState::kReady;
using fw::eResState::kWaiting;
using tovex_test::ResWorld;

// Answers requests only when the test says so.
struct FakeTransport final : fw::IWebTransport {
    // Requests in the order they were sent, so a test can answer each by its index.
    std::deque<std::shared_ptr<fw::WebRequest>> sent;
    void Send(std::shared_ptr<fw::WebRequest> request) override { sent.push_back(std::move(request)); }
};

struct TransportInstalled {
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    TransportInstalled() { fw::WebRequests::Install(transport); }
    // The installed transport is global, so it is taken out again before the next test can send
    // through it.
    ~TransportInstalled() { fw::WebRequests::Install(nullptr); }
};

struct BundleWorld : ResWorld {
    BundleWorld() {
        WriteBundle("hub", {{"HomePanel.txt", "home"}});
        // "lost" is listed in the table but not in the bundle; "level" is a scene of the bundle.
        fw::AssetDataPackage package("app", "app", 1);
        // The only bundle gets index 0, so the orphan entry's index 7 below points at no bundle.
        const std::int32_t index = package.AddAssetBundleName("hub", {}, "m", 1, 1);
        package.AddAssetData(fw::AssetData("homepanel", fw::eResType::kABAsset, index));
        package.AddAssetData(fw::AssetData("lost", fw::eResType::kABAsset, index));
        package.AddAssetData(fw::AssetData("level", fw::eResType::kABScene, index));
        package.AddAssetData(fw::AssetData("orphan", fw::eResType::kABAsset, 7));
        fw::NrbfWriteResult bytes = fw::WriteNrbf(fw::AssetTableToGraph(package.GetSerializeData()));
        WriteAppTable(std::string(bytes.bytes->begin(), bytes.bytes->end()));
        LoadAppTable();
    }
};

TEST(AssetRes, ASyncReadOfAnAssetTheBundleLacksFailsAndGivesTheBundleBack) {
    BundleWorld world;
    auto loader = fw::ResLoader::Allocate("lost");
    // Starts as true, so the check for false passes only if the listener was really called with a
    // failure.
    bool heard = true;
    loader->Add2Load("lost", [&](bool success, fw::IRes&) { heard = success; });
    fw::ResPtr bundle = world.Mgr().GetRes("hub", false);
    engine::LogCapture log;
    loader->LoadSync();
    EXPECT_TRUE(log.Contains("Failed Load Asset:lost"));
    EXPECT_FALSE(heard);
    // A failed resource goes back to kWaiting and does not stay in kLoading.
    EXPECT_EQ(world.Mgr().GetRes("lost", false)->resState(), kWaiting);
    EXPECT_EQ(bundle->refCount(), 1);  // the loader's own reference only
    loader->Recycle2Cache();
}

TEST(AssetRes, AnAsyncReadWhoseHoldersLetGoFailsAndFreesItsSlot) {
    BundleWorld world;
    auto bundleLoader = fw::ResLoader::Allocate("bundle");
    ASSERT_NE(world.Mgr().GetRes("hub", true), nullptr);
    // The bundle is loaded first through its own loader, so the asset below can start reading at
    // once and the bundle stays held throughout.
    bundleLoader->Add2Load("hub");
    bundleLoader->LoadSync();
    fw::ResPtr asset = world.Mgr().GetRes("HomePanel", true);
    asset->AddRef();
    bool heard = true;
    asset->RegisterResListener([&](bool success, fw::IRes&) { heard = success; });
    asset->LoadAsync();
    EXPECT_EQ(asset->resState(), kLoading);
    // Drops the last reference in the middle of the read. The routine is not cancelled: it runs to
    // its end, finds no holder, discards the result and reports a failure, and only then is its
    // slot free.
    asset->SubRef();
    ASSERT_TRUE(world.StepUntil([&] { return world.Mgr().currentRoutineCount() == 0; }));
    EXPECT_EQ(asset->resState(), kWaiting);
    EXPECT_EQ(asset->asset(), nullptr);
    EXPECT_FALSE(heard);
    bundleLoader->Recycle2Cache();
}

TEST(AssetRes, EntriesWithoutABundleFailAtOnceWhenLoaded) {
    BundleWorld world;
    engine::LogCapture log;
    fw::ResPtr orphan = world.Mgr().GetRes("orphan", true);
    // The message comes when the resource is created, before any load. With no bundle found the
    // dependency list stays empty, so the later load has nothing to wait for.
    EXPECT_TRUE(log.Contains("Not Find AssetBundle In Config:7"));
    EXPECT_TRUE(orphan->GetDependResList().empty());
    auto loader = fw::ResLoader::Allocate("orphan");
    bool heard = true;
    loader->Add2Load("orphan", [&](bool success, fw::IRes&) { heard = success; });
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    // No frame was stepped, so the failure and the finish callback both ran inside LoadAsync.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(heard);
    loader->Recycle2Cache();
}

TEST(SceneRes, ASceneBecomesReadyWithoutAnAssetOnceItsBundleIsLoaded) {
    BundleWorld world;
    auto loader = fw::ResLoader::Allocate("scene");
    int calls = 0;
    loader->Add2Load("level");
    loader->LoadAsync([&] { ++calls; });
    ASSERT_TRUE(world.StepUntil([&] { return calls > 0; }));
    auto scene = world.Mgr().GetRes<fw::SceneRes>("level");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->resState(), kReady);
    // A scene has no asset object of its own, so callers have to go by resState and not by a null
    // asset.
    EXPECT_EQ(scene->asset(), nullptr);
    loader->Recycle2Cache();
}

TEST(AssetBundleRes, AMissingBundleFileIsAFailureNotAnEmptySuccess) {
    ResWorld world;
    // The table lists the bundle gone, but no file is written for it, so the lookup succeeds and
    // the read fails.
    world.WriteAppTable(tovex_test::TableBytes("app", 1, {{"gone", {"inside"}}}));
    world.LoadAppTable();
    engine::LogCapture log;
    auto loader = fw::ResLoader::Allocate("gone");
    loader->Add2Load("gone");
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    ASSERT_TRUE(world.StepUntil([&] { return calls > 0; }));
    EXPECT_TRUE(log.Contains("Failed Load AssetBundle:gone"));
    EXPECT_EQ(world.Mgr().GetRes("gone", false)->resState(), kWaiting);
    EXPECT_EQ(fw::AssetBundleRes::activeCount(), 0);
    loader->Recycle2Cache();
}

TEST(DownloadRes, ATextDownloadIsTheRawAssetAndDownloadsNeverLoadSynchronously) {
    ResWorld world;
    TransportInstalled net;
    auto loader = fw::ResLoader::Allocate("net");
    loader->Add2Load("NetText:https://example.test/words.txt");
    loader->Add2Load("NetImage:https://example.test/p.png");
    loader->Add2Load("LocalMusic:/music/song.wav");
    // Each LoadSync has to return false without sending a request or changing the state; otherwise
    // the asynchronous load below would not find the resources still waiting.
    for (const fw::ResPtr& res : loader->resArray()) EXPECT_FALSE(res->LoadSync()) << res->name();
    EXPECT_TRUE(net.transport->sent.empty());
    auto text = world.Mgr().GetRes<fw::NetTextRes>("NetText:https://example.test/words.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->resState(), kWaiting);
    // The hash covers the address without its NetText: prefix.
    EXPECT_EQ(text->hashCode(), "Photo_" + std::to_string(fw::StringHash(std::string_view("https://example.test/words.txt"))));

    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    ASSERT_EQ(net.transport->sent.size(), 3u);
    EXPECT_EQ(net.transport->sent[0]->url(), "https://example.test/words.txt");
    EXPECT_EQ(net.transport->sent[2]->url(), "file:///music/song.wav");
    net.transport->sent[0]->Succeed("hello words");
    net.transport->sent[1]->Succeed(tovex_test::MakePng(3, 3));
    engine::LogCapture log;
    // The capture has to exist before the request fails. The failed download does not hold up the
    // other two, and the finish callback still runs.
    net.transport->sent[2]->Fail("no such file");
    ASSERT_TRUE(world.StepUntil([&] { return calls > 0; }));
    ASSERT_NE(text->rawAsset(), nullptr);
    EXPECT_EQ(*text->rawAsset(), "hello words");
    EXPECT_EQ(text->asset(), nullptr);
    auto image = world.Mgr().GetRes<fw::NetImageRes>("NetImage:https://example.test/p.png");
    ASSERT_NE(image->asset(), nullptr);
    EXPECT_EQ(image->asset()->texture->Width(), 3);
    EXPECT_TRUE(log.Contains("Res:file:///music/song.wav, WWW Errors:no such file"));
    EXPECT_EQ(world.Mgr().GetRes("LocalMusic:/music/song.wav", false)->resState(), kWaiting);

    // The local pointers keep the objects alive but hold no counted reference, so the loader's
    // release is the last one and clears the results.
    loader->ReleaseAllRes();
    EXPECT_EQ(text->rawAsset(), nullptr);
    EXPECT_EQ(image->asset(), nullptr);
    loader->Recycle2Cache();
}

}  // namespace
