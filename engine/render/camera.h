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

/// World point to screen point, for a frame drawn at the rounded camera position (X, Y).
core::Vec2 toScreen(const Camera& camera, int X, int Y, core::Vec2 world);

/// Screen point to world point: the inverse of toScreen without its roundings.
core::Vec2 toWorld(const Camera& camera, int X, int Y, core::Vec2 screen);

} // namespace render
