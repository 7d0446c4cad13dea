// A window with one widget of every kind, drawn headless with the game's own images, against its
// reference picture.
#include <gtest/gtest.h>

#include "engine/gui/widgets.h"
#include "engine/gui/window_drawing.h"
#include "engine/gui/windows.h"
#include "tests/support/reference_images.h"

namespace {

// Builds a small window holding a button, an image, a text, a trackbar and a filled scroll area,
// draws it on a headless screen and compares the result with a stored bitmap. The images are
// loaded before drawing, and the picture is compared only after the sprites are ended and the
// screen is flipped.
TEST(WindowPixels, AWindowWithEveryWidgetKindLooksAsItsReference) {
    platform::HeadlessPlatform screen;
    ASSERT_TRUE(screen.initSprites());
    ASSERT_TRUE(screen.openScreen({320, 240, true, "test"}));
    render::Images images;
    testing_support::loadRunFolderImages(screen, images, 320, 240);

    gui::Gui windows;
    gui::createWindow(windows, 20, 20, 280, 205, "Widgets", 100);
    gui::Window& window = windows.windows.back();
    gui::addButton(windows, window, 10, 26, 80, 22, "Press");
    gui::addImage(windows, window, 100, 24, 26, 26, -1);
    gui::addText(windows, window, 140, 28, "Hello");
    gui::addTrackbar(windows, window, 10, 60, 150, 16, 40);
    gui::ScrollArea* list = gui::addScrollArea(windows, window, 10, 88, 180, 100);
    ASSERT_NE(list, nullptr);
    for (const char* item :
         {"levels", "world_1.lvl", "world_2.lvl", "world_3.lvl", "new.lvl", "tower.lvl", "cave.lvl"})
        gui::addItem(*list, item);
    list->selected = 2;
    // Creating a window does not activate it, and an inactive frame is drawn fainter, so the
    // reference picture depends on this line.
    windows.activeWindow = &window;

    screen.clearScreen({30, 40, 50});
    ASSERT_TRUE(screen.beginSprites());
    gui::drawWindows(windows, screen, images);
    screen.endSprites();
    screen.flipScreen();
    EXPECT_TRUE(testing_support::matchesReference(
        screen, std::string(SOFTBOUND_SOURCE_DIR) + "/tests/gui/reference/window_with_widgets.bmp"));
}

} // namespace
