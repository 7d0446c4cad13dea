// How windows are drawn: the framed panel's parts, the frame with its title bar, the drawing order and
// the animations' snapshots.
#include <gtest/gtest.h>

#include "engine/gui/window_drawing.h"
#include "engine/gui/windows.h"
#include "tests/support/recording_platform.h"

namespace {

using testing_support::DrawCall;
using testing_support::RecordingPlatform;
using Corners = std::vector<std::array<float, 2>>;

// Checks window drawing through the calls a recording platform collects, so positions, angles,
// alphas and order are compared as numbers and not as pixels. The tests go from the inside out:
// the framed panel alone, then one window's frame with its title bar, then drawWindows over a list
// of windows and animations. Frames supplies the image sizes from which button positions follow.
// Recorded calls pile up until clear, so a test that draws twice clears in between, or it would
// read the first drawing again.
Corners cornersOf(const std::vector<platform::Point>& quad) {
    Corners corners;
    for (const platform::Point& p : quad) corners.push_back({p.x, p.y});
    return corners;
}

TEST(FramedPanel, FillCornersAndEdgesWithOneAlpha) {
    RecordingPlatform p;
    gui::framedPanel(p, 10, 20, 100, 50, 6, 1, 2, 3, 77);

    const auto fill = p.quadsOf(1);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(cornersOf(fill[0]), (Corners{{10, 20}, {110, 20}, {110, 70}, {10, 70}}));

    // The corner image: zoomed to 6 x 6 once, then turned before each of its four draws.
    std::vector<std::array<float, 3>> corners; // angle, x, y
    // No turn is expected at -1, so a corner drawn before its first rotation would show up in the
    // comparison.
    float angle = -1;
    // The calls are walked in recorded order, so each corner draw is paired with the latest
    // rotation before it.
    for (const DrawCall& call : p.calls) {
        if (call.slot != 3) continue;
        if (call.kind == DrawCall::Kind::Zoom) {
            EXPECT_EQ((std::array{call.x, call.y}), (std::array{6.0f, 6.0f}));
        }
        if (call.kind == DrawCall::Kind::Rotate) angle = call.x;
        if (call.kind == DrawCall::Kind::Image) corners.push_back({angle, call.x, call.y});
    }
    // The panel spans 10 to 110 by 20 to 70 and the 6 pixel corners sit outside it: the top left
    // one at 10 - 6 and 20 - 6, the bottom right one at 110 and 70.
    EXPECT_EQ(corners,
              (std::vector<std::array<float, 3>>{{0, 4, 14}, {90, 110, 14}, {180, 110, 70}, {270, 4, 70}}));

    // The edges, each with the image's top facing outwards.
    const auto edges = p.quadsOf(2);
    ASSERT_EQ(edges.size(), 4u);
    // The first two points of each quad lie on the outer side, here y 14, and the last two touch
    // the panel at y 20. The other edges follow the same order, turned a quarter each time.
    EXPECT_EQ(cornersOf(edges[0]), (Corners{{10, 14}, {110, 14}, {110, 20}, {10, 20}}));
    EXPECT_EQ(cornersOf(edges[1]), (Corners{{116, 20}, {116, 70}, {110, 70}, {110, 20}}));
    EXPECT_EQ(cornersOf(edges[2]), (Corners{{110, 76}, {10, 76}, {10, 70}, {110, 70}}));
    EXPECT_EQ(cornersOf(edges[3]), (Corners{{4, 70}, {4, 20}, {10, 20}, {10, 70}}));

    for (const DrawCall& call : p.callsOf(DrawCall::Kind::Image)) EXPECT_EQ(call.alpha, 77);
    // One fill, four corners and four edges make nine, so quads are recorded as image draws as
    // well and the alpha check above covers them.
    EXPECT_EQ(p.callsOf(DrawCall::Kind::Image).size(), 9u);
}

// A recording screen with 16 x 16 title-bar images and a 12 x 12 resize handle.
struct Frames {
    // The sizes must be set before a frame is drawn, since the buttons are placed by image width:
    // with a right edge at 300, they start at 284, 268 and 252.
    Frames() {
        for (int k : {gui::image::close, gui::image::minimize, gui::image::maximize})
            p.setImageSize(g.imageBase + k, 16, 16);
        p.setImageSize(g.imageBase + gui::image::resize, 12, 12);
    }
    int slot(int k) const { return g.imageBase + k; }
    RecordingPlatform p;
    gui::Gui g;
    render::Images images;
};

TEST(WindowFrame, TitleButtonsTitleAndResizeHandle) {
    Frames f;
    gui::createWindow(f.g, 100, 100, 200, 150, "title", 0);
    gui::Window& w = f.g.windows.back();
    // Each button gets a different state so that its alpha can be told apart: 1 gives 200, 3 gives
    // 100 and -1 gives 50. The unset state 0, tried further down, gives 150.
    w.closeState = 1;
    w.maximizeState = 3;
    w.minimizeState = -1;
    gui::drawWindowFrame(f.g, f.p, w);

    EXPECT_EQ(f.p.imagesOf(f.slot(gui::image::fill))[0].alpha, 100); // inactive
    const struct {
        int image;
        float x;
        int alpha;
    } buttons[] = {
        {gui::image::close, 284, 200}, {gui::image::maximize, 268, 100}, {gui::image::minimize, 252, 50}};
    for (const auto& b : buttons) {
        const auto drawn = f.p.imagesOf(f.slot(b.image));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ((std::array{drawn[0].x, drawn[0].y}), (std::array{b.x, 100.0f}));
        EXPECT_EQ(drawn[0].alpha, b.alpha);
    }
    const auto resize = f.p.imagesOf(f.slot(gui::image::resize));
    ASSERT_EQ(resize.size(), 1u);
    // The handle fills the lower right corner of the window: 300 - 12 and 250 - 12.
    EXPECT_EQ((std::array{resize[0].x, resize[0].y}), (std::array{288.0f, 238.0f}));
    EXPECT_EQ(resize[0].alpha, 150);
    const auto title = f.p.callsOf(DrawCall::Kind::Text);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].text, "title");
    EXPECT_EQ((std::array{title[0].ix, title[0].iy}), (std::array{105, 100}));

    // Active, minimised, with an unset state and a title too long for the bar (19 x 8 + 5 >= 200 - 48).
    f.p.clear();
    f.g.activeWindow = &w;
    w.minimized = 1;
    w.closeState = 0;
    w.title = std::string(19, 't');
    gui::drawWindowFrame(f.g, f.p, w);
    EXPECT_EQ(f.p.imagesOf(f.slot(gui::image::fill))[0].alpha, 200);
    EXPECT_EQ(f.p.imagesOf(f.slot(gui::image::close))[0].alpha, 150);
    // A minimised window has no resize handle.
    EXPECT_TRUE(f.p.imagesOf(f.slot(gui::image::resize)).empty());
    EXPECT_EQ(f.p.callsOf(DrawCall::Kind::Text)[0].text, "...");
    // With 18 characters the title needs 18 x 8 + 5 = 149 pixels, less than the 152 left beside
    // the three buttons.
    w.title.pop_back(); // 18 characters fit
    f.p.clear();
    gui::drawWindowFrame(f.g, f.p, w);
    EXPECT_EQ(f.p.callsOf(DrawCall::Kind::Text)[0].text, w.title);
}

