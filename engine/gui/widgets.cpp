// Widgets: the five tables of a window filled from their first slot, their mouse input and their look.
#include "engine/gui/widgets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/numbers.h"
#include "engine/gui/window_drawing.h"
#include "engine/render/sprites.h"

namespace gui {

namespace {

// Fills a window's widget tables, turns the mouse into widget states and values, and paints the
// result. The add functions claim a free slot and number it from a per-kind counter in Gui, so ids
// also differ between windows. widgetInput writes states, trackbar values, selections and scroll
// positions, and drawWidgets reads them without changing anything. Both look at gui.dragTarget,
// which names the one thing being dragged: it is set here only while empty and is not emptied
// here, so a drag goes on for as long as the string stays.
constexpr std::string_view trackbarPrefix = "trackbar_";
constexpr std::string_view scrollAreaPrefix = "scrollarea_";

// The first slot whose id is 0, or none when all are used.
template <typename Widget> Widget* freeSlot(WidgetTable<Widget>& table) {
    // Id 0 marks a free slot, which is why the counters are incremented before use and the first
    // id is 1.
    for (Widget& widget : table)
        if (widget.id == 0) return &widget;
    return nullptr;
}

// The widget id that a drag target such as "trackbar_12" names after the prefix, if it has one.
std::optional<int32_t> draggedId(const std::string& dragTarget, std::string_view prefix) {
    // For "trackbar_12" the digits start after the nine characters of the prefix and give 12.
    // Targets such as "pos" or an empty string give no id, and an empty optional never equals a
    // widget's id, so callers can compare directly.
    const size_t at = dragTarget.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    const char* first = dragTarget.data() + at + prefix.size();
    const char* last = dragTarget.data() + dragTarget.size();
    int32_t id = 0;
    // Parsing fails when no digits follow the prefix or the number exceeds int32.
    if (std::from_chars(first, last, id).ec != std::errc{}) return std::nullopt;
    return id;
}

// Whether a point given relative to the window lies inside its client area.
bool insideClient(const Window& window, int px, int py) {
    // The edges count as outside, so coordinate 0 and coordinate w or h both fail.
    return strictlyInside(px, py, 0, 0, window.w, window.h);
}

// Alpha of images and trackbars: dim in an inactive window, dimmer while pressed, bright when hovered.
int pictureAlpha(bool active, int16_t state) {
    // Inactivity is tested first, so hovering does not brighten a widget in an inactive window.
    // State 2 means held; the press frame itself (1) still gets 200.
    if (!active) return 100;
    if (state == 2) return 150;
    if (state == -1) return 250;
    return 200;
}

// Tests in the same order as pictureAlpha, with lower levels except when hovered.
int buttonAlpha(bool active, int16_t state) {
    if (!active) return 50;
    if (state == 2) return 100;
    if (state == -1) return 250;
    return 150;
}

constexpr platform::Colour white{255, 255, 255};
constexpr platform::Colour black{0, 0, 0};

void drawButton(const Gui& gui, platform::Platform& platform, const Window& window, const Button& button,
                bool active) {
    const int x0 = window.x + button.x, y0 = window.y + button.y;
    // A button that does not fit with its margin is left out whole, not clipped. With a margin of
    // 2, x = 2 tests point 0 and fails, so 3 is the smallest x that is drawn.
    if (!insideClient(window, button.x - widgetMargin, button.y - widgetMargin) ||
        !insideClient(window, button.x + button.w + widgetMargin, button.y + button.h + widgetMargin))
        return;
    framedPanel(platform, x0, y0, button.w, button.h, 2, gui.imageBase + image::buttonFill,
                gui.imageBase + image::buttonEdge, gui.imageBase + image::buttonCorner,
                buttonAlpha(active, button.state));
    // Half the caption's size is taken from the button's middle, so a caption wider than the
    // button spills over both sides equally.
    const int textX = x0 + button.w / 2 - platform.textWidth(button.caption) / 2;
    const int textY = y0 + button.h / 2 - platform.textHeight(button.caption) / 2;
    platform.drawText(textX, textY, button.caption, white, black);
}

void drawImageWidget(platform::Platform& platform, const Window& window, const ImageWidget& picture,
                     bool active) {
    if (!insideClient(window, picture.x, picture.y) ||
        !insideClient(window, picture.x + picture.w, picture.y + picture.h))
        return;
    // drawImage takes no size, so the picture is scaled to the widget's size first.
    platform.zoomImage(picture.image, picture.w, picture.h);
    platform.drawImage(picture.image, static_cast<float>(window.x + picture.x),
                       static_cast<float>(window.y + picture.y), pictureAlpha(active, picture.state));
}

void drawTrackbar(const Gui& gui, platform::Platform& platform, const Window& window, const Trackbar& bar,
                  bool active) {
    if (!insideClient(window, bar.x, bar.y) || !insideClient(window, bar.x + bar.w, bar.y + bar.h)) return;
    const int x0 = window.x + bar.x, y0 = window.y + bar.y;
    const int alpha = pictureAlpha(active, bar.state);
    framedPanel(platform, x0, y0, bar.w, bar.h, 2, gui.imageBase + image::trackbarFill,
                gui.imageBase + image::trackbarEdge, gui.imageBase + image::trackbarCorner, alpha);
    render::texturedQuad(platform, gui.imageBase + image::trackbarLine, {x0 + 5.0, double(y0)},
                         {x0 + bar.w - 5.0, double(y0)}, {x0 + bar.w - 5.0, double(y0 + bar.h)},
                         {x0 + 5.0, double(y0 + bar.h)}, alpha);
    // Six pixels at each end are kept free so the ten-pixel knob stays within the bar. With w =
    // 112 and value 50 the centre is x0 + 6 + 50 = x0 + 56, and the knob spans x0 + 51 to x0 + 61.
    const double knob = x0 + 6 + double(bar.value) * (bar.w - 12) / 100;
    const double left = core::roundToInt(knob - 5), right = core::roundToInt(knob + 5);
    render::texturedQuad(platform, gui.imageBase + image::trackbarKnob, {left, y0 + 1.0}, {right, y0 + 1.0},
                         {right, y0 + bar.h - 1.0}, {left, y0 + bar.h - 1.0}, alpha);
}

void drawText(platform::Platform& platform, const Window& window, const TextWidget& line, bool active) {
    // The far corner comes from the measured text, so a line too long for the window disappears
    // entirely.
    if (!insideClient(window, line.x, line.y) || !insideClient(window, line.x + platform.textWidth(line.text),
                                                               line.y + platform.textHeight(line.text)))
        return;
    // Integer arithmetic, as the channels are whole numbers: (0, 150, 250) dims to (0, 58, 98).
    const int c = active ? 200 : 100;
    // Multiplying before dividing matters: c / 255 on its own would be 0 in integers. A full
    // channel of 255 becomes 200 in an active window and 100 in an inactive one.
    const platform::Colour colour{platform::colourChannel(line.red * c / 255),
                                  platform::colourChannel(line.green * c / 255),
                                  platform::colourChannel(line.blue * c / 255)};
    platform.drawText(window.x + line.x, window.y + line.y, line.text, colour, black);
}

void drawScrollArea(const Gui& gui, platform::Platform& platform, const Window& window,
                    const ScrollArea& area, bool active) {
    // The lower right corner decides whether anything is drawn. The upper left corner, tested
    // next, only decides about the frame and scroll bar, so an area placed at (0, 0) shows its
    // rows without them.
    if (!insideClient(window, area.x + area.w, area.y + area.h)) return;
    const int x0 = window.x + area.x, y0 = window.y + area.y;
    const double left = x0, top = y0, right = x0 + area.w, bottom = y0 + area.h;
    if (insideClient(window, area.x, area.y)) {
        const int alpha = active ? 200 : 100;
        framedPanel(platform, x0, y0, area.w, area.h, 2, gui.imageBase + image::scrollFill,
                    gui.imageBase + image::scrollEdge, gui.imageBase + image::scrollCorner, alpha);
        render::texturedQuad(platform, gui.imageBase + image::scrollLine, {right - 8, top + 5},
                             {right - 3, top}, {right - 3, bottom}, {right - 8, bottom - 5}, alpha);
        // Distance of the knob's centre from the top. With h = 112 and scroll 25 it is 25 * 100 /
        // 100 + 6 = 31.
        const double knob = core::roundToInt(double(area.scroll) * (area.h - 12) / 100 + 6);
        const bool dragged = draggedId(gui.dragTarget, scrollAreaPrefix) == area.id;
        render::texturedQuad(platform, gui.imageBase + image::scrollKnob, {right - 10, top + knob - 5},
                             {right - 1, top + knob - 5}, {right - 1, top + knob + 5},
                             {right - 10, top + knob + 5}, dragged ? 100 : alpha);
    }
    const int offset = scrollOffset(area);
    // Limited by the storage too, so a count larger than items cannot index past its end.
    const int count = std::min<int>(area.count, static_cast<int>(area.items.size()));
    // A row is shown when its top lies in the view and its whole height fits above the bottom edge.
    auto rowTop = [&](int row) { return scrollRowHeight * row - offset - scrollRowHeight; };
    // The extra 1 matches the one-pixel shift at which rows are drawn. With h = 100 the last
    // accepted top is 82, whose row ends at 82 + 17 = 99.
    auto visible = [&](int top) { return top >= 0 && top + 1 < area.h - scrollRowHeight; };
    // Drawn before the rows so that the text lies on top of the highlight. A selection of 0, or
    // one left over from a longer list, draws nothing.
    if (area.selected >= 1 && area.selected <= count && visible(rowTop(area.selected))) {
        const double t = rowTop(area.selected);
        render::texturedQuad(platform, gui.imageBase + image::scrollSelected, {left, top + t + 1},
                             {right, top + t + 1}, {right, top + t + 17}, {left, top + t + 17}, 125);
    }
    for (int row = 1; row <= count; ++row) {
        const int t = rowTop(row);
        if (!visible(t)) continue;
        const ScrollItem& item = area.items[row - 1];
        const platform::Colour colour =
            row == area.selected ? black : platform::Colour{item.red, item.green, item.blue};
        platform.drawText(x0, y0 + t + 1, item.text, colour, black);
    }
}

} // namespace

int32_t addButton(Gui& gui, Window& window, int x, int y, int w, int h, const std::string& caption) {
    Button* slot = freeSlot(window.buttons);
    // With every slot taken nothing is added, and the latest id handed out comes back, which
    // belongs to an earlier button. The other id-returning add functions do the same.
    if (!slot) return gui.buttonIds;
    *slot = Button{};
    // Positions are relative to the window's client area and are stored in 16 bits, so callers
    // must stay within -32768 to 32767.
    slot->x = static_cast<int16_t>(x);
    slot->y = static_cast<int16_t>(y);
    slot->w = static_cast<int16_t>(w);
    slot->h = static_cast<int16_t>(h);
    slot->caption = caption;
    slot->id = ++gui.buttonIds;
    return slot->id;
}

int32_t addImage(Gui& gui, Window& window, int x, int y, int w, int h, int image) {
    ImageWidget* slot = freeSlot(window.images);
    if (!slot) return gui.imageIds;
    *slot = ImageWidget{};
    // An image of -1 asks for the placeholder picture: with imageBase 150 that is slot 161.
    slot->image = static_cast<int16_t>(image == -1 ? gui.imageBase + image::noImage : image);
    slot->x = static_cast<int16_t>(x);
    slot->y = static_cast<int16_t>(y);
    slot->w = static_cast<int16_t>(w);
    slot->h = static_cast<int16_t>(h);
    slot->id = ++gui.imageIds;
    return slot->id;
}

int32_t addText(Gui& gui, Window& window, int x, int y, const std::string& text) {
    TextWidget* slot = freeSlot(window.texts);
    if (!slot) return gui.textIds;
    *slot = TextWidget{};
    slot->x = static_cast<int16_t>(x);
    slot->y = static_cast<int16_t>(y);
    // The colour stays at the default white until the caller changes it in the slot.
    slot->text = text;
    slot->id = ++gui.textIds;
    return slot->id;
}

int32_t addTrackbar(Gui& gui, Window& window, int x, int y, int w, int h, float value) {
    Trackbar* slot = freeSlot(window.trackbars);
    if (!slot) return gui.trackbarIds;
    *slot = Trackbar{};
    slot->x = static_cast<int16_t>(x);
    slot->y = static_cast<int16_t>(y);
    slot->w = static_cast<int16_t>(w);
    slot->h = static_cast<int16_t>(h);
    // Stored as given; the limit of 0 to 100 is applied in widgetInput, and only during a trackbar
    // drag.
    slot->value = value;
    slot->id = ++gui.trackbarIds;
    return slot->id;
}

ScrollArea* addScrollArea(Gui& gui, Window& window, int x, int y, int w, int h) {
    ScrollArea* slot = freeSlot(window.scrollAreas);
    // Unlike the other add functions this one hands back the slot itself, so callers must check
    // for null. The pointer leads into the window and is valid only as long as the window exists.
    if (!slot) return nullptr;
    *slot = ScrollArea{};
    slot->x = static_cast<int16_t>(x);
    slot->y = static_cast<int16_t>(y);
    slot->w = static_cast<int16_t>(w);
    slot->h = static_cast<int16_t>(h);
    // All rows are allocated here because addItem never grows the storage.
    slot->items.resize(scrollAreaItems);
    slot->id = ++gui.scrollAreaIds;
    return slot;
}

void addItem(ScrollArea& area, const std::string& text) {
    // The second test covers an area whose storage was never made. A row that does not fit is
    // dropped silently.
    if (area.count >= scrollAreaItems || area.count >= static_cast<int>(area.items.size())) return;
    ++area.count;
    // The whole item is replaced, which also resets the colour that clearItems leaves behind.
    area.items[area.count - 1] = ScrollItem{text};
}

void clearItems(ScrollArea& area) {
    // The storage keeps its size for later addItem calls; selected and scroll are left as they
    // were.
    for (ScrollItem& item : area.items) item.text.clear();
    area.count = 0;
}

int scrollOffset(const ScrollArea& area) {
    // The 3 lets the last row pass the visibility test at full scroll. Ten rows in h = 100
    // overflow by 160 - 100 + 3 = 63, which puts the last row's top at 160 - 63 - 16 = 81, within
    // the limit of 82; without the 3 it would be 84 and stay hidden.
    const int overflow = std::max(0, area.count * scrollRowHeight - area.h + 3);
    return core::roundToInt(double(area.scroll) * overflow / 100);
}

int16_t widgetState(const Gui& gui, int mx, int my, int x1, int y1, int x2, int y2) {
    if (!strictlyInside(mx, my, x1, y1, x2, y2)) return 0;
    // Mouse state 0 becomes -1 to tell hovering from being away; the other mouse states pass
    // through unchanged.
    return gui.mouseState == 0 ? int16_t{-1} : gui.mouseState;
}

void widgetInput(Gui& gui, platform::Platform& platform, Window& window) {
    // mouseState and wheelDelta must already hold this frame's values, since the states below are
    // derived from them afresh.
    const int mx = platform.mouseX(), my = platform.mouseY();
    constexpr int m = widgetMargin;

    for (Button& button : window.buttons) {
        if (button.id == 0) continue;
        const int x0 = window.x + button.x, y0 = window.y + button.y;
        // The strict test makes the margin of 2 reach one whole pixel beyond each edge.
        button.state = widgetState(gui, mx, my, x0 - m, y0 - m, x0 + button.w + m, y0 + button.h + m);
    }
    for (ImageWidget& picture : window.images) {
        if (picture.id == 0) continue;
        const int x0 = window.x + picture.x, y0 = window.y + picture.y;
        picture.state = widgetState(gui, mx, my, x0 - m, y0 - m, x0 + picture.w + m, y0 + picture.h + m);
    }

    for (Trackbar& bar : window.trackbars) {
        if (bar.id == 0) continue;
        const int x0 = window.x + bar.x, y0 = window.y + bar.y;
        bar.state = widgetState(gui, mx, my, x0 - m, y0 - m, x0 + bar.w + m, y0 + bar.h + m);
        // A drag starts while the button is held (2), not in the press frame, and the empty test
        // stops a second widget from taking it over. The value follows in the same pass: with w =
        // 112 and the mouse 30 pixels into the bar it becomes (30 - 5) / 100 * 100 = 25.
        if (bar.state == 2 && gui.dragTarget.empty())
            gui.dragTarget = std::string(trackbarPrefix) + std::to_string(bar.id);
        // A bar no wider than its two end caps has no travel: its value stays where it is.
        if (draggedId(gui.dragTarget, trackbarPrefix) == bar.id && bar.w != 12)
            bar.value = core::f32(double(mx - x0 - 5) / (bar.w - 12) * 100);
    }
    // The mouse may leave the bar during a drag and push the value out of range, so it is clamped
    // before drawing.
    if (gui.dragTarget.find(trackbarPrefix) != std::string::npos)
        for (Trackbar& bar : window.trackbars)
            if (bar.id != 0) bar.value = std::clamp(bar.value, 0.0f, 100.0f);

    constexpr int s = scrollAreaMargin;
    for (ScrollArea& area : window.scrollAreas) {
        if (area.id == 0) continue;
        const int x0 = window.x + area.x, y0 = window.y + area.y;
        // Read before the wheel or a drag moves the scroll, so a press is matched against the
        // rows' positions at the start of this pass.
        const int offset = scrollOffset(area);
        if (strictlyInside(mx, my, x0 - s, y0 - s, x0 + area.w + s, y0 + area.h + s)) {
            area.state = widgetState(gui, mx, my, x0 - s, y0 - s, x0 + area.w + s, y0 + area.h + s);
            // Only the press frame selects, and the right ten pixels are left to the scroll bar.
            if (gui.mouseState == 1 && mx < x0 + area.w - 10) {
                // Rows count from 1: with offset 0, 20 pixels down gives ceil(21 / 16) = 2. A
                // press below the last row clears the selection.
                const int row = static_cast<int>(std::ceil(double(my - y0 + offset + 1) / scrollRowHeight));
                area.selected = static_cast<int16_t>(row > area.count ? 0 : row);
            }
            // One wheel unit moves 100 / (count + 1) percent, 10 for nine rows, and a positive
            // delta scrolls up. The added 1 keeps an empty list from dividing by zero.
            area.scroll = core::f32(area.scroll - double(gui.wheelDelta) * 100 / (area.count + 1));
        } else {
            area.state = 0;
        }
        // Relies on the state set just above. A drag can start only from the strip along the right
        // edge.
        if (strictlyInside(mx, my, x0 + area.w - 12, y0 - s, x0 + area.w + s, y0 + area.h + s) &&
            area.state == 2 && gui.dragTarget.empty())
            gui.dragTarget = std::string(scrollAreaPrefix) + std::to_string(area.id);
        // The drag goes on even when the mouse is outside the area. A height of 12 leaves the knob
        // no travel and would divide by zero.
        if (draggedId(gui.dragTarget, scrollAreaPrefix) == area.id && area.h != 12)
            area.scroll = core::f32(double(my - y0 - 5) / (area.h - 12) * 100);
        // Wheel and drag can both overshoot, while scrollOffset and the knob's position count on 0
        // to 100.
        area.scroll = std::clamp(area.scroll, 0.0f, 100.0f);
    }
}

void drawWidgets(const Gui& gui, platform::Platform& platform, const Window& window) {
    const bool active = gui.activeWindow == &window;
    // Tables are painted in a fixed order, so where widgets overlap, texts cover buttons, images
    // and trackbars, and scroll areas cover everything else.
    for (const Button& button : window.buttons)
        if (button.id != 0) drawButton(gui, platform, window, button, active);
    for (const ImageWidget& picture : window.images)
        if (picture.id != 0) drawImageWidget(platform, window, picture, active);
    for (const Trackbar& bar : window.trackbars)
        if (bar.id != 0) drawTrackbar(gui, platform, window, bar, active);
    for (const TextWidget& line : window.texts)
        if (line.id != 0) drawText(platform, window, line, active);
    for (const ScrollArea& area : window.scrollAreas)
        if (area.id != 0) drawScrollArea(gui, platform, window, area, active);
}

} // namespace gui
