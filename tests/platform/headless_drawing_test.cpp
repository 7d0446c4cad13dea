// The headless backend draws real pixels: image slots, sprites with alpha and blending, quads, text, boxes.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "tests/support/bmp_files.h"
#include "tests/support/scratch_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>

namespace {

using platform::Blend;
using platform::Colour;
using platform::DrawMode;
using platform::HeadlessPlatform;
using platform::Point;

constexpr Colour red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0}, white{255, 255, 255};

// Writes a test image; a failure stops the test.
void writeBmp(const std::string& path, int width, int height, const std::function<Colour(int, int)>& paint) {
    ASSERT_TRUE(testing_support::writeBmp(path, width, height, paint)) << path;
}

::testing::AssertionResult near(Colour actual, Colour expected, int tolerance = 0) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") want ("
           << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ") +-" << tolerance;
}

// A 200 x 150 headless screen cleared to blue, in a scratch folder with a few images:
// slot 1 "solid": 10 x 10 red; slot 2 "holed": 4 x 4 red with black at (1, 1);
// slot 3 "halves": 20 x 10, left half red, right half green.
class HeadlessDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        writeBmp("solid.bmp", 10, 10, [](int, int) { return red; });
        writeBmp("holed.bmp", 4, 4, [](int x, int y) { return x == 1 && y == 1 ? black : red; });
        writeBmp("halves.bmp", 20, 10, [](int x, int) { return x < 10 ? red : green; });
        ASSERT_TRUE(p.initSprites());
        ASSERT_TRUE(p.openScreen({200, 150, true, "test"}));
        ASSERT_TRUE(p.loadImage(1, "solid.bmp"));
        ASSERT_TRUE(p.loadImage(2, "holed.bmp"));
        ASSERT_TRUE(p.loadImage(3, "halves.bmp"));
        p.clearScreen(blue);
    }

    testing_support::ScratchFolder folder;
    HeadlessPlatform p;
};

TEST_F(HeadlessDrawing, BlackPixelsShowTheBackground) {
    EXPECT_EQ(p.imageWidth(2), 4);
    EXPECT_EQ(p.imageHeight(2), 4);
    ASSERT_TRUE(p.beginSprites());
    p.drawImage(2, 10, 20, 255);
    p.endSprites();
    EXPECT_TRUE(near(p.pixel(10, 20), red));
    EXPECT_TRUE(near(p.pixel(11, 21), blue));
    EXPECT_TRUE(near(p.pixel(13, 23), red));
    EXPECT_TRUE(near(p.pixel(14, 24), blue));
}

TEST_F(HeadlessDrawing, AlphaBlendsAndAdditiveAdds) {
    p.drawImage(1, 0, 0, 128);
    EXPECT_TRUE(near(p.pixel(5, 5), {128, 0, 127}, 2));

    p.clearScreen({50, 60, 70});
    p.setBlend(Blend::Additive);
    p.drawImage(1, 0, 0, 255);
    EXPECT_TRUE(near(p.pixel(5, 5), {255, 60, 70}));
    p.drawImage(3, 20, 0, 128); // the green half adds about half of 255
    EXPECT_TRUE(near(p.pixel(35, 5), {50, 60 + 128, 70}, 2));
    p.setBlend(Blend::Normal);
    p.drawImage(3, 20, 0, 255);
    EXPECT_TRUE(near(p.pixel(35, 5), green));
    p.drawImage(3, 20, 0, 0); // alpha 0 leaves nothing
    EXPECT_TRUE(near(p.pixel(35, 5), green));
}

TEST_F(HeadlessDrawing, ZoomSetsTheDrawnSizeUntilChanged) {
    p.zoomImage(1, 30, 20);
    p.drawImage(1, 10, 10, 255);
    EXPECT_TRUE(near(p.pixel(10, 10), red));
    EXPECT_TRUE(near(p.pixel(39, 29), red));
    EXPECT_TRUE(near(p.pixel(40, 15), blue));
    EXPECT_TRUE(near(p.pixel(20, 30), blue));
    EXPECT_EQ(p.imageWidth(1), 10); // the image keeps its own size
    p.drawImage(1, 100, 100, 255);
    EXPECT_TRUE(near(p.pixel(129, 119), red));

    // A negative width mirrors the image, reaching left from the draw position.
    p.clearScreen(blue);
    p.zoomImage(3, -20, 10);
    p.drawImage(3, 50, 40, 255);
    EXPECT_TRUE(near(p.pixel(33, 45), green));
    EXPECT_TRUE(near(p.pixel(47, 45), red));
    EXPECT_TRUE(near(p.pixel(55, 45), blue));
}

