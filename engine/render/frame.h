// Draws one frame: the textured layers in their fixed order, then the 2D layer, then the flip.
#pragma once

struct Engine;

namespace render {

/// Draws the whole scene for the camera rounded to (X, Y) at zoom z, and flips the screen.
/// `fps` is the frame rate shown in the corner.
void drawFrame(Engine& engine, int X, int Y, double z, int fps);

} // namespace render
