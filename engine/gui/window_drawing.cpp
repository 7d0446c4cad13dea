// Drawing the windows: framed panels, window frames with their title bars, then widgets and animations.
#include "engine/gui/window_drawing.h"

#include "engine/gui/widgets.h"
#include "engine/gui/window_animations.h"
#include "engine/render/sprites.h"

namespace gui {

namespace {

// Alpha of a title button from its state: hovered bright, held dim, absent faint.
int titleButtonAlpha(int16_t state) {
    switch (state) {
    case 1:
        return 200;
    case 3:
        return 100;
    case -1:
        return 50;
    default:
        // Covers 0 (not hovered) and the passing states 2, 4 and 5 of a press, a release and a
        // double press.
        return 150;
    }
}

} // namespace

void framedPanel(platform::Platform& platform, int x, int y, int w, int h, int e, int fill, int edge,
                 int corner, int alpha) {
    using core::Vec2;
    // The rectangle is the fill alone; the border lies outside it. With x = 100, w = 200 and e = 4
    // the fill runs from 100 to 300 and the whole panel from 96 to 304.
    const double left = x, top = y, right = x + w, bottom = y + h, d = e;
    render::texturedQuad(platform, fill, {left, top}, {right, top}, {right, bottom}, {left, bottom}, alpha);

    platform.zoomImage(corner, static_cast<float>(e), static_cast<float>(e));
    const struct {
        double x, y;
        float angle;
    } corners[] = {
        {left - d, top - d, 0}, {right, top - d, 90}, {right, bottom, 180}, {left - d, bottom, 270}};
    // The zoom set above serves all four draws; only the angle changes. The first corner sets 0
    // explicitly because the loop leaves the shared image turned by 270.
    for (const auto& c : corners) {
        platform.rotateImage(corner, c.angle);
        platform.drawImage(corner, static_cast<float>(c.x), static_cast<float>(c.y), alpha);
    }

    // The first two points of each quad are its outer side and take the image's top, as in the
    // fill above. Going round clockwise thus turns the edge image without a rotation call.
    render::texturedQuad(platform, edge, Vec2{left, top - d}, Vec2{right, top - d}, Vec2{right, top},
                         Vec2{left, top}, alpha);
    render::texturedQuad(platform, edge, Vec2{right + d, top}, Vec2{right + d, bottom}, Vec2{right, bottom},
                         Vec2{right, top}, alpha);
    render::texturedQuad(platform, edge, Vec2{right, bottom + d}, Vec2{left, bottom + d}, Vec2{left, bottom},
                         Vec2{right, bottom}, alpha);
    render::texturedQuad(platform, edge, Vec2{left - d, bottom}, Vec2{left - d, top}, Vec2{left, top},
                         Vec2{left, bottom}, alpha);
}

void drawWindowFrame(const Gui& gui, platform::Platform& platform, const Window& window) {
    const int base = gui.imageBase;
    const bool active = gui.activeWindow == &window;
    framedPanel(platform, window.x, window.y, window.w, window.h, borderSize, base + image::fill,
                base + image::edge, base + image::corner, active ? 200 : 100);

    const int closeImage = base + image::close, maximizeImage = base + image::maximize;
    const int minimizeImage = base + image::minimize, resizeImage = base + image::resize;
    const int cw = platform.imageWidth(closeImage);
    const int mw = platform.imageWidth(minimizeImage);
    const int xw = platform.imageWidth(maximizeImage);
    const int right = window.x + window.w;
    const auto y = static_cast<float>(window.y);
    // The three left edges, right - cw, right - cw - mw and right - cw - mw - xw, are also where
    // the hit boxes in updateTitleButtons start, so both places must change together.
    platform.drawImage(closeImage, static_cast<float>(right - cw), y, titleButtonAlpha(window.closeState));
    platform.drawImage(maximizeImage, static_cast<float>(right - cw - mw), y,
                       titleButtonAlpha(window.maximizeState));
    platform.drawImage(minimizeImage, static_cast<float>(right - cw - mw - xw), y,
                       titleButtonAlpha(window.minimizeState));

    // A title too long for the bar left of the buttons shows as "...".
    const bool fits = platform.textWidth(window.title) + 5 < window.w - cw - mw - xw;
    platform.drawText(window.x + 5, window.y, fits ? std::string_view(window.title) : std::string_view("..."),
                      {255, 255, 255}, {0, 0, 0});

    // updateActiveWindow returns before its resize step while the window is minimised, so no
    // handle is offered then.
    if (!window.minimized)
        platform.drawImage(resizeImage, static_cast<float>(right - platform.imageWidth(resizeImage)),
                           static_cast<float>(window.y + window.h - platform.imageHeight(resizeImage)), 150);
}

void drawWindows(const Gui& gui, platform::Platform& platform, const render::Images&) {
    const platform::DrawMode previousMode = platform.drawMode();
    platform.setDrawMode(platform::DrawMode::Transparent);
    auto drawOne = [&](const Window& window) {
        drawWindowFrame(gui, platform, window);
        drawWidgets(gui, platform, window);
    };
    // List order is stacking order: later windows cover earlier ones, and activate relies on this
    // when it takes the last hit. A window with an animation is left out because its snapshot
    // stands in for it.
    for (const Window& window : gui.windows)
        if (!window.animation && &window != gui.activeWindow) drawOne(window);
    // Drawing the active window last puts it on top; its place in the list stays the same.
    if (gui.activeWindow && !gui.activeWindow->animation) drawOne(*gui.activeWindow);
    platform.setDrawMode(previousMode);

    if (gui.animationsOn) drawAnimations(gui, platform);
}

} // namespace gui
