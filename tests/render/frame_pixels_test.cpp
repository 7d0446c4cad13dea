// The whole frame drawn headless with the game's own images: a small lit scene against its reference
// picture, and the bodies switch.
#include <gtest/gtest.h>

#include "engine/render/frame.h"
#include "engine/render/world_reactions.h"
#include "tests/support/reference_images.h"
#include "tests/support/render_scenes.h"

namespace {

class FramePixels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(screen.initSprites());
        ASSERT_TRUE(screen.openScreen({480, 320, true, "test"}));
        testing_support::loadRunFolderImages(screen, engine.images, 480, 320);
        testing_support::buildSmallScene(engine);
        engine.switches.showCursor = false;
    }
    void draw() { render::drawFrame(engine, 0, 0, 0, 60); }

    platform::HeadlessPlatform screen;
    Engine engine{screen};
};

TEST_F(FramePixels, TheSmallSceneLooksAsItsReference) {
    // The water's surface strip grows from its one seed node until it spans the view.
    for (int i = 0; i < 20; ++i)
        render::surfaceUpdate(engine.objects, engine.world, engine.random, engine.camera, 0, 0, 0);
    draw();
    EXPECT_TRUE(testing_support::matchesReference(screen, std::string(SOFTBOUND_SOURCE_DIR) +
                                                              "/tests/render/reference/small_scene.bmp"));
}

TEST_F(FramePixels, SwitchingBodiesOffHidesThemAndShowsTheirConstraintLines) {
    // The middle of the lowest left crate, (220, 260), and a point on its top edge, (230, 240).
    draw();
    const platform::Colour crate = screen.pixel(220, 260);
    render::toggleBodies(engine.switches);
    draw();
    const platform::Colour hidden = screen.pixel(220, 260);
    EXPECT_NE(std::tuple(crate.r, crate.g, crate.b), std::tuple(hidden.r, hidden.g, hidden.b));
    const platform::Colour edge = screen.pixel(230, 240);
    EXPECT_EQ(std::tuple(edge.r, edge.g, edge.b), std::tuple(255, 255, 255));

    // Switching bodies on again keeps the constraint lines on.
    render::toggleBodies(engine.switches);
    EXPECT_TRUE(engine.switches.showBodies);
    EXPECT_TRUE(engine.switches.showConstraints);
}

} // namespace
