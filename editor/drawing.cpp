// The editor's frame: one sprite pass for the world and the windows, then the 2D layer with portals,
// joints, the file panel, labels, cursor and trail, drag line, HUD texts, previews and sparks.
#include "editor/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "editor/placement.h"
#include "engine/core/numbers.h"
#include "engine/gui/window_drawing.h"
#include "engine/render/effects_drawing.h"
#include "engine/render/lights.h"
#include "engine/render/world_objects.h"

namespace editor {

namespace {

using core::roundToInt;
using platform::Colour;

constexpr Colour white{255, 255, 255};
constexpr Colour black{0, 0, 0};
constexpr Colour red{255, 0, 0};
constexpr Colour magenta{255, 0, 255};
constexpr Colour yellow{255, 255, 0};

// Takes screen positions with fractions and rounds each end to a whole pixel here, so callers can
// pass the result of toScreen directly.
void line(platform::Platform& screen, Vec2 a, Vec2 b, Colour colour) {
    screen.drawLine(roundToInt(a.x), roundToInt(a.y), roundToInt(b.x), roundToInt(b.y), colour);
}

// Whether a world point lies on the solid side of a wall line.
template <typename Wall> bool insideWall(const Wall& wall, Vec2 point) {
    // The normal n points away from the solid side, so a negative dot product means the point lies
    // behind the line. With p = (0, 100) and n = (0, -1), the point (0, 130) gives 30 x -1 = -30
    // and is inside; a point exactly on the line gives 0 and counts as outside.
    return core::dot(point - wall.p, wall.n) < 0;
}

// With the Edit tool and the mouse on the world, the first half-space under the mouse, else the first
// water space under it, is drawn once more so that it stands out.
void highlightWallUnderMouse(Engine& engine, const EditorState& state, const render::FrameView& view) {
    // While a window is active the input step sets worldMouse to (0, 0); without this test the
    // wall covering the world's origin would be highlighted instead of one under the mouse.
    if (state.tool != "Edit" || engine.gui.activeWindow) return;
    for (const physics::HalfSpace& wall : engine.world.halfSpaces)
        if (insideWall(wall, state.worldMouse))
            return render::drawHalfSpace(engine.platform, wall, engine.random, view);
    for (const physics::WaterSpace& water : engine.world.waterSpaces)
        if (insideWall(water, state.worldMouse))
            return render::drawWaterSpace(engine.platform, water, engine.random, view);
}

void drawWorldImages(Engine& engine, const EditorState& state, const render::FrameView& view) {
    platform::Platform& screen = engine.platform;
    // When the sprite pass cannot begin, nothing in it is drawn and endSprites is not called; the
    // 2D layer of the frame still follows.
    if (!screen.beginSprites()) return;
    render::drawRegions(screen, engine.world, engine.random, view);
    render::drawLiquids(screen, engine.world, view);
    render::drawLights(screen, engine.world, engine.objects, view);
    render::drawEntities(screen, engine.images, engine.random, engine.world, view);
    render::drawHalfSpaces(screen, engine.world, engine.random, view);
    render::drawWaterSpaces(screen, engine.world, engine.random, view);
    highlightWallUnderMouse(engine, state, view);
    render::drawEffectParticles(screen, engine.effects, view);
    render::drawMarkers(screen, engine.objects, view, engine.markerAngle);
    // The windows share the world's sprite pass, so they are drawn only in frames where showWorld
    // is on.
    gui::drawWindows(engine.gui, screen, engine.images);
    screen.endSprites();
}

void drawPortals(Engine& engine, const render::FrameView& view) {
    platform::Platform& screen = engine.platform;
    for (const physics::Portal& portal : engine.world.portals) {
        const Vec2 a = render::toScreen(view, {portal.x1, portal.y1});
        const Vec2 b = render::toScreen(view, {portal.x2, portal.y2});
        line(screen, a, b, {100, 0, 255});
        // The id's text begins at the middle of the portal, it is not centred on it: ends at x 100
        // and 200 put its left edge at 150.
        screen.drawText(roundToInt((a.x + b.x) / 2), roundToInt((a.y + b.y) / 2), std::to_string(portal.id),
                        white, black);
    }
}

// Every constraint: blue for the world entity's, red where both ends touch something, else white.
void drawWireFrame(Engine& engine, const render::FrameView& view) {
    const physics::World& world = engine.world;
    // Constraint slots are counted from 1, so the loop includes constraintCount itself.
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        const physics::Constraint& c = world.constraints[i];
        // A slot with id 0 or a missing end is passed over; both ends are dereferenced below.
        if (c.id == 0 || !c.p1 || !c.p2) continue;
        Colour colour = white;
        // Ownership is tested before touch, so a constraint of entity 1 stays blue even when both
        // its ends touch something.
        if (c.parent && c.parent->id == 1)
            colour = {0, 0, 255};
        else if (c.p1->touch != 0 && c.p2->touch != 0)
            colour = red;
        line(engine.platform, render::toScreen(view, c.p1->p), render::toScreen(view, c.p2->p), colour);
    }
}

// World-owned links between two different bodies, such as binds.
void drawJoints(Engine& engine, const render::FrameView& view) {
    const physics::World& world = engine.world;
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        const physics::Constraint& c = world.constraints[i];
        // Equal parents mean both ends belong to one body, which is no joint. In the wire frame
        // these links were already drawn in blue; this pass comes later and draws over them in its
        // own colour.
        if (c.id == 0 || !c.p1 || !c.p2 || !c.parent || c.parent->id != 1 || c.p1->parent == c.p2->parent)
            continue;
        line(engine.platform, render::toScreen(view, c.p1->p), render::toScreen(view, c.p2->p),
             {209, 134, 78});
    }
}

