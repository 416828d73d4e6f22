/*
 * Packs small content trees into temporary folders and loads the result back through the resource
 * framework, so packer and loader are tested against each other. WriteFixture builds the input,
 * Pack runs the packer, and ResWorld starts the framework on the output folder, which is filled
 * before Init. Further tests compare output bytes, look for stale bundles and check that bad names
 * are refused. The last test packs nothing: it loads the names listed in the app folder that the
 * build made.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "tests/framework/resources/res_world.h"
#include "tools/content/content_packer.h"

namespace {

using tovex_test::ResWorld;
using tovex_test::TempDir;
using tovex_test::WriteFile;

// A content root: a resource folder (not packed), and a bundle "ui" holding a template, a text
// asset in a subfolder, a sprite and a clip.
void WriteFixture(const std::filesystem::path& res) {
    WriteFile(res / "Resources/Config/AppConfig.json", "{}");
    // A file directly in the root and a dot file inside a bundle must both be left out; the first
    // test shows it by expecting exactly 4 assets in 1 bundle.
    WriteFile(res / "CMakeLists.txt", "# not content");
    WriteFile(res / "ui/HomePanel.tpl.json", R"({"name": "HomePanel"})");
    WriteFile(res / "ui/levels/Water_Sort_Level_Data.txt", "level 1");
    WriteFile(res / "ui/Card-Face.png", tovex_test::MakePng(8, 4));
    WriteFile(res / "ui/Click.wav", tovex_test::MakeWav({}));
    WriteFile(res / "ui/.hidden", "skipped");
}

// The default build time is fixed, so two packs of one tree can be compared byte for byte.
tools::PackResult Pack(const std::filesystem::path& res, const std::filesystem::path& app, std::int64_t buildTime = 42) {
    return tools::PackContent({{res}, app, buildTime});
}

// A failed ASSERT leaves only this helper, so the caller's loop goes on with its next name. A name
// without a branch of its own is taken for a clip, so a new entry in kNames of another kind needs
// a branch here.
void ExpectFixtureAsset(const std::string& name, const engine::AssetPtr& asset) {
    ASSERT_NE(asset, nullptr) << name;
    if (name == "HomePanel") {
        EXPECT_NE(asset->prototype, nullptr);
    } else if (name == "WATER_sort_level_data") {
        EXPECT_EQ(asset->text->text, "level 1");
    } else if (name == "card-face") {
        EXPECT_EQ(asset->texture->Width(), 8);
    } else {
        EXPECT_NE(asset->clip, nullptr);
    }
}

// The names drop the folder and the whole extension, ".tpl.json" included, and three differ from
// their files in case: "Card-Face.png" is asked for as "card-face".
const std::vector<std::string> kNames = {"HomePanel", "WATER_sort_level_data", "card-face", "CLICK"};

TEST(ContentPacker, PackedAssetsLoadByTheirMixedCaseNamesSyncAndAsync) {
    TempDir res;
    WriteFixture(res.Path());
    ResWorld world;
    tools::PackResult packed = Pack(res.Path(), world.App());
    ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors[0]);
    EXPECT_EQ(packed.bundleCount, 1);
    EXPECT_EQ(packed.assetCount, 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(world.App() / "StreamingAssets/export_bundles/ui"));

    world.Init();
    const fw::ABUnit* unit = fw::AssetDataTable::S().GetABUnit("ui");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->buildTime, 42);
    EXPECT_EQ(unit->fileSize, static_cast<std::int32_t>(std::filesystem::file_size(world.App() / "StreamingAssets/export_bundles/ui")));
    // An MD5 digest is 16 bytes, written as 32 hex digits.
    EXPECT_EQ(unit->md5.size(), 32u);

    auto sync = fw::ResLoader::Allocate("sync");
    for (const std::string& name : kNames) ExpectFixtureAsset(name, sync->LoadSync(name));
    sync->Recycle2Cache();
    world.Runtime().Step();  // the sweep lets everything go
    // Nothing may stay loaded here, or the asynchronous half below could pass on what the
    // synchronous half left behind.
    EXPECT_EQ(world.Mgr().totalResCount(), 0);

    auto async = fw::ResLoader::Allocate("async");
    for (const std::string& name : kNames) async->Add2Load(name);
    int calls = 0;
    async->LoadAsync([&] { ++calls; });
    ASSERT_TRUE(world.StepUntil([&] { return calls > 0; }));
    EXPECT_TRUE(async->IsAllResLoadSuccess());
    // The assets are looked up while the loader still holds them; after Recycle2Cache a sweep may
    // let them go.
    for (const std::string& name : kNames) ExpectFixtureAsset(name, world.Mgr().GetAsset(name));
    async->Recycle2Cache();
}

TEST(ContentPacker, TheSameInputAndBuildTimeGiveTheSameBytes) {
    TempDir res, first, second;
    WriteFixture(res.Path());
    ASSERT_TRUE(Pack(res.Path(), first.Path()).ok);
    ASSERT_TRUE(Pack(res.Path(), second.Path()).ok);
    for (const char* file : {"package.zip", "StreamingAssets/export_bundles/ui"}) {
        EXPECT_EQ(tovex_test::ReadFile(first / file), tovex_test::ReadFile(second / file)) << file;
    }
    // A folder gone from the content, or left without files, takes its bundle with it.
    std::filesystem::rename(res / "ui", res / "menu");
    // This packs into the folder that still holds the earlier output, so the old bundle has to be
    // deleted, not merely left unwritten.
    ASSERT_TRUE(Pack(res.Path(), first.Path()).ok);
    EXPECT_FALSE(std::filesystem::exists(first / "StreamingAssets/export_bundles/ui"));
    EXPECT_TRUE(std::filesystem::exists(first / "StreamingAssets/export_bundles/menu"));
    std::filesystem::remove_all(res / "menu");
    std::filesystem::create_directories(res / "menu/levels");
    ASSERT_TRUE(Pack(res.Path(), first.Path()).ok);
    EXPECT_FALSE(std::filesystem::exists(first / "StreamingAssets/export_bundles/menu"));
}

TEST(ContentPacker, RefusesDuplicateAndInvalidNamesNamingTheFiles) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> mentioned;
    };
    // Asset names must be unique across bundles whatever their case (Button.png and button.wav
    // clash as "button") and across subfolders of one bundle, and must differ from the bundle's
    // own name. A space or a non-ASCII letter (the bytes C3 A9 are an accented e in UTF-8) makes a
    // name invalid.
    const std::vector<Case> cases = {
        {{"hub/Button.png", "games/button.wav"}, {"hub/Button.png", "games/button.wav", "\"button\""}},
        {{"hub/a/icon.png", "hub/b/icon.png"}, {"hub/a/icon.png", "hub/b/icon.png"}},
        {{"hub/hub.txt"}, {"bundle folder hub/", "hub/hub.txt"}},
        {{"hub/my icon.png"}, {"hub/my icon.png", "\"my icon\""}},
        {{"hub/caf\xc3\xa9.txt"}, {"hub/caf\xc3\xa9.txt"}},
        {{"bad name/x.txt"}, {"bundle folder \"bad name\""}},
    };
    for (const Case& c : cases) {
        TempDir res, app;
        for (const std::string& file : c.files) WriteFile(res / file, "x");
        tools::PackResult result = Pack(res.Path(), app.Path());
        EXPECT_FALSE(result.ok) << c.files[0];
        std::string all;
        for (const std::string& line : result.errors) all += line + "\n";
        for (const std::string& part : c.mentioned) EXPECT_NE(all.find(part), std::string::npos) << part << " in " << all;
        // A refused pack must not leave a package behind that could be taken for a good one.
        EXPECT_FALSE(std::filesystem::exists(app / "package.zip"));
    }
}

// Every name of the table the build ships must load: a content addition that does not resolve
// fails here.
TEST(ShippedContent, EveryNameInTheShippedTableLoads) {
    const std::filesystem::path app = TOVEX_APP_FOLDER;
    ASSERT_TRUE(std::filesystem::is_regular_file(app / "package.zip")) << "the build makes " << app;
    ResWorld world(app);
    world.Init();
    const auto& packages = fw::AssetDataTable::S().allAssetDataPackages();
    // With an empty table the loops below would check nothing and the test would pass.
    ASSERT_FALSE(packages.empty());
    auto loader = fw::ResLoader::Allocate("shipped");
    int names = 0;
    for (const auto& package : packages) {
        const fw::SerializeDataRecord data = package->GetSerializeData();
        for (const fw::AssetDataRecord& entry : data.assetDataArray.value_or(std::vector<fw::AssetDataRecord>{})) {
            ++names;
            if (entry.assetType == fw::eResType::kAssetBundle) {
                // A bundle entry yields no asset to compare with null, so it is queued, loaded and
                // judged by the state of its resource.
                EXPECT_TRUE(loader->Add2Load(entry.assetName)) << entry.assetName;
                loader->LoadSync();
                EXPECT_EQ(world.Mgr().GetRes(entry.assetName, false)->resState(), fw::eResState::kReady) << entry.assetName;
            } else {
                EXPECT_NE(loader->LoadSync(entry.assetName), nullptr) << entry.assetName;
            }
        }
    }
    RecordProperty("names", names);
    loader->Recycle2Cache();
}

}  // namespace
