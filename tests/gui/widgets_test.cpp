// Widgets: button and image states through a click, trackbar and scroll-bar dragging, scroll-area rows
// and selection, full tables, and how each kind is drawn and clipped.
#include <gtest/gtest.h>

#include "engine/gui/widgets.h"
#include "engine/gui/window_drawing.h"
#include "engine/gui/windows.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_platform.h"

namespace {

using platform::MouseLeft;
using testing_support::DrawCall;
using testing_support::RecordingPlatform;

// One active window at (100, 100), 300 x 200, on a headless screen driven frame by frame.
struct ActiveWindow {
    // The window is made active by hand because widgets in a window that is not active do not
    // react to the mouse.
    ActiveWindow() {
        EXPECT_TRUE(platform.openScreen({1280, 1024, true, "gui"}));
        // The member gui and the namespace gui share a name; in front of :: only the namespace is
        // looked up, so this compiles as meant.
        gui::createWindow(gui, 100, 100, 300, 200, "widgets", 0);
        gui.activeWindow = &window();
    }
    gui::Window& window() { return gui.windows.front(); }
    // The number of frames sampled so far is the index of the one sampled next, so events added
    // here take effect in the following call of frame().
    platform::ScriptedFrame& next() { return platform.script(platform.sampledFrames()); }
    // Input is sampled before the update, which then sees this frame's events. A larger count lets
    // frames pass with nothing new scripted, so a held button stays held.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            platform.sampleInput();
            gui::windowsUpdate(gui, platform, images);
        }
    }

    platform::HeadlessPlatform platform;
    render::Images images;
    gui::Gui gui;
};

// The states seen here: -1 pointer over it, 1 just pressed, 2 held, 3 just released over it, 0
// none of these. The window stands at (100, 100), so the button covers x 110 to 160 and the image
// x 200 to 220, both y 140 to 160.
TEST(Widgets, ButtonAndImageStatesThroughAClickAndAPressReleasedElsewhere) {
    ActiveWindow s;
    gui::addButton(s.gui, s.window(), 10, 40, 50, 20, "go");
    gui::addImage(s.gui, s.window(), 100, 40, 20, 20, -1);
    EXPECT_EQ(s.window().images[0].image, gui::image::noImage + s.gui.imageBase);
    const gui::Button& button = s.window().buttons[0];
    const gui::ImageWidget& picture = s.window().images[0];

    // Over the button (and within the 2-pixel margin on its left).
    s.next().mouse(109, 150);
    s.frame();
    EXPECT_EQ(button.state, -1);
    s.next().press(MouseLeft);
    s.frame();
    EXPECT_EQ(button.state, 1);
    s.frame(2);
    EXPECT_EQ(button.state, 2);
    s.next().release(MouseLeft);
    s.frame();
    EXPECT_EQ(button.state, 3);
    s.frame();
    // State 3 lasts a single frame; code that waits for a click has to look at it in that frame.
    EXPECT_EQ(button.state, -1);

    // Pressed, then held off the button and released there.
    s.next().press(MouseLeft).mouse(130, 150);
    s.frame(17); // past the double-press time, still held
    EXPECT_EQ(button.state, 2);
    // Clear of the image as well, so neither widget is under the pointer.
    s.next().mouse(250, 150);
    s.frame();
    EXPECT_EQ(button.state, 0);
    s.next().release(MouseLeft);
    s.frame();
    // Released away from the button, the press ends in 0 and never passes through 3, so it does
    // not count as a click.
    EXPECT_EQ(button.state, 0);

    // Images react the same way.
    s.next().mouse(210, 150);
    s.frame();
    s.next().press(MouseLeft);
    s.frame();
    EXPECT_EQ(picture.state, 1);
    // Pressing the image leaves the button alone.
    EXPECT_EQ(button.state, 0);
}

TEST(Widgets, StatesOfAnInactiveWindowAreKept) {
    ActiveWindow s;
    gui::addButton(s.gui, s.window(), 10, 40, 50, 20, "go");
    s.next().mouse(130, 150);
    s.frame();
    EXPECT_EQ(s.window().buttons[0].state, -1);
    // Without an active window the state is not worked out again, so -1 stays although the pointer
    // has moved far away.
    s.gui.activeWindow = nullptr;
    s.next().mouse(600, 600);
    s.frame();
    EXPECT_EQ(s.window().buttons[0].state, -1);
}