void drawPanel(platform::Platform& screen, const EditorState& state) {
    for (const PanelButton& b : state.panel) {
        // Hover decides first: a button still pressed after the mouse has left it shows the idle
        // grey. Under the mouse it is darker while pressed and white when idle or just clicked.
        const Colour outline = !b.hover       ? Colour{150, 150, 150}
                               : b.state == 1 ? Colour{100, 100, 100}
                                              : white;
        if (b.text.empty()) {
            // The plate: a slanted frame.
            screen.drawLine(b.x - 5, b.y, b.x + b.w - 5, b.y, outline);
            // The top edge is shifted 5 pixels left and the bottom edge 5 right. With x = 10 and w
            // = 100 the top runs from 5 to 105 and the bottom from 15 to 115.
            screen.drawLine(b.x + b.w - 5, b.y, b.x + b.w + 5, b.y + b.h, outline);
            screen.drawLine(b.x + b.w + 5, b.y + b.h, b.x + 5, b.y + b.h, outline);
            screen.drawLine(b.x + 5, b.y + b.h, b.x - 5, b.y, outline);
            continue;
        }
        screen.drawBox(b.x, b.y, b.w, b.h, outline);
        const int tw = screen.textWidth(b.text), th = screen.textHeight(b.text);
        // Half the spare room goes on each side: a width of 80 with text 50 wide starts 15 pixels
        // in. Text wider than the button gives a negative offset and sticks out on both sides.
        screen.drawText(b.x + (b.w - tw) / 2, b.y + (b.h - th) / 2, b.text, white, black);
    }
}

void drawCursorAndTrail(platform::Platform& screen, const EditorState& state) {
    const ScreenPoint m = state.trail[0];
    screen.drawBox(m.x - 2, m.y - 2, 5, 5, red);
    // Eight points make seven segments, so the loop stops one short of the end, where b would be
    // past the array. Each segment is drawn twice, 2 pixels above and 2 below the path, giving a
    // double line.
    for (size_t i = 0; i + 1 < state.trail.size(); ++i) {
        const ScreenPoint a = state.trail[i], b = state.trail[i + 1];
        screen.drawLine(a.x, a.y - 2, b.x, b.y - 2, red);
        screen.drawLine(a.x, a.y + 2, b.x, b.y + 2, red);
    }
}

void drawHud(Engine& engine, const EditorState& state) {
    platform::Platform& screen = engine.platform;
    const physics::World& world = engine.world;
    screen.drawText(0, 30, "Tool : " + state.tool, white, black);
    screen.drawText(0, 50, "c+p : " + std::to_string(world.particleCount + world.constraintCount), white,
                    black);
    screen.drawText(0, 70, "e : " + std::to_string(world.entityCount), white, black);
    // Shows 0/0 while a window is active, because the input step has reset worldMouse by then.
    screen.drawText(0, 110,
                    std::to_string(roundToInt(state.worldMouse.x)) + "/" +
                        std::to_string(roundToInt(state.worldMouse.y)),
                    white, black);
}

} // namespace

