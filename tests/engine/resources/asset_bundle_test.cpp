/*
 * Exercises asset bundles read from a small zip archive that the fixture writes anew for each
 * test. The tests follow a bundle through its life: opening it, finding entries by loose names,
 * loading them as typed objects, and unloading it with or without those objects. Log lines are
 * captured alongside the results, since a failed lookup is expected to give null and a message.
 * The asynchronous test does the same work through requests, which finish while the fixture's
 * runtime is being stepped.
 */
#include "engine/resources/asset_bundle.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/engine/resources/asset_fixtures.h"
#include "tests/engine/resources/test_components.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AssetBundle;
using engine::AssetKind;

class AssetBundleTest : public ::testing::Test {
protected:
    // Component types are registered first, because the panel template names Spinner by its type
    // string and has to be instantiated later. The archive holds one template, text, image and
    // sound, plus an entry whose path climbs out of the archive.
    void SetUp() override {
        tovex_test::RegisterTestComponents();
        tovex_test::WriteZip(m_File, {
                                         {"assets/UI/HomePanel.tpl.json",
                                          R"({"name": "HomePanel", "components": [{"$type": "Spinner", "speed": 4}]})"},
                                         {"assets/Config/AppConfig.json", R"({"appMode": 2})"},
                                         {"assets/Art/Dot.png", tovex_test::MakePng(2, 2)},
                                         {"assets/Audio/Tap.wav", tovex_test::MakeWav({1, 8000, 16, 800})},
                                         {"../x", "escapes"},
                                     });
    }

    // Opens the archive and checks that the climbing entry is logged exactly once. The capture
    // ends with this method, so a test's own capture doesn't include that line.
    std::shared_ptr<AssetBundle> Open() {
        engine::LogCapture capture;
        std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(m_File);
        EXPECT_EQ(capture.Count("../x"), 1) << "the unsafe entry is refused at open";
        return bundle;
    }

    tovex_test::TempDir m_Temp;
    // Initialised from m_Temp, so it must stay declared after it. The runtime comes last and is
    // thus destroyed before the temporary folder.
    std::filesystem::path m_File = m_Temp / "hub.zip";
    engine::Runtime m_Runtime;
};

TEST_F(AssetBundleTest, ListsSafeEntriesAndFindsNamesWithoutCase) {
    std::shared_ptr<AssetBundle> bundle = Open();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "hub.zip");
    EXPECT_EQ(bundle->AssetNames(),
              (std::vector<std::string>{"assets/UI/HomePanel.tpl.json", "assets/Config/AppConfig.json",
                                        "assets/Art/Dot.png", "assets/Audio/Tap.wav"}));
    // One entry answers to its bare name, its path without the extension and its full path, in
    // differing case. The whole .tpl.json ending counts as the extension.
    for (const char* name : {"HomePanel", "homepanel", "HOMEPANEL", "assets/ui/homepanel",
                             "Assets/UI/HomePanel.TPL.json"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bundle->Locate(name), "assets/UI/HomePanel.tpl.json");
    }
    // The refused entry can be reached neither by its written path nor by its bare name.
    EXPECT_FALSE(bundle->Contains("../x"));
    EXPECT_FALSE(bundle->Contains("x"));
    // Although its file ends in .json, the panel is a template and doesn't match a request for
    // text.
    EXPECT_FALSE(bundle->Contains("HomePanel", AssetKind::Text));

    engine::LogCapture capture;
    std::shared_ptr<engine::Template> panel = bundle->LoadTemplate("homepanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Instantiate()->GetComponent<tovex_test::Spinner>()->speed, 4);
    EXPECT_EQ(bundle->LoadText("appconfig")->text, R"({"appMode": 2})");
    EXPECT_EQ(bundle->LoadSprite("DOT")->GetTexture()->Width(), 2);
    // 800 frames at 8000 per second last 0.1 seconds.
    EXPECT_FLOAT_EQ(bundle->LoadClip("tap")->length, 0.1f);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(AssetBundleTest, MissingNamesAreReported) {
    std::shared_ptr<AssetBundle> bundle = Open();
    ASSERT_NE(bundle, nullptr);
    // Each failed lookup must log one line and no more, with the name quoted as the caller gave
    // it.
    for (const char* name : {"Nothing", "../x", "x", ""}) {
        SCOPED_TRACE(name);
        engine::LogCapture capture;
        EXPECT_EQ(bundle->Load(name), nullptr);
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Count(fmt::format("hub.zip has no asset named \"{}\"", name)), 1);
    }
    engine::LogCapture capture;
    // The name exists, but as text: the message speaks of a missing texture instead of a missing
    // asset.
    EXPECT_EQ(bundle->LoadTexture("AppConfig"), nullptr);
    EXPECT_EQ(capture.Count("hub.zip has no texture named \"AppConfig\""), 1);
    // A name that isn't in the bundle settles the request inside the call, so no frame has to be
    // stepped.
    auto request = bundle->LoadAsync("Nothing");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetAsset(), nullptr);
}