TEST_F(HeadlessDrawing, RotationTurnsClockwiseAboutTheCentre) {
    // 20 x 10 turned by 90 degrees: 10 wide, 20 tall around the same centre (60, 45); red (left) on top.
    p.rotateImage(3, 90);
    p.drawImage(3, 50, 40, 255);
    EXPECT_TRUE(near(p.pixel(60, 39), red));
    EXPECT_TRUE(near(p.pixel(60, 51), green));
    EXPECT_TRUE(near(p.pixel(50, 45), blue)); // the old left end is empty now
    EXPECT_TRUE(near(p.pixel(60, 33), blue));
    EXPECT_TRUE(near(p.pixel(60, 57), blue));
    // Turned by 180 the halves swap places.
    p.clearScreen(blue);
    p.rotateImage(3, 180);
    p.drawImage(3, 50, 40, 255);
    EXPECT_TRUE(near(p.pixel(53, 45), green));
    EXPECT_TRUE(near(p.pixel(67, 45), red));
}

TEST_F(HeadlessDrawing, QuadLandsOnItsFourCornersRelativeToTheDrawPosition) {
    // Corners left-to-right swapped: a mirrored image, so green must come out on the left.
    p.transformImage(3, Point{80, 0}, Point{0, 0}, Point{10, 40}, Point{70, 40});
    p.drawImage(3, 20, 30, 255);
    EXPECT_TRUE(near(p.pixel(40, 40), green));
    EXPECT_TRUE(near(p.pixel(80, 40), red));
    EXPECT_TRUE(near(p.pixel(60, 68), red));  // near the bottom edge, still inside
    EXPECT_TRUE(near(p.pixel(60, 29), blue)); // above the top edge
    EXPECT_TRUE(near(p.pixel(25, 65), blue)); // left of the slanted side
    EXPECT_TRUE(near(p.pixel(95, 65), blue)); // right of the slanted side
    EXPECT_TRUE(near(p.pixel(60, 72), blue)); // below the bottom edge

    // Alpha reaches quads too, and the quad stays until the next zoom.
    p.clearScreen(blue);
    p.drawImage(3, 20, 30, 128);
    EXPECT_TRUE(near(p.pixel(80, 40), {128, 0, 127}, 2));
    p.clearScreen(blue);
    p.zoomImage(3, 20, 10);
    p.drawImage(3, 20, 30, 255);
    EXPECT_TRUE(near(p.pixel(20, 30), red));
    EXPECT_TRUE(near(p.pixel(45, 45), blue));
}

TEST_F(HeadlessDrawing, EmptyAndOutOfRangeSlotsDrawNothing) {
    for (int slot : {22, -1, HeadlessPlatform::imageSlotCount, 1 << 30}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(p.loadImage(slot, "missing.bmp"));
        EXPECT_EQ(p.imageWidth(slot), 0);
        EXPECT_EQ(p.imageHeight(slot), 0);
        p.zoomImage(slot, 50, 50);
        p.rotateImage(slot, 45);
        p.transformImage(slot, {0, 0}, {50, 0}, {50, 50}, {0, 50});
        p.drawImage(slot, 0, 0, 255);
        EXPECT_TRUE(near(p.pixel(1, 1), blue));
    }
    EXPECT_FALSE(p.loadImage(-1, "solid.bmp"));

    // A failed load empties the slot it was aimed at; so does freeImage.
    EXPECT_FALSE(p.loadImage(1, "missing.bmp"));
    EXPECT_EQ(p.imageWidth(1), 0);
    p.drawImage(1, 0, 0, 255);
    EXPECT_TRUE(near(p.pixel(1, 1), blue));
    p.freeImage(2);
    EXPECT_EQ(p.imageWidth(2), 0);
}

