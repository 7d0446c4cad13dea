// How windows look: the framed panel every frame is made of, the window frame, and the window pass.
#pragma once

#include "engine/gui/gui.h"
#include "engine/render/images.h"
#include "platform/platform.h"

namespace gui {

/// A fill image stretched over (x, y, w, h) inside a border e wide of four edge quads (image top facing
/// outwards) and four corner images turned 0, 90, 180 and 270 degrees, all with one alpha.
void framedPanel(platform::Platform& platform, int x, int y, int w, int h, int e, int fill, int edge,
                 int corner, int alpha);

/// The frame of one window: panel, title buttons, title and (unless minimised) the resize handle.
void drawWindowFrame(const Gui& gui, platform::Platform& platform, const Window& window);

/// Draws every shown window, the active one last, with its widgets, then the running animations.
/// Runs inside the sprite pass; the texts go out in transparent mode and the mode is restored after.
void drawWindows(const Gui& gui, platform::Platform& platform, const render::Images& images);

} // namespace gui
