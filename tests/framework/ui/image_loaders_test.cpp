/*
 * Checks two components that load a picture and put it on a RawImage. ManualRes finishes loading
 * only when the test calls End(), so the test decides which load completes first. Each step sets a
 * path on the component, fetches the same resource from the manager by its key, gives it a
 * texture, ends it and steps the runtime to deliver the result.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/raw_image.h"
#include "framework/ui/async_texture.h"
#include "framework/ui/net_image_view.h"
#include "tests/framework/resources/manual_res.h"
#include "tests/framework/resources/res_world.h"

using namespace engine;
using tovex_test::ManualRes;
using tovex_test::ResWorld;

namespace {

TEST(AsyncTexture, OfTwoQuickChangesOnlyTheSecondShowsWhicheverEndsFirst) {
    // Each pass builds a new world, so no resource from the first order is still cached in the
    // second.
    for (bool secondEndsFirst : {true, false}) {
        SCOPED_TRACE(secondEndsFirst);
        ResWorld world;
        ManualRes::Register();
        SceneObject& o = SceneObject::Create("pic");
        RawImage& image = o.AddComponent<RawImage>();
        fw::AsyncTexture& async = o.AddComponent<fw::AsyncTexture>();
        EXPECT_FALSE(image.Enabled());  // nothing to show yet

        async.texturePath("Manual:one");
        auto one = world.Mgr().GetRes<ManualRes>("Manual:one");
        async.texturePath("Manual:two");
        auto two = world.Mgr().GetRes<ManualRes>("Manual:two");
        ASSERT_TRUE(one && two);
        one->texture = std::make_shared<Texture>(1, 1);
        two->texture = std::make_shared<Texture>(2, 2);
        if (secondEndsFirst) {
            two->End();
            world.Runtime().Step();
            // The change to the second path may leave the first without a read to finish, so it is
            // ended only if it has one.
            if (one->read) one->End();
        } else {
            if (one->read) one->End();
            world.Runtime().Step();
            // The first load is complete here, but its path is no longer wanted, so its texture
            // must not appear even briefly.
            EXPECT_EQ(image.GetTexture(), nullptr);
            two->End();
        }
        // Two steps give a late result from the first load time to overwrite the picture, which
        // the check would then catch.
        world.Runtime().Step();
        world.Runtime().Step();
        EXPECT_EQ(image.GetTexture(), two->texture);
        EXPECT_TRUE(image.Enabled());

        // An empty path clears and hides the picture without loading.
        async.texturePath("");
        EXPECT_EQ(image.GetTexture(), nullptr);
        EXPECT_FALSE(image.Enabled());
    }
}

TEST(NetImageView, KeepsTheOldPictureUntilTheNewOneArrivesWhenAskedTo) {
    ResWorld world;
    ManualRes::Register();
    SceneObject& o = SceneObject::Create("net");
    RawImage& image = o.AddComponent<RawImage>();
    fw::NetImageView& view = o.AddComponent<fw::NetImageView>();
    EXPECT_EQ(view.prefixKey(), "NetImage:");
    // The key is prefix plus url, so "a" becomes "Manual:a" and reaches the hand-driven resource.
    view.prefixKey("Manual:");
    view.m_HideWhenLoading = false;
    int shown = 0;
    view.RegisterShowCallback([&] { ++shown; });

    view.imageUrl("a");
    auto a = world.Mgr().GetRes<ManualRes>("Manual:a");
    ASSERT_TRUE(a);
    // The one reference is the view's; fetching the resource in the test adds none.
    EXPECT_EQ(a->refCount(), 1);
    a->texture = std::make_shared<Texture>(1, 1);
    a->End();
    world.Runtime().Step();
    EXPECT_EQ(image.GetTexture(), a->texture);
    EXPECT_EQ(shown, 1);

    view.imageUrl("b");
    auto b = world.Mgr().GetRes<ManualRes>("Manual:b");
    EXPECT_TRUE(image.Enabled());  // the old picture stays while b loads
    // The view keeps its hold on a while b loads, as a's texture is still on screen. When b
    // arrives, a is let go and its count falls to 0.
    EXPECT_EQ(view.previousRes(), a);
    b->texture = std::make_shared<Texture>(2, 2);
    b->End();
    world.Runtime().Step();
    EXPECT_EQ(image.GetTexture(), b->texture);
    EXPECT_EQ(view.previousRes(), nullptr);
    EXPECT_EQ(a->refCount(), 0);

    // Hiding while loading: the picture goes away at once.
    view.m_HideWhenLoading = true;
    view.imageUrl("c");
    EXPECT_FALSE(image.Enabled());
    // With nothing left on screen, b is released as soon as c is requested.
    EXPECT_EQ(b->refCount(), 0);
    // Destroyed while c is still loading, the view must give up that reference too.
    DestroyImmediate(&o);
    EXPECT_EQ(world.Mgr().GetRes<ManualRes>("Manual:c")->refCount(), 0);
}

}  // namespace
