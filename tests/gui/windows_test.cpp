// Windows driven by a scripted mouse, frame by frame: activation and dragging, the error window's "ok",
// minimise and maximise, resizing, info windows, the mouse state.
#include <gtest/gtest.h>

#include "engine/gui/windows.h"
#include "platform/headless/headless_platform.h"

namespace {

using platform::MouseLeft;

// A headless screen with title-bar images of 16 x 16 and a 12 x 12 resize handle; one frame is one input
// sample followed by the windows update.
struct Screen {
    Screen() {
        EXPECT_TRUE(platform.openScreen({1280, 1024, true, "gui"}));
        for (int k : {gui::image::close, gui::image::minimize, gui::image::maximize})
            platform.createImage(gui.imageBase + k, 16, 16);
        platform.createImage(gui.imageBase + gui::image::resize, 12, 12);
    }
    // The input of the frame about to run.
    platform::ScriptedFrame& next() { return platform.script(platform.sampledFrames()); }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            platform.sampleInput();
            gui::windowsUpdate(gui, platform, images);
        }
    }
    // Rest the mouse on (x, y) until a press is no double press, press, hold one frame, release, and let
    // one more update act on the click.
    void click(int x, int y) {
        next().mouse(x, y);
        frame(gui::doublePressFrames);
        next().press(MouseLeft);
        frame(2);
        next().release(MouseLeft);
        frame(2);
    }
    gui::Window& window(int id) { return *gui::windowById(gui, id); }

    platform::HeadlessPlatform platform;
    render::Images images; // 1280 x 1024
    gui::Gui gui;
};

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

Rect rectOf(const gui::Window& w) {
    return {w.x, w.y, w.w, w.h};
}

TEST(Windows, PressOnAnInactiveTitleBarActivatesAndDragsInThatFrame) {
    Screen s;
    const int a = gui::createWindow(s.gui, 100, 100, 200, 150, "a", 0);
    const int b = gui::createWindow(s.gui, 400, 100, 200, 150, "b", 0);
    EXPECT_EQ(s.gui.activeWindow, nullptr); // creating a window does not activate it
    s.next().mouse(450, 95);                // on b's title bar, away from its buttons
    s.frame();
    s.next().mouse(455, 97).press(MouseLeft);
    s.frame();
    EXPECT_EQ(s.gui.activeWindow, &s.window(b));
    EXPECT_EQ(s.gui.dragTarget, "pos");
    EXPECT_EQ(rectOf(s.window(b)), (Rect{405, 102, 200, 150}));
    s.next().mouse(465, 107);
    s.frame();
    EXPECT_EQ(rectOf(s.window(b)), (Rect{415, 112, 200, 150}));
    s.next().mouse(470, 107).release(MouseLeft); // the release frame still moves it
    s.frame();
    EXPECT_EQ(s.window(b).x, 420);
    s.next().mouse(500, 107);
    s.frame();
    EXPECT_EQ(s.window(b).x, 420);
    EXPECT_EQ(s.gui.dragTarget, "");
    EXPECT_EQ(rectOf(s.window(a)), (Rect{100, 100, 200, 150}));
    // The last window in list order wins where windows overlap; a press on empty screen leaves none.
    gui::createWindow(s.gui, 420, 120, 100, 100, "c", 0);
    s.click(1000, 900);
    EXPECT_EQ(s.gui.activeWindow, nullptr);
    s.click(450, 150);
    EXPECT_EQ(s.gui.activeWindow->title, "c");
    s.click(200, 150); // a press outside the active window moves the focus
    EXPECT_EQ(s.gui.activeWindow, &s.window(a));
}

TEST(Windows, PressOnTheBodyOrOnATitleButtonDoesNotDrag) {
    Screen s;
    const int id = gui::createWindow(s.gui, 100, 100, 200, 150, "a", 0);
    for (auto [x, y] : {std::pair{200, 180}, std::pair{292, 108}}) { // body; close button (hovered first)
        s.next().mouse(x, y);
        s.frame();
        s.next().press(MouseLeft);
        s.frame();
        s.next().mouse(x + 30, y + 30);
        s.frame();
        EXPECT_EQ(rectOf(s.window(id)), (Rect{100, 100, 200, 150})) << x;
        s.next().release(MouseLeft);
        s.frame(2);
    }
}