TEST(Widgets, TrackbarFollowsTheDragAndIsClamped) {
    ActiveWindow s;
    // A width of 112 leaves 100 pixels of travel, so one pixel is one unit: the value is the mouse
    // x less 105, held to 0..100. For example 155 gives 50, while 20 gives -85 and is raised to 0.
    gui::addTrackbar(s.gui, s.window(), 0, 50, 112, 20, 30);
    const gui::Trackbar& bar = s.window().trackbars[0];
    s.next().mouse(150, 160);
    s.frame();
    s.next().press(MouseLeft);
    s.frame();
    EXPECT_EQ(bar.value, 30); // a fresh press does not move it yet
    const struct {
        int mouseX;
        float value;
    } moves[] = {{105, 0}, {205, 100}, {155, 50}, {300, 100}, {20, 0}, {130, 25}};
    // The pointer leaves the bar at 300 and even the window at 20, yet the value follows, because
    // the drag holds on to the bar and not to what lies under the pointer.
    for (const auto& m : moves) {
        s.next().mouse(m.mouseX, 160);
        s.frame();
        EXPECT_FLOAT_EQ(bar.value, m.value) << m.mouseX;
    }
    // The drag is remembered as the widget's kind and id in one string, which tells bars apart
    // from each other and from scroll areas.
    EXPECT_EQ(s.gui.dragTarget, "trackbar_" + std::to_string(bar.id));
    s.next().release(MouseLeft);
    s.frame(2);
    // Over the bar again, where a drag would have set 75.
    s.next().mouse(180, 160);
    s.frame();
    EXPECT_FLOAT_EQ(bar.value, 25); // the drag has ended

    // Values are held to 0..100 only while a bar is dragged: one made at 150 keeps it until then.
    gui::addTrackbar(s.gui, s.window(), 0, 100, 112, 20, 150);
    s.frame(3);
    EXPECT_FLOAT_EQ(s.window().trackbars[1].value, 150);
}

TEST(Widgets, ScrollAreaOffsetSelectionWheelAndBar) {
    ActiveWindow s;
    // The area's corner on the screen is (100 + 10, 100 + 30) = (110, 130), and its rows are 16
    // high.
    gui::ScrollArea* area = gui::addScrollArea(s.gui, s.window(), 10, 30, 200, 100);
    ASSERT_NE(area, nullptr);
    for (int i = 1; i <= 10; ++i) gui::addItem(*area, "item " + std::to_string(i));
    EXPECT_EQ(area->count, 10);
    const struct {
        float scroll;
        int offset;
    } offsets[] = {{0, 0}, {100, 63}, {50, 32}, {10, 6}}; // 10 x 16 - 100 + 3 = 63; 31.5 rounds to 32
    for (const auto& o : offsets) {
        area->scroll = o.scroll;
        // The offset is the scroll percentage of the 63 hidden pixels, rounded to a whole pixel:
        // 10 percent is 6.3 and gives 6.
        EXPECT_EQ(gui::scrollOffset(*area), o.offset) << o.scroll;
    }

    // Clicks: (x0, y0) = (110, 130). The press selects; a press on the bar strip does not.
    const struct {
        float scroll;
        int y;
        int selected;
    } clicks[] = {
        {0, 131, 1}, {0, 145, 1}, {0, 146, 2}, {100, 131, 5}, {100, 226, 10}, {100, 227, 0},
    };
    // The row is (y - 130 + offset) / 16 without its remainder, plus 1. At scroll 0, y 145 gives
    // row 1 and 146 row 2. At scroll 100, y 131 gives 64 / 16 + 1 = 5, and 227 gives row 11, which
    // is past the ten items and so selects 0.
    for (const auto& c : clicks) {
        area->scroll = c.scroll;
        s.next().mouse(150, c.y).press(MouseLeft);
        s.frame();
        EXPECT_EQ(area->selected, c.selected) << c.scroll << " " << c.y;
        s.next().release(MouseLeft);
        s.frame(20); // let the double-press time run out
    }
    gui::clearItems(*area);
    for (int i = 1; i <= 3; ++i) gui::addItem(*area, "row");
    area->scroll = 0;
    s.next().mouse(150, 200).press(MouseLeft); // below the third row
    s.frame();
    // The pointer is 70 below the top, which would be row 5; with three items that means no
    // selection.
    EXPECT_EQ(area->selected, 0);
    s.next().release(MouseLeft);
    s.frame(20);

    // The wheel scrolls by 100 / (count + 1) percent a step, up for positive steps.
    area->scroll = 50;
    // Three items make a step of 100 / 4 = 25, so one step down goes from 50 to 75, and five steps
    // up would reach -50 and stop at 0.
    s.next().wheel(-1);
    s.frame();
    EXPECT_FLOAT_EQ(area->scroll, 75);
    s.next().wheel(5);
    s.frame();
    EXPECT_FLOAT_EQ(area->scroll, 0);

    // The bar: pressed on its strip, then held and dragged; the press there selects nothing.
    area->selected = 2;
    s.next().mouse(305, 180).press(MouseLeft);
    s.frame();
    EXPECT_EQ(area->selected, 2);
    // The drag begins on the second frame of the press, once the button counts as held, as with
    // the trackbar.
    s.frame();
    EXPECT_EQ(s.gui.dragTarget, "scrollarea_" + std::to_string(area->id));
    EXPECT_FLOAT_EQ(area->scroll, 45.0f / 88 * 100); // (180 - 130 - 5) / (100 - 12) * 100
    // Far below the area: the drag goes on, the scroll is held at 100, and the area's own state is
    // 0 because the pointer is no longer over it.
    s.next().mouse(305, 500);
    s.frame();
    EXPECT_FLOAT_EQ(area->scroll, 100);
    EXPECT_EQ(area->state, 0);
}

