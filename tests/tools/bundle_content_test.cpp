// A game's bundle folder from its source to the running program's loads: the fixture folder
// tests/fixtures/bundles/sample/ (an item template and a text asset, as res/<game>/ holds them) and
// a PNG sprite drawn into a staging copy, as the build's generators do, packed by the content tool
// into an application folder and loaded by bare name through the resource manager. The
// template's sprite fields name the bundle's PNG and a PNG of the resource folder.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_types.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "framework/resources/sprite_loader.h"
#include "tests/framework/resources/res_world.h"
#include "tools/content/content_packer.h"

namespace {

using tovex_test::ResWorld;
using tovex_test::TempDir;

const std::filesystem::path kFixture = std::filesystem::path(__FILE__).parent_path() / "../fixtures/bundles/sample";

TEST(BundleContent, AFixtureBundleLoadsItsTemplateSpriteAndTextByBareName) {
    engine::RegisterUiTypes();
    TempDir staging;
    tovex_test::WriteFile(staging / "sample/SampleFace.png", tovex_test::MakePng(12, 8));
    ResWorld world;
    tovex_test::WriteFile(world.App() / "Resources/Sprites/SampleBadge.png", tovex_test::MakePng(4, 4));
    const tools::PackResult packed = tools::PackContent({{kFixture.parent_path(), staging.Path()}, world.App(), 1});
    ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors[0]);
    EXPECT_EQ(packed.bundleCount, 1);
    EXPECT_EQ(packed.assetCount, 3);
    world.Init();

    auto loader = fw::ResLoader::Allocate("game");
    engine::AssetPtr levels = loader->LoadSync("SampleLevels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->text->text, "level 1: 3 4\nlevel 2: 5 6\n");
    engine::SpritePtr face = fw::SpriteLoader::S().GetSpriteByName("SampleFace");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetTexture()->Width(), 12);

    engine::AssetPtr item = loader->LoadSync("SampleItem");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->prototype, nullptr);
    engine::SceneObject* copy = item->prototype->Instantiate(nullptr, false);
    ASSERT_NE(copy, nullptr);
    const engine::Image* image = copy->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSprite(), face);  // the sprite loader's one copy
    const engine::Image* badge = copy->Find("Badge")->GetComponent<engine::Image>();
    ASSERT_NE(badge->GetSprite(), nullptr);
    EXPECT_EQ(badge->GetSprite()->GetTexture()->Width(), 4);
    // Names the resource manager does not know stay unknown, quietly.
    EXPECT_EQ(engine::sprites::Named("NoSuchSprite"), nullptr);
    loader->Recycle2Cache();
}

}  // namespace
