// The editor's camera control: wheel zoom held short of 1, the mouse in world units, edge scrolling.
#pragma once

#include "editor/editor_state.h"
#include "engine/render/camera.h"

namespace editor {

/// Turns the zoom by wheel notches, 1/50 each, and keeps it within minZoom..maxZoom (also after a load
/// set it anywhere).
void zoomByWheel(render::Camera& camera, int notches);

/// The world point under a screen point for the camera at its rounded position, each coordinate rounded
/// up to the next whole number.
Vec2 worldMouse(const render::Camera& camera, int mouseX, int mouseY);

/// Moves the camera by (z + 1) x 10 towards any screen edge the mouse touches.
void edgeScroll(render::Camera& camera, int mouseX, int mouseY);

} // namespace editor