TEST(Windows, ErrorWindowClosesOnOkButNotWhenReleasedOutside) {
    Screen s;
    gui::Window& error = gui::errorWindow(s.gui, s.images, "Error!", "Map Not found !");
    EXPECT_EQ(rectOf(error), (Rect{515, 462, 250, 100}));
    EXPECT_EQ(error.id, -1);
    EXPECT_EQ(s.gui.activeWindow, &error);
    EXPECT_EQ(error.texts[0].text, "Map Not found !");
    EXPECT_EQ((std::array{error.texts[0].red, error.texts[0].green, error.texts[0].blue}),
              (std::array<int16_t, 3>{255, 0, 0}));
    EXPECT_EQ(error.buttons[0].caption, "ok");

    // Pressed on "ok", dragged off and released: the window stays.
    s.next().mouse(640, 532);
    s.frame();
    s.next().press(MouseLeft);
    s.frame(2);
    s.next().mouse(700, 532);
    s.frame();
    s.next().release(MouseLeft);
    s.frame(2);
    ASSERT_EQ(s.gui.windows.size(), 1u);
    EXPECT_TRUE(s.gui.animations.empty());

    // Released over "ok": closed in that update, with the close animation.
    s.next().mouse(640, 532);
    s.frame();
    s.next().press(MouseLeft);
    s.frame(2);
    s.next().release(MouseLeft);
    s.frame();
    EXPECT_TRUE(s.gui.windows.empty());
    EXPECT_EQ(s.gui.activeWindow, nullptr);
    ASSERT_EQ(s.gui.animations.size(), 1u);
    EXPECT_EQ(s.gui.animations.front().name, "close_rotate");
    EXPECT_EQ(s.gui.animations.front().window, nullptr);
}

// Minimise, maximise (which restores the height first), and maximise again, with the animations on:
// each waits until its animation gives the window back.
TEST(Windows, MaximiseAfterMinimiseAndBack) {
    Screen s;
    const int id = gui::createWindow(s.gui, 100, 100, 200, 150, "w", 0);
    gui::Window& w = s.window(id);
    auto waitShown = [&] {
        EXPECT_NE(w.animation, nullptr);
        for (int i = 0; i < 100 && w.animation; ++i) s.frame();
        EXPECT_EQ(w.animation, nullptr);
    };

    s.click(260, 108); // minimise: x + w - 16 - 16 - 16 < 260 < x + w - 32
    EXPECT_EQ(w.minimized, 1);
    EXPECT_EQ(rectOf(w), (Rect{100, 100, 200, 19}));
    EXPECT_EQ(w.restoreH, 150);
    EXPECT_EQ(s.gui.animations.front().name, "minimize_shackle");
    waitShown();

    s.click(276, 108); // maximise
    EXPECT_EQ(w.minimized, 0);
    EXPECT_EQ(w.maximized, 1);
    EXPECT_EQ(rectOf(w), (Rect{0, 0, 1280, 1024}));
    EXPECT_EQ((Rect{w.restoreX, w.restoreY, w.restoreW, w.restoreH}), (Rect{100, 100, 200, 150}));
    waitShown();

    // A press on the title bar of a maximised window does not drag it.
    s.next().mouse(600, 5);
    s.frame();
    s.next().press(MouseLeft);
    s.frame();
    s.next().mouse(650, 50);
    s.frame();
    s.next().release(MouseLeft);
    s.frame(2);
    EXPECT_EQ(rectOf(w), (Rect{0, 0, 1280, 1024}));

    s.click(1256, 8); // maximise again, now at the top right of the screen
    EXPECT_EQ(w.maximized, 0);
    EXPECT_EQ(rectOf(w), (Rect{100, 100, 200, 150}));
    waitShown();

    // Minimising a maximised window restores it first, and unminimising gives that height back.
    s.click(276, 108);
    waitShown();
    s.click(1240, 8);
    EXPECT_EQ(rectOf(w), (Rect{100, 100, 200, 19}));
    EXPECT_EQ((std::array{w.maximized, w.minimized}), (std::array<uint8_t, 2>{0, 1}));
    waitShown();
    s.click(260, 108);
    EXPECT_EQ(rectOf(w), (Rect{100, 100, 200, 150}));
}

