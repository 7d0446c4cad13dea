// The window list and its per-frame update: mouse state, activation, title bar, drag and resize.
#include "engine/gui/windows.h"

#include <algorithm>

#include "engine/gui/widgets.h"
#include "engine/gui/window_animations.h"

namespace gui {

namespace {

// Whether a point lies inside the window's rectangle widened by its border.
bool insideWidened(const Window& window, int px, int py) {
    return strictlyInside(px, py, window.x - borderSize, window.y - borderSize,
                          window.x + window.w + borderSize, window.y + window.h + borderSize);
}

// The sizes of the title-bar images, read from the loaded GUI set.
struct TitleBar {
    int closeW, closeH, minimizeW, minimizeH, maximizeW, resizeW, resizeH;
};

// windowsUpdate reads these once per frame, so that frame's drag, resize and hover tests share the
// same sizes.
TitleBar titleBar(const Gui& gui, const platform::Platform& platform) {
    const int close = gui.imageBase + image::close, minimize = gui.imageBase + image::minimize;
    const int maximize = gui.imageBase + image::maximize, resize = gui.imageBase + image::resize;
    return {platform.imageWidth(close),     platform.imageHeight(close),   platform.imageWidth(minimize),
            platform.imageHeight(minimize), platform.imageWidth(maximize), platform.imageWidth(resize),
            platform.imageHeight(resize)};
}

// Puts back the rectangle a window had before it was maximised.
void restoreFromMaximized(Window& window) {
    window.x = window.restoreX;
    window.y = window.restoreY;
    window.w = window.restoreW;
    window.h = window.restoreH;
    window.maximized = 0;
}

void maximizeClicked(Gui& gui, platform::Platform& platform, const render::Images& images, Window& window) {
    if (window.maximized) {
        restoreFromMaximized(window);
        window.animation = startAnimation(gui, platform, images, window, gui.maximizeAnimation);
        return;
    }
    // Unfold first: restoreH is saved again below, and the folded height would otherwise become
    // the height to return to.
    if (window.minimized) {
        window.minimized = 0;
        window.h = window.restoreH;
    }
    // startAnimation grabs the screen at the window's current rectangle, so it must run before the
    // window is stretched. If it returns null, the window shows at its new size at once.
    window.animation = startAnimation(gui, platform, images, window, gui.maximizeAnimation);
    window.maximized = 1;
    window.restoreW = window.w;
    window.restoreH = window.h;
    window.restoreX = window.x;
    window.restoreY = window.y;
    window.x = 0;
    window.y = 0;
    window.w = images.guiWidth;
    window.h = images.guiHeight;
}

void minimizeClicked(Gui& gui, platform::Platform& platform, const render::Images& images, Window& window) {
    if (window.minimized) {
        window.minimized = 0;
        window.h = window.restoreH;
        window.animation = startAnimation(gui, platform, images, window, gui.minimizeAnimation);
        return;
    }
    // Both states share restoreH. A window 200 high and maximised to 600 goes back to 200 here, so
    // 200 and not 600 is saved below.
    if (window.maximized) restoreFromMaximized(window);
    window.animation = startAnimation(gui, platform, images, window, gui.minimizeAnimation);
    window.minimized = 1;
    window.restoreH = window.h;
    window.h = minimumWindowHeight;
}

// Activation: a press outside the active window activates the topmost window under the mouse, or none.
void activate(Gui& gui, int mx, int my) {
    // The active window is drawn over the others, so while the mouse is on it no window beneath
    // can take over.
    if (gui.activeWindow && insideWidened(*gui.activeWindow, mx, my)) return;
    if (gui.mouseState != 1) return;
    gui.activeWindow = nullptr;
    // No early exit: windows are drawn in list order, so the last hit is the topmost. Without a
    // hit the active window stays null.
    for (Window& window : gui.windows)
        if (insideWidened(window, mx, my)) gui.activeWindow = &window;
}

// The active window's step: title-bar drag and buttons, resize, widgets.
void updateActiveWindow(Gui& gui, platform::Platform& platform, const render::Images& images, Window& a,
                        const TitleBar& bar) {
    const int mx = platform.mouseX(), my = platform.mouseY();
    const int px = mx - gui.mouseDx, py = my - gui.mouseDy; // where the mouse was last frame
    // While an animation hides the window, its title bar does nothing.
    const bool shown = a.animation == nullptr;

    // The button states still date from the previous frame, as updateTitleButtons runs later.
    // State 1 means the mouse already hovered a button before this press, so the press belongs to
    // that button and starts no drag.
    if (shown && gui.mouseState == 1 && a.closeState != 1 && a.maximizeState != 1 && a.minimizeState != 1 &&
        !a.maximized &&
        strictlyInside(px, py, a.x - borderSize, a.y - borderSize, a.x + a.w + borderSize, a.y + bar.closeH))
        gui.dragTarget = "pos";
    // The target stays set until the mouse state is back at 0, so the drag goes on when the mouse
    // leaves the bar. A mouse moving from 110 to 115 shifts a window at x 100 to 105, keeping the
    // grip 10 pixels in.
    if (gui.dragTarget == "pos") {
        a.x = static_cast<int16_t>(a.x + gui.mouseDx);
        a.y = static_cast<int16_t>(a.y + gui.mouseDy);
    }

    if (shown) {
        // State 4 is a release over the button, stored last frame. The states are refreshed later
        // in this update, so one click acts once.
        if (a.closeState == 4) {
            closeWindow(gui, platform, images, a);
            // The window no longer exists here, so nothing below may touch it.
            return;
        }
        if (a.maximizeState == 4) maximizeClicked(gui, platform, images, a);
        if (a.minimizeState == 4) minimizeClicked(gui, platform, images, a);
    }
    if (a.minimized) return;

    if (gui.mouseState == 1 && !a.maximized &&
        strictlyInside(px, py, a.x + a.w - bar.resizeW, a.y + a.h - bar.resizeH, a.x + a.w + borderSize,
                       a.y + a.h + borderSize))
        gui.dragTarget = "resize";
    // The size may drop below the minimum here; windowsUpdate raises it again later in the same
    // frame.
    if (gui.dragTarget == "resize") {
        a.w = static_cast<int16_t>(a.w + gui.mouseDx);
        a.h = static_cast<int16_t>(a.h + gui.mouseDy);
    }

    widgetInput(gui, platform, a);
}

// A title button's state: -1 stays (no such button), else the mouse state + 1 while hovered, else 0.
int16_t titleButtonState(const Gui& gui, int16_t state, bool hovered) {
    if (state == -1) return -1;
    // While hovered, idle 0 gives 1, press 1 gives 2, held 2 gives 3, release 3 gives 4 and double
    // press 4 gives 5, which leaves 0 to mean not hovered.
    return hovered ? static_cast<int16_t>(gui.mouseState + 1) : int16_t{0};
}

void updateTitleButtons(const Gui& gui, Window& window, const TitleBar& bar, int mx, int my) {
    const int right = window.x + window.w, top = window.y;
    const int cw = bar.closeW, mw = bar.minimizeW, xw = bar.maximizeW;
    // The boxes run from right to left. With right at 300 and three images 20 wide, close spans
    // 280 to 300, maximise 260 to 280 and minimise 240 to 260.
    window.closeState = titleButtonState(gui, window.closeState,
                                         strictlyInside(mx, my, right - cw, top, right, top + bar.closeH));
    window.maximizeState =
        titleButtonState(gui, window.maximizeState,
                         strictlyInside(mx, my, right - cw - mw, top, right - cw, top + bar.minimizeH));
    window.minimizeState = titleButtonState(
        gui, window.minimizeState,
        strictlyInside(mx, my, right - cw - mw - xw, top, right - cw - mw, top + bar.minimizeH));
}

} // namespace

int32_t createWindow(Gui& gui, int x, int y, int w, int h, const std::string& title, int param) {
    // activeWindow and the animations keep plain pointers to windows, so the container must not
    // move its elements when others are added or removed.
    Window& window = gui.windows.emplace_back();
    window.x = static_cast<int16_t>(x);
    window.y = static_cast<int16_t>(y);
    window.w = static_cast<int16_t>(w);
    window.h = static_cast<int16_t>(h);
    window.title = title;
    window.param = static_cast<int16_t>(param);
    window.id = ++gui.windowIds;
    return window.id;
}

Window* findWindow(Gui& gui, std::string_view title) {
    for (Window& window : gui.windows)
        if (window.title == title) return &window;
    return nullptr;
}

Window* windowById(Gui& gui, int32_t id) {
    for (Window& window : gui.windows)
        if (window.id == id) return &window;
    return nullptr;
}

void closeWindow(Gui& gui, platform::Platform& platform, const render::Images& images, Window& window) {
    const auto found =
        std::find_if(gui.windows.begin(), gui.windows.end(), [&](const Window& w) { return &w == &window; });
    if (found == gui.windows.end()) return;
    if (gui.activeWindow == &window) gui.activeWindow = nullptr;
    // The order matters: the animation needs the window's rectangle, then its link to the window
    // must be cut, and only then may the window go. Otherwise animateWindows would follow a
    // dangling pointer.
    startAnimation(gui, platform, images, window, gui.closeAnimation);
    forgetWindow(gui, window);
    gui.windows.erase(found);
}

Window& errorWindow(Gui& gui, const render::Images& images, const std::string& title,
                    const std::string& text) {
    createWindow(gui, images.guiWidth / 2 - 125, images.guiHeight / 2 - 50, 250, 100, title, 100);
    Window& window = gui.windows.back();
    // The id -1 marks the window for windowsUpdate, which closes it through its first button.
    // Several error windows share it, so windowById(-1) yields the oldest.
    window.id = -1;
    addText(gui, window, 20, 30, text);
    window.texts[0].red = 255;
    window.texts[0].green = 0;
    window.texts[0].blue = 0;
    addButton(gui, window, 100, 60, 50, 20, "ok");
    gui.activeWindow = &window;
    return window;
}

Window& infoWindow(Gui& gui, const render::Images& images, const std::string& title) {
    createWindow(gui, images.guiWidth - borderSize - 160, gui.nextInfoWindowY, 150, 80, title, 100);
    Window& window = gui.windows.back();
    // titleButtonState keeps -1 as it is, so these buttons stay faint and never react.
    window.closeState = window.maximizeState = window.minimizeState = -1;
    addText(gui, window, 5, 40, "");
    gui.nextInfoWindowY = static_cast<int16_t>(gui.nextInfoWindowY + infoWindowStep);
    return window;
}

void removeAllWindows(Gui& gui) {
    // Links are matched by address, so they are cut while the windows still exist.
    for (const Window& window : gui.windows) forgetWindow(gui, window);
    gui.windows.clear();
    gui.activeWindow = nullptr;
}

void setWindowText(Gui& gui, const std::string& text) {
    if (gui.windows.empty()) return;
    TextWidget& first = gui.windows.back().texts[0];
    if (first.id != 0) first.text = text;
}

void updateMouseState(Gui& gui, const platform::Platform& platform) {
    // Counting down before the test sets the limit: with doublePressFrames at 10, a second press 9
    // frames after the first is double, one 10 frames after is not.
    if (gui.doublePressTimer > 0) --gui.doublePressTimer;
    const bool down = platform.mouseButton(platform::MouseLeft);
    if (down && gui.mouseState == 0) {
        gui.mouseState = gui.doublePressTimer != 0 ? 4 : 1;
        gui.doublePressTimer = doublePressFrames;
    } else if (down) {
        gui.mouseState = 2;
    }
    // A press that lasts a single frame goes 1 -> 0 and is never reported as released.
    if (!down) gui.mouseState = gui.mouseState == 2 ? 3 : 0;

    const int mx = platform.mouseX(), my = platform.mouseY();
    gui.mouseDx = static_cast<int16_t>(mx - gui.previousMouseX);
    gui.mouseDy = static_cast<int16_t>(my - gui.previousMouseY);
    gui.previousMouseX = static_cast<int16_t>(mx);
    gui.previousMouseY = static_cast<int16_t>(my);
    gui.wheelDelta = static_cast<int16_t>(platform.mouseWheel());
    // Cleared at 0 and not at the release state 3, so the movement of the release frame still
    // reaches the window.
    if (gui.mouseState == 0) gui.dragTarget.clear();
}

void windowsUpdate(Gui& gui, platform::Platform& platform, const render::Images& images) {
    updateMouseState(gui, platform);
    const int mx = platform.mouseX(), my = platform.mouseY();
    activate(gui, mx, my);

    const TitleBar bar = titleBar(gui, platform);
    if (gui.activeWindow) updateActiveWindow(gui, platform, images, *gui.activeWindow, bar);

    for (auto it = gui.windows.begin(); it != gui.windows.end();) {
        Window& window = *it++; // step on first: closing removes the window from the list
        window.w = std::max<int16_t>(window.w, minimumWindowWidth);
        window.h = std::max<int16_t>(window.h, minimumWindowHeight);
        updateTitleButtons(gui, window, bar, mx, my);
        if (window.id == -1 && window.buttons[0].state == 3) closeWindow(gui, platform, images, window);
    }

    // Coming after the window steps, this gives an animation started above its first step in the
    // same frame.
    if (gui.animationsOn) animateWindows(gui, platform, images);
}

} // namespace gui
