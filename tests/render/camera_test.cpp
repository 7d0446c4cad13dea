// The camera transforms and the two sprite primitives every layer draws with.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "tests/support/recording_platform.h"

namespace {

using core::Vec2;
using render::Camera;

// The default size puts the zoom centre at (640, 512) on the screen.
Camera cameraAt(double x, double y, double zoom, int width = 1280, int height = 1024) {
    Camera camera;
    camera.x = x;
    camera.y = y;
    camera.zoom = zoom;
    camera.width = width;
    camera.height = height;
    return camera;
}

TEST(CameraTransform, PointsMoveTowardsTheZoomCentreByTheZoom) {
    // Zoom 0 just subtracts the camera position, giving (10, 20). Zoom 0.5 then covers half of the
    // way to the centre: 10 + (640 - 10) x 0.5 = 325 and 20 + (512 - 20) x 0.5 = 266.
    struct Case {
        double zoom;
        Vec2 expected;
    };
    // The world point (cx + 10, cy + 20) of a camera at (300, -200).
    for (const Case& c : {Case{0, {10, 20}}, Case{0.5, {325, 266}}}) {
        const Camera camera = cameraAt(300, -200, c.zoom);
        const Vec2 screen = render::toScreen(camera, 300, -200, {310, -180});
        EXPECT_DOUBLE_EQ(screen.x, c.expected.x) << "zoom " << c.zoom;
        EXPECT_DOUBLE_EQ(screen.y, c.expected.y) << "zoom " << c.zoom;
    }
}

TEST(CameraTransform, TheZoomCentreStaysAtTheScreenCentreForEveryZoom) {
    for (double zoom : {0.0, 0.2, 0.5, 0.9}) {
        // A different screen size shows that the centre comes from the camera's width and height:
        // half of 1024 x 768 is (512, 384).
        const Camera camera = cameraAt(-40, 75, zoom, 1024, 768);
        const Vec2 screen = render::toScreen(camera, -40, 75, {-40 + 512, 75 + 384});
        EXPECT_DOUBLE_EQ(screen.x, 512) << zoom;
        EXPECT_DOUBLE_EQ(screen.y, 384) << zoom;
    }
}

TEST(CameraTransform, ToWorldUndoesToScreenOnWholePoints) {
    const Camera camera = cameraAt(120, 80, 0.25);
    const Vec2 world{700, 333};
    // The screen y on the way is 253 + (512 - 253) x 0.25 = 317.75, so this also fails if toScreen
    // rounds: 318 would come back as about 333.33.
    const Vec2 back = render::toWorld(camera, 120, 80, render::toScreen(camera, 120, 80, world));
    EXPECT_NEAR(back.x, world.x, 1e-9);
    EXPECT_NEAR(back.y, world.y, 1e-9);
}

TEST(SpritePrimitives, TheThickLineIsItsWidthRoundedUpAndReachesHalfOfItPastEachEnd) {
    testing_support::RecordingPlatform platform;
    render::thickLine(platform, {0, 0}, {10, 0}, 2.5, 7, 200);
    const auto quads = platform.quadsOf(7);
    ASSERT_EQ(quads.size(), 1u);
    // Width 2.5 becomes 3, so the quad reaches 1.5 to both sides and 1.5 past each end. The
    // corners go around from the start point's +y side.
    const float expected[4][2] = {{-1.5f, 1.5f}, {-1.5f, -1.5f}, {11.5f, -1.5f}, {11.5f, 1.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quads[0][i].x, expected[i][0]) << "corner " << i + 1;
        EXPECT_FLOAT_EQ(quads[0][i].y, expected[i][1]) << "corner " << i + 1;
    }
    ASSERT_EQ(platform.imagesOf(7).size(), 1u);
    EXPECT_EQ(platform.imagesOf(7)[0].alpha, 200);
}

} // namespace
