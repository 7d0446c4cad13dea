// The camera: the world point at the screen's top-left, the zoom-out amount, and the transforms.
#pragma once

#include "engine/core/vec2.h"

namespace render {

/// What the frame is drawn through. `x`, `y` is the world point at the screen's top-left.
struct Camera {
    double x = 0;
    double y = 0;
    double zoom = 0;     // zoom-out amount z: the world is drawn at scale 1 - z about the screen centre
    double userZoom = 0; // the zoom the players chose with the keypad
    int width = 1280;    // screen size W x H in pixels
    int height = 1024;
};

/// The zoom at which a screen of this width shows the same world area as one 1280 wide.
double defaultZoom(int screenWidth);

/// One frame's view: the camera with the frame's zoom, and the rounded camera position (X, Y).
struct FrameView {
    Camera camera; // camera.zoom is the frame's z
    int X = 0;
    int Y = 0;
};

/// The view of a frame drawn at (X, Y) with zoom z.
FrameView frameView(const Camera& camera, int X, int Y, double z);

/// World point to screen point, for a frame drawn at the rounded camera position (X, Y)., for a frame drawn
/// at the rounded camera position (X, Y).
core::Vec2 toScreen(const Camera& camera, int X, int Y, core::Vec2 world);

/// Screen point to world point: the inverse of toScreen without its roundings.
core::Vec2 toWorld(const Camera& camera, int X, int Y, core::Vec2 screen);

/// A world rectangle; `strictlyInside` excludes its edges.
struct WorldRect {
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
};

/// Whether p lies strictly inside the rectangle.
inline bool strictlyInside(const WorldRect& r, core::Vec2 p) {
    return r.minx < p.x && p.x < r.maxx && r.miny < p.y && p.y < r.maxy;
}

/// The world area between the screen points (-margin, -margin) and (W + margin, H + margin) of a frame
/// drawn at (X, Y) with zoom z; empty (nothing inside) when the zoom leaves it without finite bounds.
WorldRect widenedView(const Camera& camera, int X, int Y, double z, double margin);

/// toScreen through a frame's view.
inline core::Vec2 toScreen(const FrameView& view, core::Vec2 world) {
    return toScreen(view.camera, view.X, view.Y, world);
}

/// The drawn scale 1 - z of a frame: an image drawn at world size s is s times this many pixels.
inline double drawnScale(const FrameView& view) {
    return 1.0 - view.camera.zoom;
}

} // namespace render
