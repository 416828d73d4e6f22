/*
 * Checks how SpriteLoader turns a name into a sprite, from bundle textures, from resources that
 * carry their own sprite, and from PNG files in a folder. A small resource kind registered here
 * under a prefix supplies the second case. Each test starts with a new ResWorld and an empty
 * sprite cache, and compares pointers to tell a cached sprite from a newly built one.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/resources/res_factory.h"
#include "framework/resources/sprite_loader.h"
#include "tests/framework/resources/res_world.h"

namespace {

using fw::SpriteLoader;
using tovex_test::ResWorld;

// "SpriteAsset:<name>": a resource whose asset is a sprite of its own (not a texture).
class SpriteAssetRes final : public fw::AbstractRes {
public:
    static void Register() {
        // The static local makes the registration happen once per process, however many tests call
        // this.
        static const bool registered = [] {
            fw::ResFactory::RegisterResCreate("SpriteAsset:", [](const std::string& name) -> fw::ResPtr {
                auto res = std::make_shared<SpriteAssetRes>();
                res->SetUp(name);
                return res;
            });
            return true;
        }();
        (void)registered;
    }
    bool LoadSync() override {
        auto asset = std::make_shared<engine::Asset>();
        // The rectangle and the 50 pixels per unit differ from what a plain texture would get, so
        // the border test can tell that they were carried over.
        asset->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(64, 32), {8, 0, 32, 32}, {0, 0}, 50);
        // The asset is set before the state, because turning ready notifies listeners and they may
        // look at it.
        this->asset(asset);
        resState(fw::eResState::kReady);
        return true;
    }
};

TEST(SpriteLoader, ATextureBecomesACachedSpriteAtOneHundredPixelsPerUnit) {
    ResWorld world;
    world.WriteBundle("art", {{"card_face.png", tovex_test::MakePng(256, 128)}});
    world.WriteAppTable(tovex_test::TableBytes("app", 1, {{"art", {"card_face"}}}));
    world.LoadAppTable();
    engine::SpritePtr sprite = SpriteLoader::S().GetSpriteByName("Card_Face");
    ASSERT_NE(sprite, nullptr);
    // At 100 pixels per unit, 256 by 128 pixels become 2.56 by 1.28 units.
    EXPECT_FLOAT_EQ(sprite->Bounds().x, 2.56f);
    EXPECT_FLOAT_EQ(sprite->Bounds().y, 1.28f);
    EXPECT_EQ(sprite->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->Name(), "Card_Face");
    // The second call is the cached sprite, whatever border it passes, and reads nothing.
    engine::LogCapture log;
    // With the bundle gone a second read could not succeed, so the same pointer and an empty log
    // prove that the cache answered.
    std::filesystem::remove(world.App() / "StreamingAssets/export_bundles/art");
    EXPECT_EQ(SpriteLoader::S().GetSpriteByName("Card_Face", engine::Vector4{1, 2, 3, 4}), sprite);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SpriteLoader, ASpriteAssetIsReturnedUncachedUnlessABorderIsForced) {
    ResWorld world;
    SpriteAssetRes::Register();
    engine::SpritePtr plain = SpriteLoader::S().GetSpriteByName("SpriteAsset:plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(SpriteLoader::S().GetSpriteByName("SpriteAsset:plain"), plain);  // the loaded sprite again
    EXPECT_EQ(SpriteLoader::S().cachedCount(), 0u);  // a new manager: a fresh cache

    // Forcing a border builds a new sprite from the loaded one, keeping its rectangle and scale.
    // That copy is cached under the name, so the later call with a zero border still gets it.
    engine::SpritePtr bordered = SpriteLoader::S().GetSpriteByName("SpriteAsset:bordered", engine::Vector4{1, 2, 3, 4});
    ASSERT_NE(bordered, nullptr);
    EXPECT_EQ(bordered->Border(), (engine::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(bordered->GetRect(), (engine::Rect{8, 0, 32, 32}));
    EXPECT_FLOAT_EQ(bordered->PixelsPerUnit(), 50);
    EXPECT_EQ(SpriteLoader::S().cachedCount(), 1u);
    EXPECT_EQ(SpriteLoader::S().GetSpriteByName("SpriteAsset:bordered", engine::Vector4{}), bordered);
}

TEST(SpriteLoader, MissingNamesAndFilesAreLogged) {
    ResWorld world;
    engine::LogCapture log;
    EXPECT_EQ(SpriteLoader::S().GetSpriteByName(""), nullptr);
    EXPECT_TRUE(log.Contains("sprite name is null"));
    EXPECT_EQ(SpriteLoader::S().GetSpriteByName("nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("load sprite nowhere error !"));
    EXPECT_EQ(SpriteLoader::GetSpriteByTexture2D(nullptr, {}, {}, 100, 0, fw::SpriteMeshType::FullRect, {}), nullptr);
    EXPECT_TRUE(log.Contains("texture is null!"));
}

TEST(SpriteLoader, CacheFirstReadsAPngFileAndFallsBackToTheResource) {
    ResWorld world;
    tovex_test::WriteFile(world.Data() / "pics/photo.png", tovex_test::MakePng(20, 10));
    const std::string folder = (world.Data() / "pics").string() + "/";
    engine::SpritePtr photo = SpriteLoader::S().GetSpriteCacheFirst("photo", folder);
    ASSERT_NE(photo, nullptr);
    EXPECT_FLOAT_EQ(photo->Bounds().x, 0.2f);
    // The folder does not matter once the name is cached; this one holds no such picture.
    EXPECT_EQ(SpriteLoader::S().GetSpriteCacheFirst("photo", "/elsewhere/"), photo);
    world.WriteResource("Icons/star.png", tovex_test::MakePng(50, 50));
    // The folder has no file for this name, so the loader goes on to the resource: 50 pixels at
    // 100 per unit give 0.5.
    engine::SpritePtr star = SpriteLoader::S().GetSpriteCacheFirst("Resources/Icons/star", folder);
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->Bounds().y, 0.5f);
}

}  // namespace