TEST_F(AssetBundleTest, MissingOrDamagedFileGivesNull) {
    // An absent file and one that isn't an archive must look the same to the caller: null and the
    // same message.
    tovex_test::WriteFile(m_Temp / "junk.zip", "not a zip");
    for (const char* file : {"none.zip", "junk.zip"}) {
        SCOPED_TRACE(file);
        engine::LogCapture capture;
        EXPECT_EQ(AssetBundle::Open(m_Temp / file), nullptr);
        EXPECT_EQ(capture.Count(std::string("Asset bundle ") + (m_Temp / file).string() + " cannot be opened"), 1);
    }
}

TEST_F(AssetBundleTest, UnloadKeepsOrReleasesLoadedObjects) {
    std::shared_ptr<AssetBundle> kept = Open();
    std::shared_ptr<engine::Template> keptPanel = kept->LoadTemplate("HomePanel");
    engine::TexturePtr keptTexture = kept->LoadTexture("Dot");
    kept->Unload(false);
    EXPECT_FALSE(kept->IsLoaded());
    EXPECT_TRUE(kept->AssetNames().empty());
    EXPECT_NE(keptPanel->Instantiate(), nullptr) << "unloaded without its objects: they stay";

    // A second bundle opened from the same file, so the first Unload has no part in what follows.
    std::shared_ptr<AssetBundle> released = Open();
    std::shared_ptr<engine::Template> panel = released->LoadTemplate("HomePanel");
    engine::SceneObject* copy = panel->Instantiate();
    engine::TexturePtr texture = released->LoadTexture("Dot");
    // The three kinds of holder differ here: the template loses its prototype, the instantiated
    // copy keeps its component, and the texture lives on through its shared pointer.
    released->Unload(true);
    EXPECT_EQ(panel->Prototype(), nullptr) << "unloaded with its objects: templates are released";
    EXPECT_EQ(copy->GetComponent<tovex_test::Spinner>()->speed, 4) << "copies already made are untouched";
    EXPECT_EQ(texture->Width(), 2) << "shared assets stay valid for their holders";

    engine::LogCapture capture;
    EXPECT_EQ(released->Load("HomePanel"), nullptr);
    EXPECT_EQ(capture.Count("Asset bundle hub.zip is unloaded"), 1);
}

using AssetBundleThreadedTest = AssetBundleTest;

// The alias runs the same fixture under another suite name, so threaded tests can be filtered
// separately.
TEST_F(AssetBundleThreadedTest, OpensAndLoadsAsynchronously) {
    // A timeout shows up as a failed expectation here, not as an endless wait.
    auto step = [&](const engine::AsyncOperation& op) { EXPECT_TRUE(tovex_test::StepUntilDone(m_Runtime, op)); };
    std::shared_ptr<engine::BundleRequest> open = AssetBundle::OpenAsync(m_File);
    EXPECT_FALSE(open->IsDone()) << "never completes inside the call";
    step(*open);
    std::shared_ptr<AssetBundle> bundle = open->GetBundle();
    ASSERT_NE(bundle, nullptr);

    // Both loads are started before a frame is stepped, so two requests are pending on one bundle.
    std::shared_ptr<engine::AssetRequest> panel = bundle->LoadAsync("homepanel");
    std::shared_ptr<engine::AssetRequest> dot = bundle->LoadAsync("dot", AssetKind::Texture);
    EXPECT_FALSE(panel->IsDone() || dot->IsDone());
    step(*panel);
    step(*dot);
    ASSERT_NE(panel->GetAsset(), nullptr);
    ASSERT_NE(dot->GetAsset(), nullptr);
    EXPECT_EQ(dot->GetAsset()->texture->Height(), 2);

    // Unloading with objects also reaches a template that was still loading.
    std::shared_ptr<engine::AssetRequest> late = bundle->LoadAsync("HomePanel");
    // The first panel is already loaded and loses its prototype at once, while the late one has
    // yet to finish.
    bundle->Unload(true);
    EXPECT_EQ(panel->GetAsset()->prototype->Prototype(), nullptr);
    engine::LogCapture capture;
    SCOPED_TRACE("late");
    // The interrupted request still completes, so whoever waits on it isn't stuck, but it carries
    // no asset and one line is logged.
    step(*late);
    EXPECT_EQ(late->GetAsset(), nullptr);
    EXPECT_EQ(capture.Count("was unloaded while"), 1);

    // A bundle that can't be opened ends as a finished request with a null bundle.
    std::shared_ptr<engine::BundleRequest> missing = AssetBundle::OpenAsync(m_Temp / "none.zip");
    SCOPED_TRACE("missing");
    step(*missing);
    EXPECT_EQ(missing->GetBundle(), nullptr);
}

}  // namespace
