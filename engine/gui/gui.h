// The in-screen window system's state: windows with their widget tables, animations, tips and messages.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/image_slots.h"

namespace gui {

/// The frame drawn around a window's client area, on every side.
inline constexpr int borderSize = 6;
/// Buttons, images and trackbars are hovered within this many pixels around them.
inline constexpr int widgetMargin = 2;
/// Scroll areas are hovered within this many pixels around them.
inline constexpr int scrollAreaMargin = 2;
/// No window is ever smaller than this.
inline constexpr int minimumWindowWidth = 65;
inline constexpr int minimumWindowHeight = 19;
/// Slots of each widget table of a window.
inline constexpr int widgetSlots = 100;
/// Items a scroll area can hold.
inline constexpr int scrollAreaItems = 1000;
/// Height of one scroll-area row in pixels.
inline constexpr int scrollRowHeight = 16;
/// Frames within which a second press counts as a double press.
inline constexpr int doublePressFrames = 15;
/// No new animation starts while this many are running.
inline constexpr int maxAnimations = 10;
/// Where the first info window opens, and how far each next one sits below it.
inline constexpr int16_t firstInfoWindowY = 16;
inline constexpr int16_t infoWindowStep = 80 + 2 * borderSize + 10;

/// Offsets of the GUI images from the GUI image base.
namespace image {
constexpr int fill = 0, close = 1, minimize = 2, edge = 3, corner = 4, resize = 5, blank = 6;
constexpr int buttonFill = 7, buttonEdge = 8, buttonCorner = 9, maximize = 10, noImage = 11;
constexpr int trackbarFill = 12, trackbarEdge = 13, trackbarCorner = 14, trackbarLine = 15, trackbarKnob = 16;
constexpr int scrollFill = 17, scrollEdge = 18, scrollCorner = 19, scrollLine = 20, scrollKnob = 21;
constexpr int scrollSelected = 22;
} // namespace image

/// A push button; `state` is the widget state (3 in the frame of a click).
struct Button {
    int16_t x = 0, y = 0, w = 0, h = 0;
    std::string caption;
    int16_t state = 0;
    int32_t id = 0; // 0: the slot is free
};

/// A picture that reacts like a button; `name` is free for the caller (the editor keeps tool names there).
struct ImageWidget {
    int16_t image = 0;
    int16_t x = 0, y = 0, w = 0, h = 0;
    int16_t state = 0;
    int32_t id = 0;
    std::string name;
};

/// A line of text in a colour.
struct TextWidget {
    int16_t x = 0, y = 0;
    int16_t red = 255, green = 255, blue = 255;
    std::string text;
    int32_t id = 0;
};

/// A horizontal slider whose `value` runs 0..100.
struct Trackbar {
    int16_t x = 0, y = 0, w = 0, h = 0;
    int16_t state = 0;
    int32_t id = 0;
    float value = 0;
};

/// One row of a scroll area.
struct ScrollItem {
    std::string text;
    uint8_t red = 255, green = 255, blue = 255;
};

/// A list of coloured text rows with a scroll bar. Item k (1-based) is items[k - 1]; rows past `count`
/// are empty and never drawn. The item storage is made when the area is added.
struct ScrollArea {
    int16_t x = 0, y = 0, w = 0, h = 0;
    std::vector<ScrollItem> items;
    int16_t count = 0;
    int16_t selected = 0; // 0: none
    float scroll = 0;     // position of the view, 0..100 percent
    int16_t state = 0;
    int32_t id = 0;
};

/// A fixed table of widgets; slot k (1-based) is slots[k - 1], used from the first slot without gaps.
template <typename Widget> using WidgetTable = std::array<Widget, widgetSlots>;

struct WindowAnimation;

/// An in-screen window. Title-button states: -1 no such button, 0 away, 1 hovered, 2 pressed,
/// 3 held, 4 released over it (a click), 5 double-pressed.
struct Window {
    int16_t x = 0, y = 0;               // top-left of the client area
    int16_t restoreX = 0, restoreY = 0; // position kept while maximised
    int16_t w = 0, h = 0;               // client size
    int16_t restoreW = 0, restoreH = 0; // size kept while maximised or minimised
    std::string title;
    int16_t minimizeState = 0;
    uint8_t minimized = 0;
    int16_t maximizeState = 0;
    uint8_t maximized = 0;
    int16_t closeState = 0;
    WidgetTable<Button> buttons{};
    WidgetTable<ImageWidget> images{};
    WidgetTable<Trackbar> trackbars{};
    WidgetTable<TextWidget> texts{};
    WidgetTable<ScrollArea> scrollAreas{};
    int32_t id = 0; // -1 for an error window
    int16_t param = 0;
    WindowAnimation* animation = nullptr; // the maximise or minimise animation hiding the window
};

/// A snapshot of a window that moves, turns or fades for a few frames.
struct WindowAnimation {
    int32_t image = 0; // the snapshot's image slot
    float x = 0, y = 0;
    float vx = 0;
    float accel = 0;
    float w = 0, h = 0;
    float angle = 0; // degrees
    std::string name;
    float alpha = 0;
    int16_t frames = 0;
    Window* window = nullptr; // none once the window is gone
};

/// A large pulsing line in the middle of the screen.
struct Tip {
    std::string text;
    int32_t life = 0; // frames
    int16_t red = 0, green = 0, blue = 0;
    int16_t x = 0, y = 0; // 0 until first drawn
};

/// A line of the log at the lower left.
struct Message {
    std::string text;
    int32_t life = 0;
    int16_t red = 0, green = 0, blue = 0;
};

/// Whether (px, py) lies strictly inside the rectangle (x1, y1)-(x2, y2); its edges are outside.
inline bool strictlyInside(int px, int py, int x1, int y1, int x2, int y2) {
    return x1 < px && px < x2 && y1 < py && py < y2;
}

/// Everything the window system keeps between frames. Windows, animations, tips and messages live in
/// lists whose elements never move, so references to them stay valid until they are removed.
struct Gui {
    Gui() = default;
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    std::list<Window> windows; // list order is drawing order
    Window* activeWindow = nullptr;

    // The left mouse button as the windows see it: 0 up, 1 pressed this frame, 2 held, 3 released
    // this frame, 4 pressed again within the double-press time.
    int16_t mouseState = 0;
    int16_t doublePressTimer = 0;
    int16_t mouseDx = 0, mouseDy = 0;
    int16_t previousMouseX = 0, previousMouseY = 0;
    int16_t wheelDelta = 0;
    std::string dragTarget; // "pos", "resize", "trackbar_<id>", "scrollarea_<id>" or ""

    int16_t nextInfoWindowY = firstInfoWindowY;

    bool animationsOn = true;
    std::string closeAnimation = "close_rotate";
    std::string maximizeAnimation = "maximize_rotate";
    std::string minimizeAnimation = "minimize_shackle";
    std::list<WindowAnimation> animations;
    // The snapshot slot the next animation takes unless a released one is waiting to be reused.
    int32_t nextGrabImage = core::snapshotImageBase;
    std::vector<int32_t> freeGrabImages;

    std::list<Tip> tips;
    int16_t tipPulse = 1;
    int16_t tipPulseStep = 1;
    std::list<Message> messages;

    // The first image of the GUI set: the game loads it at 150, the editor at 250.
    int imageBase = core::guiImageBase;

    int32_t windowIds = 0;
    int32_t buttonIds = 0, imageIds = 0, textIds = 0, trackbarIds = 0, scrollAreaIds = 0;
};

} // namespace gui
