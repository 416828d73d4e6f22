/*
 * Follows the reference counts of resources that a page loads through its own loader. PageWorld
 * writes a small image and a text file into a temporary resource world, and RefsOf reads a count
 * back from the manager without loading anything. The tests load, release and destroy through the
 * page and check that repeated loads hold one reference, and that nothing stays held after the
 * page or its loader has let go.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/resources/res_mgr.h"
#include "framework/ui/abstract_page.h"
#include "tests/framework/resources/res_world.h"

namespace {

using tovex_test::ResWorld;

struct PageWorld : ResWorld {
    PageWorld() {
        WriteResource("Icons/star.png", tovex_test::MakePng(4, 2));
        WriteResource("Texts/words.txt", "alpha beta");
    }
    fw::AbstractPage& Page() { return m_PageObject.AddComponent<fw::AbstractPage>(); }
    // A result of 0 covers both a resource that is not in the manager and one that nobody holds. A
    // test that needs to tell them apart asks GetRes itself.
    int RefsOf(const char* name) {
        fw::ResPtr res = Mgr().GetRes(name, false);
        return res ? res->refCount() : 0;
    }
    engine::SceneObject& m_PageObject = engine::SceneObject::Create("Page");
};

TEST(PageRes, LoadsThroughThePageLoaderOnceAndLetsGoWhenThePageIsDestroyed) {
    PageWorld world;
    fw::AbstractPage& page = world.Page();
    engine::AssetPtr text = page.LoadPageRes("Resources/Texts/words");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->text, nullptr);
    EXPECT_EQ(page.LoadPageRes("Resources/Texts/words"), text);
    EXPECT_EQ(world.RefsOf("Resources/Texts/words"), 1);

    engine::LogCapture log;
    EXPECT_EQ(page.LoadPageRes("Resources/Texts/none"), nullptr);

    engine::SpritePtr a = page.FindSprite("Resources/Icons/star");
    engine::SpritePtr b = page.FindSprite("Resources/Icons/star");
    ASSERT_NE(a, nullptr);
    // Each call makes a new sprite, but both share one texture and the page holds one reference to
    // it. The sprite covers the whole 4 x 2 image.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    EXPECT_EQ(a->GetRect(), (engine::Rect{0, 0, 4, 2}));
    EXPECT_EQ(a->Pivot(), (engine::Vector2{0, 0}));
    EXPECT_EQ(world.RefsOf("Resources/Icons/star"), 1);

    // A resource that exists but is no image fails like a missing one: null and one message.
    EXPECT_EQ(page.FindSprite("Resources/Texts/words"), nullptr);
    EXPECT_EQ(page.FindSprite("Resources/Icons/none"), nullptr);
    EXPECT_EQ(log.Count("Not Find Sprite:Resources/Texts/words"), 1);
    EXPECT_EQ(log.Count("Not Find Sprite:Resources/Icons/none"), 1);

    page.ReleasePageRes("Resources/Texts/words");
    // One release is enough although the text was requested twice.
    EXPECT_EQ(world.RefsOf("Resources/Texts/words"), 0);
    EXPECT_EQ(world.RefsOf("Resources/Icons/star"), 1);

    engine::DestroyImmediate(&world.m_PageObject);
    EXPECT_EQ(world.RefsOf("Resources/Icons/star"), 0);
    // Destroying the page drops the count at once; the manager has forgotten the resource by the
    // end of the next frame.
    world.Runtime().Step();
    EXPECT_EQ(world.Mgr().GetRes("Resources/Icons/star", false), nullptr);
}

TEST(PageRes, ReleasingEverythingStartsAFreshLoaderOnTheNextLoad) {
    PageWorld world;
    fw::AbstractPage& page = world.Page();
    ASSERT_NE(page.LoadPageRes("Resources/Texts/words"), nullptr);
    page.ReleaseAllGlobalRes();
    EXPECT_EQ(world.RefsOf("Resources/Texts/words"), 0);
    page.ReleasePageRes("Resources/Texts/words");  // no loader: nothing
    // The page is still usable after releasing everything: this load takes a new reference.
    ASSERT_NE(page.LoadPageRes("Resources/Texts/words"), nullptr);
    EXPECT_EQ(world.RefsOf("Resources/Texts/words"), 1);
    engine::DestroyImmediate(&world.m_PageObject);
}

}  // namespace
