// The real SDL backend under a virtual X display: a window opens, draws, flips, maps the mouse and closes.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_platform.h"
#include "tests/support/virtual_display.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// SDL's video start-up loads libdbus and opens a D-Bus link, which keeps a few small blocks for the life
// of the process; the leak checker (present only in sanitizer builds) is told to look away meanwhile.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

using platform::Colour;

// Failures gathered as text, so the same run can be checked in this process or in a child process.
struct Checks {
    std::string failures;
    bool expect(bool ok, const std::string& what) {
        if (!ok) failures += what + "\n";
        return ok;
    }
};

// Samples input until `done` holds or about two seconds pass; the X server answers asynchronously.
template <class Done> bool pumpUntil(platform::SdlPlatform& p, Done done) {
    for (int i = 0; i < 200; ++i) {
        p.sampleInput();
        if (done()) return true;
        p.sleep(10);
    }
    return false;
}

// Opens a 640 x 480 window, draws and flips a few frames, reads pixels back, stretches the window and
// maps a mouse event, sends a close, and shuts down. Returns the failures ("" when all held).
std::string exerciseWindow() {
    Checks check;
    platform::SdlPlatform p;
    if (__lsan_disable) __lsan_disable();
    const bool started = p.initSprites();
    if (__lsan_enable) __lsan_enable();
    if (!check.expect(started, std::string("initSprites: ") + SDL_GetError())) return check.failures;

    const auto modes = p.displayModes();
    check.expect(!modes.empty(), "no display modes");
    for (size_t i = 1; i < modes.size(); ++i) {
        const auto& a = modes[i - 1];
        const auto& b = modes[i];
        check.expect(a.width < b.width || (a.width == b.width && a.height <= b.height),
                     "modes not smallest first");
    }
    for (const auto& mode : modes) check.expect(mode.depth > 0, "mode without depth");

    if (!check.expect(p.openScreen({640, 480, true, "Bad Solution Window"}),
                      std::string("open: ") + SDL_GetError()))
        return check.failures;
    check.expect(std::string(SDL_GetWindowTitle(p.window())) == "Bad Solution Window", "title");
    check.expect(SDL_GetWindowFlags(p.window()) & SDL_WINDOW_RESIZABLE, "window not resizable");
    check.expect(p.screenWidth() == 640 && p.screenHeight() == 480, "screen size");
    check.expect(p.screenActive(), "window not active");

    check.expect(p.createImage(1, 8, 8), "createImage");
    for (int frame = 0; frame < 3; ++frame) {
        p.sampleInput();
        p.clearScreen({0, 0, 255});
        check.expect(p.beginSprites(), "beginSprites");
        p.rotateImage(1, 30);
        p.drawImage(1, 10, 10, 255);
        p.endSprites();
        p.setDrawMode(platform::DrawMode::Default);
        p.drawBox(100, 100, 20, 20, {255, 0, 0});
        p.drawText(200, 200, "fps : 60", {255, 255, 255}, {0, 0, 0});
        p.drawLine(0, 300, 639, 300, {0, 255, 0});
        p.flipScreen();
    }
    // The screen reads back in its own pixels, however the window is stretched.
    const Colour box = p.pixel(110, 110), line = p.pixel(320, 300), background = p.pixel(5, 5);
    check.expect(box.r == 255 && box.b == 0, "box pixel");
    check.expect(line.g == 255 && line.b == 0, "line pixel");
    check.expect(background.b == 255 && background.r == 0, "background pixel");
    check.expect(p.textWidth("fps : 60") > 0, "text width");
    check.expect(p.grabScreen(2, 100, 100, 20, 20) && p.imageWidth(2) == 20, "grabScreen");

    // Stretch the window to twice the screen: a mouse event in window pixels comes back in screen pixels.
    p.resizeWindow(1280, 960);
    int w = 0, h = 0;
    check.expect(pumpUntil(p,
                           [&] {
                               SDL_GetWindowSize(p.window(), &w, &h);
                               return w == 1280 && h == 960;
                           }),
                 "window stayed " + std::to_string(w) + " x " + std::to_string(h));
    p.flipScreen();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(p.window());
    motion.motion.x = 400;
    motion.motion.y = 300;
    SDL_PushEvent(&motion);
    p.sampleInput();
    check.expect(p.mouseX() == 200 && p.mouseY() == 150,
                 "mouse at " + std::to_string(p.mouseX()) + ", " + std::to_string(p.mouseY()));
    check.expect(p.pixel(110, 110).r == 255, "box pixel after the stretch");

    // The window's close button reaches the game for one sample.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = SDL_GetWindowID(p.window());
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    p.sampleInput();
    check.expect(p.closeRequested(), "close not seen");
    p.sampleInput();
    check.expect(!p.closeRequested(), "close seen twice");

    p.shutdown();
    check.expect(p.window() == nullptr && p.screenWidth() == 0, "shutdown left the screen open");
    return check.failures;
}

// Gives the test a display: the one it has, or a virtual one; false (with the reason) when neither.
bool haveDisplay(testing_support::VirtualDisplay& display, std::string& reason) {
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    return display.ensure(reason);
}

TEST(SdlWindow, SoftwareRendererOpensDrawsFlipsAndCloses) {
    testing_support::VirtualDisplay display;
    std::string reason;
    if (!haveDisplay(display, reason)) GTEST_SKIP() << reason;
    // Pure software drawing straight to the X window: no OpenGL library in the process.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    EXPECT_EQ(exerciseWindow(), "");
}

TEST(SdlWindow, AcceleratedRendererOpensDrawsFlipsAndCloses) {
    testing_support::VirtualDisplay display;
    std::string reason;
    if (!haveDisplay(display, reason)) GTEST_SKIP() << reason;
    // The renderer the game gets by default (OpenGL on Mesa here). Mesa's JIT keeps a few blocks until
    // the process ends, which the leak checker would blame on us, so this run happens in a child
    // process that ends without the leak check.
    EXPECT_EXIT(
        {
            const std::string failures = exerciseWindow();
            std::fputs(failures.c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