TEST_F(HeadlessDrawing, LoadRefusesFilesThatAreNoImage) {
    folder.write("text.bmp", "not a picture at all");
    folder.write("huge.bmp",
                 std::string("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xff\xff\xff\x7f\x01\0\0\0", 26) +
                     std::string(40, '\0'));
    EXPECT_FALSE(p.loadImage(5, "text.bmp"));
    EXPECT_FALSE(p.loadImage(5, "huge.bmp"));
    EXPECT_EQ(p.imageWidth(5), 0);
    std::filesystem::create_directory("folder.bmp");
    EXPECT_FALSE(p.loadImage(5, "folder.bmp"));
}

TEST_F(HeadlessDrawing, GrabScreenCopiesPixels) {
    p.drawImage(3, 10, 10, 255);
    ASSERT_TRUE(p.grabScreen(7, 5, 5, 30, 20)); // blue margin of 5, then the image
    EXPECT_EQ(p.imageWidth(7), 30);
    EXPECT_EQ(p.imageHeight(7), 20);
    p.clearScreen(white);
    p.drawImage(7, 100, 100, 255);
    EXPECT_TRUE(near(p.pixel(100, 100), blue));
    EXPECT_TRUE(near(p.pixel(105, 105), red));
    EXPECT_TRUE(near(p.pixel(124, 105), green));
    EXPECT_TRUE(near(p.pixel(130, 105), white));

    // Only the part on the screen is copied; a rectangle wholly off it copies nothing.
    ASSERT_TRUE(p.grabScreen(8, 190, 140, 50, 50));
    EXPECT_EQ(p.imageWidth(8), 10);
    EXPECT_EQ(p.imageHeight(8), 10);
    EXPECT_FALSE(p.grabScreen(8, 300, 0, 10, 10));
    EXPECT_EQ(p.imageWidth(8), 0);
}

TEST_F(HeadlessDrawing, CreatedImageIsBlankAndTransparent) {
    ASSERT_TRUE(p.createImage(9, 1, 1));
    EXPECT_EQ(p.imageWidth(9), 1);
    p.zoomImage(9, 40, 40);
    p.drawImage(9, 0, 0, 255);
    EXPECT_TRUE(near(p.pixel(20, 20), blue));
    EXPECT_FALSE(p.createImage(9, 0, 5));
    EXPECT_EQ(p.imageWidth(9), 0);
}

TEST_F(HeadlessDrawing, TextHasASizeAndDrawsInsideIt) {
    ASSERT_FALSE(p.fontPath().empty()) << "no font found";
    const int w = p.textWidth("fps : 60"), h = p.textHeight("fps : 60");
    EXPECT_GT(w, 20);
    EXPECT_GT(h, 10);
    EXPECT_GT(p.textWidth("fps : 600"), w);
    EXPECT_EQ(p.textWidth(""), 0);

    const auto count = [&](Colour colour, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(p.pixel(x, y), colour) ? 1 : 0;
        return n;
    };
    // Default mode: a black box exactly the text's size, white letters inside it, nothing outside.
    p.setDrawMode(DrawMode::Default);
    p.drawText(10, 10, "fps : 60", white, black);
    EXPECT_GT(count(white, 10, 10, 10 + w, 10 + h), 20);
    EXPECT_GT(count(black, 10, 10, 10 + w, 10 + h), w * h / 3);
    EXPECT_EQ(count(blue, 10, 10, 10 + w, 10 + h), 0);
    EXPECT_EQ(count(blue, 0, 0, 200, 150), 200 * 150 - w * h);

    // Transparent mode: letters without the box.
    p.clearScreen(blue);
    p.setDrawMode(DrawMode::Transparent);
    EXPECT_EQ(p.drawMode(), DrawMode::Transparent);
    p.drawText(10, 10, "fps : 60", white, black);
    EXPECT_GT(count(white, 10, 10, 10 + w, 10 + h), 20);
    EXPECT_EQ(count(black, 10, 10, 10 + w, 10 + h), 0);

    // Bytes from files that are not UTF-8 still measure and draw.
    EXPECT_GT(p.textWidth("caf\xe9 \xff\x80"), p.textWidth("caf"));
    p.drawText(10, 60, "caf\xe9 \xff\x80", white, black);
    EXPECT_GT(count(white, 10, 60, 200, 100), 20);
}

