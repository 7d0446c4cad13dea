// Neighbouring quads meet without a seam: a strip of flipped upright quads on a bare screen, and the art
// gallery's water strip at zoom 0.3, checked for dark lines along the borders between the quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/level/level_reader.h"
#include "engine/render/frame.h"
#include "engine/render/weather.h"
#include "tests/support/reference_images.h"

namespace {

int brightness(const platform::Colour& c) {
    return c.r + c.g + c.b;
}

// The longest run of pixels down column x, rows top..bottom, that are much darker than both their left
// and right neighbours: a seam along a vertical border shows as such a run.
int longestDarkRun(const platform::HeadlessPlatform& screen, int x, int top, int bottom) {
    constexpr int muchDarker = 24; // summed over the three channels
    int run = 0, longest = 0;
    for (int y = top; y <= bottom; ++y) {
        const int here = brightness(screen.pixel(x, y));
        const int sides = std::min(brightness(screen.pixel(x - 1, y)), brightness(screen.pixel(x + 1, y)));
        run = here + muchDarker <= sides ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Quads whose picture runs right to left, as the water bands lay theirs, with borders on half pixels.
TEST(Seams, FlippedUprightQuadsSideBySideLeaveNoGap) {
    platform::HeadlessPlatform screen;
    ASSERT_TRUE(screen.initSprites());
    ASSERT_TRUE(screen.openScreen({320, 120, true, "test"}));
    render::Images images;
    testing_support::loadRunFolderImages(screen, images, 320, 120);
    constexpr int white = 32; // the colour image of "white"
    screen.clearScreen({0, 0, 0});
    ASSERT_TRUE(screen.beginSprites());
    for (int i = 0; i < 20; ++i) {
        const float left = 10.0f + 12.5f * i, right = left + 12.5f;
        screen.transformImage(white, {right, 100.0f}, {left, 100.0f}, {left, 20.0f}, {right, 20.0f});
        screen.drawImage(white, 0, 0, 255);
    }
    screen.endSprites();
    int bare = 0;
    for (int y = 25; y < 95; ++y)
        for (int x = 12; x < 258; ++x) bare += brightness(screen.pixel(x, y)) < 300;
    EXPECT_EQ(bare, 0);
}

TEST(Seams, TheGalleryWaterStripAtZoomPointThreeHasNoDarkLines) {
    platform::HeadlessPlatform screen;
    ASSERT_TRUE(screen.initSprites());
    ASSERT_TRUE(screen.openScreen({1280, 1024, true, "test"}));
    Engine engine(screen);
    engine.camera.width = 1280;
    engine.camera.height = 1024;
    testing_support::loadRunFolderImages(screen, engine.images, 1280, 1024);
    EngineLevelHost host(engine);
    level::LevelContext context = levelContext(engine, host);
    ASSERT_TRUE(level::LoadLevel(context, std::string(SOFTBOUND_SOURCE_DIR) + "/levels/gallery.lvl"));
    render::setWeather(engine.weather, ""); // nothing falling across the borders
    engine.camera.x = 0;
    engine.camera.y = 90;
    engine.camera.zoom = 0.3;

    // The water's strip grows across the view and starts to wave; then the frame of this state is drawn.
    for (int i = 0; i < 40; ++i) sceneFrame(engine, 60);
    const int X = 0, Y = 90;
    render::drawFrame(engine, X, Y, engine.camera.zoom, 60);

    int borders = 0, longest = 0;
    for (const level::SurfaceNode& node : engine.objects.surfaceNodes) {
        if (!node.waterFlag || !node.prev || !node.next) continue;
        // The border this node shares between its band quad and its neighbour's, from the moving surface
        // down to where the band ends.
        const core::Vec2 top = render::toScreen(engine.camera, X, Y, node.p);
        const core::Vec2 bottom = render::toScreen(engine.camera, X, Y, node.rest + node.dir * 200.0);
        const int x = static_cast<int>(std::floor(top.x));
        if (x < 2 || x > 1277) continue;
        ++borders;
        const int from = std::max(0, static_cast<int>(std::ceil(std::min(top.y, bottom.y))) + 2);
        const int to = std::min(1023, static_cast<int>(std::floor(std::max(top.y, bottom.y))) - 2);
        for (int column = x - 1; column <= x + 1; ++column)
            longest = std::max(longest, longestDarkRun(screen, column, from, to));
    }
    EXPECT_GT(borders, 40);
    EXPECT_LT(longest, 6) << "a dark line runs down a border between two quads of the water strip";
}

} // namespace