void drawPreviews(Engine& engine, const EditorState& state, const render::FrameView& view) {
    platform::Platform& screen = engine.platform;
    // Pixels per world unit. Sizes given in world units are multiplied by it, while positions go
    // through toScreen or come straight from the mouse.
    const double k = render::drawnScale(view);
    const int mx = state.mouse.x, my = state.mouse.y;
    const std::string& tool = state.tool;
    // A square of 50 world units centred on the mouse: at k = 2 and mx = 300 it starts at 250 and
    // is 100 wide.
    if (hasSquarePreview(tool))
        screen.drawBox(roundToInt(mx - 25 * k), roundToInt(my - 25 * k), roundToInt(50 * k),
                       roundToInt(50 * k), magenta);
    const auto circle = [&](Vec2 centre, double r, Colour colour) {
        // A circle as a polygon of 24 sides.
        Vec2 previous{centre.x + r, centre.y};
        // Steps of 15 degrees; i runs to 24 inclusive so that the last side returns to the
        // starting point and closes the outline.
        for (int i = 1; i <= 24; ++i) {
            const double t = i * 2 * core::pi / 24;
            const Vec2 next{centre.x + r * std::cos(t), centre.y + r * std::sin(t)};
            line(screen, previous, next, colour);
            previous = next;
        }
    };
    // The picks are null in an empty world, hence the tests. Both rings keep a radius of 5 pixels
    // at any zoom, and when both picks are the same particle the magenta ring covers the red one.
    if (tool == "Bind" && state.pickB) circle(render::toScreen(view, state.pickB->p), 5, red);
    if (state.pickA) circle(render::toScreen(view, state.pickA->p), 5, magenta);
    const bool dragging = !isUnset(state.dragStart);
    const Vec2 start = render::toScreen(view, state.dragStart);
    // The radius comes from the drag's length in world units: a dragVector of (30, 40) is 50 long
    // and gives 100 pixels at k = 2.
    if (tool == "Circle" && dragging)
        circle(start, core::roundEven(k * core::length(state.dragVector)), magenta);
    if ((tool == "Quad" || tool == "Region") && dragging) {
        const int x1 = roundToInt(start.x), y1 = roundToInt(start.y);
        // Taking the smaller corner and the absolute size lets the drag go in any direction: from
        // x 200 back to 150 the box starts at 150 and is 50 wide.
        screen.drawBox(std::min(x1, mx), std::min(y1, my), std::abs(mx - x1), std::abs(my - y1), magenta);
    }
    if (!state.overPanel) {
        for (const render::CustomImageSize& entry : engine.images.customSizes) {
            // An entry may have no named image, so the pointer is tested before its name is
            // compared with the tool's.
            if (!entry.named || entry.named->name != tool) continue;
            const int w = roundToInt(entry.halfWidth * k), h = roundToInt(entry.halfHeight * k);
            screen.drawBox(mx - w / 2, my - h / 2, w, h, magenta);
        }
    }
}

void drawEditorFrame(Engine& engine, EditorState& state, int fps) {
    platform::Platform& screen = engine.platform;
    const render::Camera& camera = engine.camera;
    // worldMouse rounds the camera position the same way; the two must agree or the mouse's world
    // point would drift from the picture by a fraction of a pixel.
    const int X = roundToInt(camera.x), Y = roundToInt(camera.y);
    const render::FrameView view = render::frameView(camera, X, Y, camera.zoom);

    // Shifts from the oldest end forwards, so each point is copied before it is overwritten; the
    // other direction would fill the trail with the newest one.
    for (size_t i = state.trail.size() - 1; i > 0; --i) state.trail[i] = state.trail[i - 1];
    state.trail[0] = state.mouse;

    screen.clearScreen(black);
    if (state.showWorld) drawWorldImages(engine, state, view);

    screen.setDrawMode(platform::DrawMode::Outlined);
    drawPortals(engine, view);
    if (!state.showWorld) drawWireFrame(engine, view);
    drawJoints(engine, view);
    drawPanel(screen, state);
    for (const ScreenLabel& label : state.labels)
        if (!label.text.empty())
            screen.drawText(label.x, label.y, label.text,
                            {platform::colourChannel(label.r), platform::colourChannel(label.g),
                             platform::colourChannel(label.b)},
                            black);
    screen.drawText(0, 0, std::to_string(fps), white, black);
    drawCursorAndTrail(screen, state);
    if (!isUnset(state.dragStart)) {
        // The start is kept in world units and converted anew each frame, so it stays fixed to the
        // world while the camera scrolls or zooms; the other end is the mouse's own pixel.
        const Vec2 s = render::toScreen(view, state.dragStart);
        screen.drawLine(roundToInt(s.x), roundToInt(s.y), state.mouse.x, state.mouse.y, yellow);
        screen.drawBox(roundToInt(s.x) - 2, roundToInt(s.y) - 2, 5, 5, yellow);
    }
    drawHud(engine, state);
    drawPreviews(engine, state, view);
    screen.drawText(0, 130, state.levelFile, white, black);
    // Reads paused alone, not the saving flag, which also makes simulate() stand still.
    if (state.paused)
        screen.drawText(0, 150, "Paused", red, black);
    else
        screen.drawText(0, 150, "Running", {0, 255, 0}, black);
    render::drawSparks(screen, engine.effects, engine.random, 0, 0);
    // Ends the frame, so anything to be seen in it has to be drawn before this call; the next
    // frame starts again from a cleared screen.
    screen.flipScreen();
}

} // namespace editor
