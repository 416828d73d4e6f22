/*
 * Checks that the camera's conversions between world, screen and viewport space undo one another,
 * then that its culling mask decides which layers it sees.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

using namespace engine;

TEST(Camera, WorldScreenAndViewportRoundTrips) {
    Runtime rt;  // 1080x1920 screen
    auto& cam = SceneObject::Create("Main Camera").AddComponent<Camera>();
    cam.isMain = true;
    EXPECT_EQ(Camera::Main(), &cam);
    // The reference screen is 10.8 x 19.2 world units around the camera.
    const Vector3 corner = cam.ScreenToWorldPoint({1080, 1920, 0});
    // A screen corner lies half the view from the centre: 10.8 / 2 = 5.4 across, 19.2 / 2 = 9.6
    // up.
    EXPECT_NEAR(corner.x, 5.4f, 1e-4);
    EXPECT_NEAR(corner.y, 9.6f, 1e-4);
    const Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    cam.GetTransform().SetPosition({1, 2, -10});
    const Vector3 p = cam.WorldToViewportPoint({2, 2, 0});
    EXPECT_NEAR(p.x, 0.5f + 1.0f / 10.8f, 1e-5);
    const Vector3 back = cam.ViewportToWorldPoint(p);
    EXPECT_NEAR(back.x, 2, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
    EXPECT_TRUE(cam.SeesLayer(5));
    // With only bit 5 set, layer 10 drops out.
    cam.cullingMask = 1 << 5;
    EXPECT_FALSE(cam.SeesLayer(10));
}