TEST(Windows, TitleButtonsActAtOnceWithAnimationsOff) {
    Screen s;
    s.gui.animationsOn = false;
    const int id = gui::createWindow(s.gui, 100, 100, 200, 150, "w", 0);
    s.click(276, 108);
    EXPECT_EQ(rectOf(s.window(id)), (Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(s.window(id).animation, nullptr);
    s.click(1256, 8);
    EXPECT_EQ(rectOf(s.window(id)), (Rect{100, 100, 200, 150}));
    s.click(292, 108); // close
    EXPECT_TRUE(s.gui.windows.empty());
    EXPECT_TRUE(s.gui.animations.empty());
}

TEST(Windows, ResizingBelowTheMinimumIsRaisedBackInTheSameUpdate) {
    Screen s;
    const int id = gui::createWindow(s.gui, 100, 100, 200, 150, "w", 0);
    s.next().mouse(295, 245); // on the resize handle at the lower right
    s.frame();
    s.next().press(MouseLeft);
    s.frame();
    s.next().mouse(335, 265);
    s.frame();
    EXPECT_EQ(rectOf(s.window(id)), (Rect{100, 100, 240, 170}));
    s.next().mouse(100, 100);
    s.frame();
    EXPECT_EQ(rectOf(s.window(id)), (Rect{100, 100, 65, 19}));
    EXPECT_EQ(s.gui.dragTarget, "resize");
}

TEST(Windows, InfoWindowsStackAtTheRightEdge) {
    Screen s;
    for (const char* title : {"one", "two", "three"}) gui::infoWindow(s.gui, s.images, title);
    s.frame();
    const int expectedY[] = {16, 118, 220};
    int i = 0;
    for (const gui::Window& w : s.gui.windows) {
        EXPECT_EQ(rectOf(w), (Rect{1114, expectedY[i], 150, 80}));
        EXPECT_EQ((std::array{w.closeState, w.maximizeState, w.minimizeState}),
                  (std::array<int16_t, 3>{-1, -1, -1}));
        EXPECT_EQ(w.texts[0].x, 5);
        EXPECT_EQ(w.texts[0].y, 40);
        EXPECT_EQ(w.texts[0].text, "");
        ++i;
    }
    EXPECT_EQ(s.gui.nextInfoWindowY, 322);
    EXPECT_EQ(s.gui.activeWindow, nullptr);

    gui::setWindowText(s.gui, "score 3");
    EXPECT_EQ(s.gui.windows.back().texts[0].text, "score 3");
    EXPECT_EQ(s.gui.windows.front().texts[0].text, "");

    gui::removeAllWindows(s.gui);
    EXPECT_TRUE(s.gui.windows.empty());
    gui::setWindowText(s.gui, "nowhere"); // no window: nothing happens
    gui::createWindow(s.gui, 0, 0, 100, 100, "bare", 0);
    gui::setWindowText(s.gui, "no text line"); // a window without a text line keeps none
    EXPECT_EQ(s.gui.windows.back().texts[0].id, 0);
}

TEST(Windows, WindowIdsCountFromOneAndTheErrorWindowTakesOneToo) {
    Screen s;
    EXPECT_EQ(gui::createWindow(s.gui, 0, 0, 100, 100, "a", 7), 1);
    EXPECT_EQ(s.gui.windows.back().param, 7);
    gui::errorWindow(s.gui, s.images, "Error!", "x");
    EXPECT_EQ(gui::createWindow(s.gui, 0, 0, 100, 100, "b", 0), 3);
    EXPECT_EQ(gui::findWindow(s.gui, "b"), &s.gui.windows.back());
    EXPECT_EQ(gui::findWindow(s.gui, "none"), nullptr);
}

TEST(Windows, MouseStateFollowsTheLeftButton) {
    Screen s;
    const struct {
        bool press, release;
        int state;
    } frames[] = {
        {false, false, 0},
        {true, false, 1},
        {false, false, 2},
        {false, false, 2},
        {false, true, 3},
        {false, false, 0},
        {true, false, 4}, // pressed again within 15 frames: a double
                          // press
        {false, true, 0}, // a press of a single frame is never reported released
        {false, false, 0},
    };
    for (const auto& f : frames) {
        if (f.press) s.next().press(MouseLeft);
        if (f.release) s.next().release(MouseLeft);
        s.frame();
        EXPECT_EQ(s.gui.mouseState, f.state) << "frame " << s.platform.sampledFrames() - 1;
    }
    s.frame(15); // the double-press time has run out
    s.next().press(MouseLeft);
    s.frame();
    EXPECT_EQ(s.gui.mouseState, 1);

    s.next().mouse(30, 40).wheel(2);
    s.frame();
    EXPECT_EQ((std::array{s.gui.mouseDx, s.gui.mouseDy, s.gui.wheelDelta}),
              (std::array<int16_t, 3>{30, 40, 2}));
}

} // namespace