TEST_F(HeadlessDrawing, BoxesAreFilledOrOutlinedAndLinesAreDrawn) {
    p.setDrawMode(DrawMode::Outlined);
    p.drawBox(10, 10, 7, 7, red);
    EXPECT_TRUE(near(p.pixel(10, 10), red));
    EXPECT_TRUE(near(p.pixel(16, 13), red));
    EXPECT_TRUE(near(p.pixel(13, 16), red));
    EXPECT_TRUE(near(p.pixel(13, 13), blue));
    EXPECT_TRUE(near(p.pixel(17, 13), blue));

    p.setDrawMode(DrawMode::Default);
    p.drawBox(30, 10, 5, 5, green);
    EXPECT_TRUE(near(p.pixel(32, 12), green));
    EXPECT_TRUE(near(p.pixel(35, 12), blue));
    p.drawBox(60, 20, -5, -5, red); // reaches left and up
    EXPECT_TRUE(near(p.pixel(57, 17), red));
    EXPECT_TRUE(near(p.pixel(60, 17), blue));

    p.drawLine(100, 50, 150, 50, white);
    EXPECT_TRUE(near(p.pixel(100, 50), white));
    EXPECT_TRUE(near(p.pixel(125, 50), white));
    EXPECT_TRUE(near(p.pixel(150, 50), white));
    EXPECT_TRUE(near(p.pixel(125, 51), blue));
}

TEST_F(HeadlessDrawing, SaveFrameWritesTheScreenAsBmp) {
    p.drawBox(0, 0, 10, 10, red);
    ASSERT_TRUE(p.saveFrame("frame.bmp"));
    SDL_Surface* saved = SDL_LoadBMP("frame.bmp");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 200);
    EXPECT_EQ(saved->h, 150);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*static_cast<Uint32*>(saved->pixels), saved->format, &r, &g, &b);
    EXPECT_TRUE(near({r, g, b}, red));
    SDL_FreeSurface(saved);
}

TEST(HeadlessSystem, MessagesExitClockAndModes) {
    platform::HeadlessOptions options;
    options.modes = {{1024, 768, 32, 75}, {640, 480, 32, 60}, {1024, 768, 32, 60}, {640, 480, 32, 60}};
    HeadlessPlatform p(options);
    const auto modes = p.displayModes();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0].width, 640);
    EXPECT_EQ(modes[1].refresh, 60);
    EXPECT_EQ(modes[2].refresh, 75);

    p.messageBox("Error", "could not open windowed screen!");
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].title, "Error");
    EXPECT_EQ(p.messages()[0].text, "could not open windowed screen!");

    EXPECT_FALSE(p.exitCode());
    try {
        p.exit(3);
        ADD_FAILURE() << "exit returned";
    } catch (const platform::ExitRequested& request) {
        EXPECT_EQ(request.code, 3);
    }
    EXPECT_EQ(p.exitCode(), 3);

    EXPECT_EQ(p.ticks(), 0u);
    p.flipScreen();
    p.flipScreen();
    p.sleep(20);
    EXPECT_EQ(p.ticks(), 52u);
    EXPECT_EQ(p.frameCount(), 2);
}

TEST(HeadlessSystem, StartUpStepsFailWhenTold) {
    platform::HeadlessOptions options;
    options.initSpritesSucceeds = false;
    options.openScreenSucceeds = false;
    options.beginSpritesSucceeds = false;
    options.screenActive = false;
    HeadlessPlatform p(options);
    EXPECT_FALSE(p.initSprites());
    EXPECT_FALSE(p.openScreen({640, 480, true, "x"}));
    EXPECT_FALSE(p.openedScreen());
    EXPECT_FALSE(p.beginSprites());
    EXPECT_FALSE(p.screenActive());
    p.setScreenActive(true);
    EXPECT_TRUE(p.screenActive());
    EXPECT_EQ(p.screenWidth(), 0);
    EXPECT_FALSE(p.loadImage(0, "anything.bmp"));
    p.drawBox(0, 0, 10, 10, red); // no screen: nothing happens, nothing breaks

    HeadlessPlatform q;
    EXPECT_FALSE(q.openScreen({0, 480, true, "x"}));
    ASSERT_TRUE(q.openScreen({320, 200, false, "Bad Solution Window"}));
    ASSERT_TRUE(q.openedScreen());
    EXPECT_FALSE(q.openedScreen()->windowed);
    EXPECT_EQ(q.screenWidth(), 320);
    EXPECT_EQ(q.screenHeight(), 200);
    EXPECT_TRUE(q.beginSprites());
}

} // namespace