TEST(DrawWindows, ActiveWindowLastHiddenWindowsSkippedTextsTransparent) {
    Frames f;
    for (const char* title : {"a", "b", "c", "d"}) gui::createWindow(f.g, 100, 100, 200, 150, title, 0);
    f.g.activeWindow = gui::findWindow(f.g, "b");
    gui::Window& hidden = *gui::findWindow(f.g, "c");
    // A set animation pointer is all that hides the window, so a default animation is enough and
    // startAnimation is not needed.
    hidden.animation = &f.g.animations.emplace_back();
    // A mode other than the one drawWindows uses is set first, so that the check at the end can
    // tell that it was restored.
    f.p.setDrawMode(platform::DrawMode::Outlined);
    f.p.clear();
    gui::drawWindows(f.g, f.p, f.images);

    std::vector<std::string> order;
    for (const DrawCall& text : f.p.callsOf(DrawCall::Kind::Text)) {
        order.push_back(text.text);
        EXPECT_EQ(text.mode, platform::DrawMode::Transparent);
        EXPECT_EQ((std::array{text.colour.r, text.colour.g, text.colour.b}),
                  (std::array<uint8_t, 3>{255, 255, 255}));
    }
    // The windows keep their list order, except that "c" is hidden and the active "b" moves to the
    // end, on top of the others.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "d", "b"}));
    EXPECT_EQ(f.p.drawMode(), platform::DrawMode::Outlined);
}

TEST(DrawWindows, AnimationsAreDrawnRoundedAndOnlyWhileAnimationsAreOn) {
    Frames f;
    gui::WindowAnimation& a = f.g.animations.emplace_back();
    a.image = 1500;
    a.x = 10.5f;
    a.y = 11.5f;
    a.w = 20.4f;
    a.h = 30.6f;
    a.angle = 45;
    a.alpha = 99.5f;
    gui::drawWindows(f.g, f.p, f.images);
    // There are no windows in the list, so calls 2 to 4 belong to the animation and can be read by
    // index.
    ASSERT_EQ(f.p.calls.size(), 5u); // the mode set and restored, then zoom, turn and draw
    EXPECT_EQ((std::array{f.p.calls[2].x, f.p.calls[2].y}), (std::array{20.0f, 31.0f}));
    EXPECT_EQ(f.p.calls[3].x, 45.0f);
    const DrawCall& drawn = f.p.calls[4];
    EXPECT_EQ((std::array{drawn.x, drawn.y}), (std::array{10.0f, 12.0f})); // halves round to even
    EXPECT_EQ(drawn.alpha, 100);

    f.p.clear();
    // The animation stays in the list; the switch alone keeps it from being drawn.
    f.g.animationsOn = false;
    gui::drawWindows(f.g, f.p, f.images);
    EXPECT_TRUE(f.p.imagesOf(1500).empty());
}

} // namespace
