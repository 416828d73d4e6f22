/*
 * Checks loading from a resource folder by path, both directly and through asynchronous requests.
 * The fixture writes a small folder tree, and one shared routine checks every kind of asset
 * through a load function that the test passes in, so both ways of loading must give equal
 * results. Failures are judged by a null result together with the captured log. Requests complete
 * while the runtime is stepped, and the last test shuts it down before that can happen.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/resources/folders.h"
#include "tests/engine/resources/asset_fixtures.h"
#include "tests/engine/resources/test_components.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AssetKind;
using engine::AssetPtr;
using engine::Resources;

// A resource folder with one asset of each kind, and a name shared by two kinds.
class ResourcesTest : public ::testing::Test {
protected:
    // Registration comes first so that the template's Spinner can be created. HomePanel exists
    // both as template and as image to test choice by kind, Dot.PNG has an upper-case extension,
    // and the broken sound has a plausible start but no usable chunks.
    void SetUp() override {
        tovex_test::RegisterTestComponents();
        using tovex_test::WriteFile;
        WriteFile(m_Temp / "Config/AppConfig.json", R"({"appMode": 1})");
        WriteFile(m_Temp / "Localization/English/strings.txt", "[{\"key\": \"k\", \"data\": \"v\"}]");
        WriteFile(m_Temp / "UI/HomePanel.tpl.json",
                  R"({"name": "HomePanel", "components": [{"$type": "Spinner", "speed": 3}]})");
        WriteFile(m_Temp / "UI/HomePanel.png", tovex_test::MakePng(3, 2));
        WriteFile(m_Temp / "Art/Dot.PNG", tovex_test::MakePng(4, 5));
        WriteFile(m_Temp / "Audio/beep.wav", tovex_test::MakeWav({2, 8000, 16, 4000}));
        WriteFile(m_Temp / "Audio/broken.wav", "RIFF....WAVEjunk");
    }

    // Runs the same checks on whatever way of loading it is given. Passing no kind leaves the
    // choice to the loader. ASSERT leaves only this method on failure, so the calling test goes
    // on.
    void ExpectEachKind(const std::function<AssetPtr(std::string_view, std::optional<AssetKind>)>& load) {
        AssetPtr config = load("Config/AppConfig", std::nullopt);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->kind, AssetKind::Text);
        EXPECT_EQ(config->name, "AppConfig");
        EXPECT_EQ(config->text->text, R"({"appMode": 1})");

        AssetPtr panel = load("UI/HomePanel", AssetKind::Template);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->prototype, nullptr);
        engine::SceneObject* copy = panel->prototype->Instantiate();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponent<tovex_test::Spinner>()->speed, 3);

        AssetPtr image = load("UI/HomePanel", AssetKind::Texture);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->texture->Width(), 3);

        AssetPtr dot = load("Art/Dot", std::nullopt);
        ASSERT_NE(dot, nullptr);
        ASSERT_EQ(dot->kind, AssetKind::Texture);
        EXPECT_EQ(dot->texture->Width(), 4);
        EXPECT_EQ(dot->texture->Height(), 5);
        // The fixture paints x * 10 and y * 10, so (2, 3) is 20, 30. A picture loaded upside down
        // would have 10 in the second place.
        EXPECT_EQ(dot->texture->GetPixel(2, 3), (engine::Color32{20, 30, 7, 255})) << "row 0 is the top";
        EXPECT_EQ(dot->sprite->GetTexture(), dot->texture);
        EXPECT_EQ(dot->sprite->PixelsPerUnit(), 100);
        // Pixels over pixels per unit: 4 / 100 and 5 / 100.
        EXPECT_EQ(dot->sprite->Bounds(), (engine::Vector2{0.04f, 0.05f}));

        AssetPtr beep = load("Audio/beep", std::nullopt);
        ASSERT_NE(beep, nullptr);
        EXPECT_EQ(beep->clip->name, "beep");
        EXPECT_EQ(beep->clip->channels, 2);
        // 4000 frames at 8000 per second; the two channels don't double the length.
        EXPECT_FLOAT_EQ(beep->clip->length, 0.5f);
    }

    tovex_test::TempDir m_Temp;
    engine::Runtime m_Runtime;
};

TEST_F(ResourcesTest, LoadsEachKindByPathWithoutExtension) {
    Resources resources(m_Temp.Path());
    engine::LogCapture capture;
    ExpectEachKind([&](std::string_view path, std::optional<AssetKind> kind) { return resources.Load(path, kind); });
    // The streamed text is evaluated only on failure, when there is at least one line to show.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Texts().front();

    // HomePanel.png sorts before HomePanel.tpl.json, so the image wins when no kind is given.
    EXPECT_EQ(resources.Load("UI/HomePanel")->kind, AssetKind::Texture) << "untyped: first file by name";
    EXPECT_EQ(resources.LoadText("Localization/English/strings")->name, "strings");
    EXPECT_NE(resources.LoadTemplate("UI/HomePanel"), nullptr);
    EXPECT_NE(resources.LoadSprite("Art/Dot"), nullptr);
    EXPECT_NE(resources.LoadClip("Audio/beep"), nullptr);
}

TEST_F(ResourcesTest, MissingRefusedAndDamagedGiveNullAndOneError) {
    Resources resources(m_Temp.Path());
    struct Case {
        const char* path;
        std::optional<AssetKind> kind;
        const char* message;
    };
    // Paths are written without extension, so naming the file in full finds nothing. A wrong kind
    // is reported by that kind's name, and paths that climb out or start at the root are refused
    // before they count as missing.
    const Case cases[] = {
        {"UI/Nothing", std::nullopt, "no asset at \"UI/Nothing\""},
        {"Config/AppConfig.json", std::nullopt, "no asset at \"Config/AppConfig.json\""},
        {"Config/AppConfig", AssetKind::Clip, "no audio clip at \"Config/AppConfig\""},
        {"NoFolder/AppConfig", std::nullopt, "no asset at \"NoFolder/AppConfig\""},
        {"../Config/AppConfig", std::nullopt, "refused path \"../Config/AppConfig\""},
        {"/etc/passwd", std::nullopt, "refused path \"/etc/passwd\""},
        {"Audio/broken", std::nullopt, "not a usable WAV file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture capture;
        EXPECT_EQ(resources.Load(c.path, c.kind), nullptr);
        // Exactly one line for each failure, so a caller needn't log it again.
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Count(c.message), 1) << ::testing::PrintToString(capture.Texts());
    }
    engine::LogCapture capture;
    // Sprites come from images, so the message speaks of a texture.
    EXPECT_EQ(resources.LoadSprite("Config/AppConfig"), nullptr);
    EXPECT_EQ(capture.Count("no texture at \"Config/AppConfig\""), 1);
}

TEST_F(ResourcesTest, DefaultFolderIsTheApplicationsResources) {
    // The default root is derived from this override when the object is made, and it is compared
    // only as a path.
    engine::folders::SetApplicationFolder(m_Temp.Path().parent_path());
    EXPECT_EQ(Resources().Root(), m_Temp.Path().parent_path() / "Resources");
    // The override outlives the test, so it is cleared for those that follow.
    engine::folders::SetApplicationFolder({});
}

// Async loads read on a worker thread.
using ResourcesThreadedTest = ResourcesTest;

TEST_F(ResourcesThreadedTest, AsyncLoadsCompleteInALaterFrame) {
    Resources resources(m_Temp.Path());
    engine::LogCapture capture;
    // Wraps an asynchronous load so that it looks like a direct one: start it, step until it is
    // done, then return its asset. Progress is checked at both ends.
    ExpectEachKind([&](std::string_view path, std::optional<AssetKind> kind) -> AssetPtr {
        std::shared_ptr<engine::AssetRequest> request = resources.LoadAsync(path, kind);
        EXPECT_FALSE(request->IsDone()) << "a load never completes inside the call";
        EXPECT_EQ(request->Progress(), 0);
        bool notified = false;
        // The callback writes to a local variable, which is still alive because the stepping below
        // happens in the same call.
        request->OnCompleted([&](engine::AsyncOperation&) { notified = true; });
        EXPECT_TRUE(tovex_test::StepUntilDone(m_Runtime, *request));
        EXPECT_TRUE(notified);
        EXPECT_EQ(request->Progress(), 1);
        return request->GetAsset();
    });
    EXPECT_TRUE(capture.Lines().empty());

    // A path that matches nothing is settled and logged inside the call, so this request is done
    // without a frame.
    std::shared_ptr<engine::AssetRequest> missing = resources.LoadAsync("UI/Nothing");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->GetAsset(), nullptr);
    EXPECT_EQ(capture.Count("no asset at \"UI/Nothing\""), 1);
}

TEST(ResourcesThreaded, RuntimeShutdownWithLoadsInFlightIsSafe) {
    tovex_test::TempDir temp;
    tovex_test::WriteFile(temp / "Art/Dot.png", tovex_test::MakePng(64, 64));
    Resources resources(temp.Path());
    // Declared outside the block, like the resources, so the requests outlive the runtime and can
    // be examined after it has gone.
    std::vector<std::shared_ptr<engine::AssetRequest>> requests;
    {
        engine::Runtime runtime;
        // No frame is stepped before the block ends, so none of the eight loads gets the chance to
        // complete, however fast the worker reads.
        for (int i = 0; i < 8; ++i) requests.push_back(resources.LoadAsync("Art/Dot"));
    }
    for (const auto& r : requests) EXPECT_FALSE(r->IsDone()) << "a load dropped at shutdown never completes";
}

}  // namespace
