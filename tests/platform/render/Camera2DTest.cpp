#include <gtest/gtest.h>

#include "platform/render/Camera2D.h"

namespace ms {
namespace {

TEST(Camera2D, OrthographicSizeIsHalfTheVisibleHeight) {
    Camera2D cam;
    cam.position = {10, 2};
    cam.orthographicSize = 5;  // 10 units tall, 72 pixels per unit
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 72.f);
    struct Case {
        Vec2 world, screen;
    };
    const float halfWidth = 640.f / 72.f;
    const Case cases[] = {
        {{10, 2}, {640, 360}},   // the camera's position is the canvas centre
        {{10, 7}, {640, 0}},     // ortho size above it is the top edge
        {{10, -3}, {640, 720}},  // and below it the bottom edge
        {{10 + halfWidth, 2}, {1280, 360}},
        {{10 - halfWidth, 7}, {0, 0}},
        {{11, 3}, {712, 288}},  // y up in the world is up on the screen
    };
    for (const Case& c : cases) {
        const Vec2 s = cam.WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        const Vec2 w = cam.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    }
    const DrawRect v = cam.VisibleRect();
    EXPECT_NEAR(v.x, 10 - halfWidth, 1e-4f);
    EXPECT_NEAR(v.y, -3, 1e-4f);
    EXPECT_NEAR(v.w, 2 * halfWidth, 1e-4f);
    EXPECT_NEAR(v.h, 10, 1e-4f);
}

}  // namespace
}  // namespace ms