TEST(Widgets, FullTablesIgnoreAdditionsAndItemsStopAtTheCapacity) {
    gui::Gui g;
    gui::createWindow(g, 0, 0, 100, 100, "w", 0);
    gui::Window& w = g.windows.back();
    // Fills each table of the window to its last slot, with the kinds added side by side.
    for (int i = 0; i < gui::widgetSlots; ++i) {
        gui::addButton(g, w, 0, 0, 1, 1, "b");
        gui::addImage(g, w, 0, 0, 1, 1, 3);
        gui::addText(g, w, 0, 0, "t");
        gui::addTrackbar(g, w, 0, 0, 1, 1, 0);
        ASSERT_NE(gui::addScrollArea(g, w, 0, 0, 1, 1), nullptr);
    }
    // A full table refuses the button and returns 100 without storing it; the last caption is
    // still the old one. A scroll area answers with a null pointer instead, so its callers have to
    // check for that.
    EXPECT_EQ(gui::addButton(g, w, 0, 0, 1, 1, "extra"), 100);
    EXPECT_EQ(gui::addImage(g, w, 0, 0, 1, 1, 3), 100);
    EXPECT_EQ(gui::addText(g, w, 0, 0, "extra"), 100);
    EXPECT_EQ(gui::addTrackbar(g, w, 0, 0, 1, 1, 0), 100);
    EXPECT_EQ(gui::addScrollArea(g, w, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(w.buttons.back().caption, "b");

    // Ids run on across windows, one counter per kind.
    gui::createWindow(g, 0, 0, 100, 100, "v", 0);
    // The refused additions used up no id, or this would be 102.
    EXPECT_EQ(gui::addButton(g, g.windows.back(), 0, 0, 1, 1, "b"), 101);
    EXPECT_EQ(gui::addText(g, g.windows.back(), 0, 0, "t"), 101);

    // w is used again after a second window was added, so the list of windows must keep references
    // valid while it grows.
    gui::ScrollArea& area = w.scrollAreas[0];
    // The texts count from 0, so the item at index 999 reads 999, and the five items beyond the
    // capacity are dropped.
    for (int i = 0; i < gui::scrollAreaItems + 5; ++i) gui::addItem(area, std::to_string(i));
    EXPECT_EQ(area.count, 1000);
    EXPECT_EQ(area.items[999].text, "999");
    gui::clearItems(area);
    EXPECT_EQ(area.count, 0);
    // Clearing also empties the texts and does not merely set the count back.
    EXPECT_EQ(area.items[999].text, "");
}

// ---- drawing ------------------------------------------------------------------------------------

struct Drawn {
    // No input runs here: the tests set states and focus by hand and call drawWidgets directly.
    Drawn() { gui::createWindow(g, 100, 100, 300, 200, "w", 0); }
    gui::Window& window() { return g.windows.back(); }
    void draw() {
        // Forgets the calls of the draw before, so the counts in the tests belong to one draw.
        p.clear();
        gui::drawWidgets(g, p, window());
    }
    std::vector<DrawCall> texts() const { return p.callsOf(DrawCall::Kind::Text); }

    RecordingPlatform p;
    gui::Gui g;
};

TEST(WidgetDrawing, TextColourIsDimmedByTheWindowsFocus) {
    Drawn d;
    gui::addText(d.g, d.window(), 10, 10, "hello");
    gui::TextWidget& line = d.window().texts[0];
    line.red = 0;
    line.green = 150;
    line.blue = 250;
    // The expected colours are the channel x 200 / 255 in the active window and x 100 / 255
    // otherwise, with the fraction cut off: 150 gives 117.6, so 117, or 58.8, so 58.
    for (const auto& [active, colour] :
         {std::pair{false, platform::Colour{0, 58, 98}}, std::pair{true, platform::Colour{0, 117, 196}}}) {
        d.g.activeWindow = active ? &d.window() : nullptr;
        d.draw();
        ASSERT_EQ(d.texts().size(), 1u);
        const DrawCall text = d.texts()[0];
        EXPECT_EQ((std::array{text.ix, text.iy}), (std::array{110, 110}));
        EXPECT_EQ((std::array{text.colour.r, text.colour.g, text.colour.b}),
                  (std::array{colour.r, colour.g, colour.b}))
            << active;
    }
}

TEST(WidgetDrawing, WidgetsThatDoNotFitTheClientAreaAreNotDrawn) {
    // A button needs its 2-pixel margin strictly inside the client area: 245 + 50 + 2 = 297 fits
    // in 300, while 248 + 50 + 2 = 300 does not, nor does 2 - 2 = 0 on the left.
    Drawn d; // client area 300 x 200
    const struct {
        const char* what;
        int x, y, w, h;
        bool drawn;
    } buttons[] = {
        {"inside", 10, 10, 50, 20, true},
        {"touching the left margin", 2, 10, 50, 20, false},
        {"margin at 297", 245, 10, 50, 20, true},
        {"margin at 300", 248, 10, 50, 20, false},
        {"below the bottom", 10, 180, 50, 20, false},
    };
    for (const auto& b : buttons) {
        // A new Gui for each case, so exactly one button can be drawn; the recorder is shared and
        // cleared.
        gui::Gui g;
        gui::createWindow(g, 100, 100, 300, 200, "w", 0);
        gui::addButton(g, g.windows.back(), b.x, b.y, b.w, b.h, "b");
        d.p.clear();
        gui::drawWidgets(g, d.p, g.windows.back());
        EXPECT_EQ(d.p.imagesOf(g.imageBase + gui::image::buttonFill).size(), b.drawn ? 1u : 0u) << b.what;
    }
    gui::addText(d.g, d.window(), 10, 10, std::string(35, 'x')); // 280 wide: ends at 290
    gui::addText(d.g, d.window(), 20, 10, std::string(35, 'y')); // ends at 300, on the edge
    gui::addImage(d.g, d.window(), 280, 100, 20, 20, 5);         // right edge on the client edge
    d.draw();
    // A widget that reaches the edge is left out whole and not cut off, so only the text of x
    // remains.
    ASSERT_EQ(d.texts().size(), 1u);
    EXPECT_EQ(d.texts()[0].text[0], 'x');
    EXPECT_TRUE(d.p.imagesOf(5).empty());
}

TEST(WidgetDrawing, ButtonAlphaAndCentredCaption) {
    Drawn d;
    gui::addButton(d.g, d.window(), 10, 40, 50, 20, "ok");
    const int fill = d.g.imageBase + gui::image::buttonFill;
    // Focus comes before state: the inactive button is drawn at 50 although its state says the
    // pointer is over it. In the active window hovering is strongest, holding weakest, and states
    // 0 and 3 look the same.
    const struct {
        bool active;
        int16_t state;
        int alpha;
    } cases[] = {{false, -1, 50}, {true, 2, 100}, {true, -1, 250}, {true, 0, 150}, {true, 3, 150}};
    for (const auto& c : cases) {
        d.g.activeWindow = c.active ? &d.window() : nullptr;
        d.window().buttons[0].state = c.state;
        d.draw();
        ASSERT_EQ(d.p.imagesOf(fill).size(), 1u);
        EXPECT_EQ(d.p.imagesOf(fill)[0].alpha, c.alpha);
    }
    // 50 x 20 at (110, 140); "ok" is 16 x 16: (110 + 25 - 8, 140 + 10 - 8).
    ASSERT_EQ(d.texts().size(), 1u);
    EXPECT_EQ((std::array{d.texts()[0].ix, d.texts()[0].iy}), (std::array{127, 142}));
}

TEST(WidgetDrawing, TrackbarKnobSitsAtItsValue) {
    Drawn d;
    d.g.activeWindow = &d.window();
    gui::addTrackbar(d.g, d.window(), 10, 40, 112, 20, 50);
    d.draw();
    const auto knobs = d.p.quadsOf(d.g.imageBase + gui::image::trackbarKnob);
    ASSERT_EQ(knobs.size(), 1u);
    // k = 110 + 6 + 50 = 166.
    EXPECT_EQ(knobs[0][0].x, 161);
    // The knob reaches 5 pixels to each side of k and is 1 pixel short of the bar at top and
    // bottom: 140 + 1 and 160 - 1. Corner 0 is the upper left one and corner 2 the lower right.
    EXPECT_EQ(knobs[0][0].y, 141);
    EXPECT_EQ(knobs[0][2].x, 171);
    EXPECT_EQ(knobs[0][2].y, 159);
    const auto line = d.p.quadsOf(d.g.imageBase + gui::image::trackbarLine);
    ASSERT_EQ(line.size(), 1u);
    // The line is 5 pixels short of the bar at both ends: 110 + 5 = 115 and 110 + 112 - 5 = 217.
    EXPECT_EQ(line[0][0].x, 115);
    EXPECT_EQ(line[0][1].x, 217);
    EXPECT_EQ(d.p.imagesOf(d.g.imageBase + gui::image::trackbarKnob)[0].alpha, 200);
}

TEST(WidgetDrawing, ScrollAreaShowsTheRowsInItsViewAndMarksTheSelection) {
    Drawn d;
    d.g.activeWindow = &d.window();
    gui::ScrollArea& area = *gui::addScrollArea(d.g, d.window(), 10, 30, 200, 100);
    for (int i = 1; i <= 10; ++i) gui::addItem(area, "item " + std::to_string(i));
    // Items are indexed from 0 but rows and the selection count from 1, so index 5 is row 6.
    area.items[5].red = 10; // item 6
    area.scroll = 100;      // rows move up by 63: row j has its top at 16 j - 79
    area.selected = 7;
    d.draw();
    std::vector<std::string> shown;
    for (const DrawCall& text : d.texts()) shown.push_back(text.text);
    // Row 4 would have its top at 64 - 79 = -15, above the view, and is left out whole.
    EXPECT_EQ(shown, (std::vector<std::string>{"item 5", "item 6", "item 7", "item 8", "item 9", "item 10"}));
    const auto texts = d.texts();
    EXPECT_EQ(texts[0].iy, 130 + 1 + 1);  // row 5: t = 1
    EXPECT_EQ(texts[5].iy, 130 + 81 + 1); // row 10: t = 81, the last that fits (82 < 84)
    // The texts hold only the visible rows, starting at row 5, so index 1 is item 6 and index 2
    // the selected item 7.
    EXPECT_EQ(texts[1].colour.r, 10);
    EXPECT_EQ((std::array{texts[2].colour.r, texts[2].colour.g, texts[2].colour.b}),
              (std::array<uint8_t, 3>{0, 0, 0})); // the selected row is black
    const auto marks = d.p.quadsOf(d.g.imageBase + gui::image::scrollSelected);
    ASSERT_EQ(marks.size(), 1u);
    // The mark covers the row's full 16 pixels, from 34 to 50 below the top of the area.
    EXPECT_EQ(marks[0][0].y, 130 + 33 + 1); // row 7: t = 33
    EXPECT_EQ(marks[0][2].y, 130 + 33 + 17);
    EXPECT_EQ(d.p.imagesOf(d.g.imageBase + gui::image::scrollSelected)[0].alpha, 125);
    // The knob at b = 100 * 88 / 100 + 6 = 94, dimmed while dragged.
    const int knob = d.g.imageBase + gui::image::scrollKnob;
    EXPECT_EQ(d.p.quadsOf(knob)[0][0].y, 130 + 94 - 5);
    EXPECT_EQ(d.p.imagesOf(knob)[0].alpha, 200);
    // Written in the same form as a real drag sets it, kind and id; only the area whose id matches
    // dims its knob.
    d.g.dragTarget = "scrollarea_" + std::to_string(area.id);
    d.draw();
    EXPECT_EQ(d.p.imagesOf(knob)[0].alpha, 100);
}

} // namespace
